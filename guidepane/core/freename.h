#pragma once

#include <QString>
#include <functional>

namespace talvane::guidepane {

// The first of name, name(1), name(2) ... (the number before the last suffix: photo(1).jpg) that
// `taken` does not report. A name that already ends in a number in brackets counts on from it, so
// photo(1).jpg becomes photo(2).jpg, not photo(1)(1).jpg.
QString freeName(const QString &name, const std::function<bool(const QString &)> &taken);

} // namespace talvane::guidepane
