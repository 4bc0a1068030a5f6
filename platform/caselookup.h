#pragma once

#include <QString>
#include <optional>

namespace talvane::platform {

// The shipped and shared files are named in one letter case by one program and in another by
// the next (Port.ini / port.ini, Skin/Default/SMS / skin/default/sms). These helpers find them
// regardless: the exact name when it exists, else each path component matched against the
// folder's entries without regard to ASCII case (the first match in name order wins).
// A '\' in `relative` counts as a separator.

// The existing file or folder at base + relative, or nothing.
std::optional<QString> findCaseInsensitive(const QString &base, const QString &relative);

// The path to use for base + relative: the existing match, else the existing leading folders
// matched as above followed by the remaining components as spelled (the name a new file gets).
QString resolveCaseInsensitive(const QString &base, const QString &relative);

// The same for one path, absolute or relative to the current folder.
QString resolveCaseInsensitive(const QString &path);

} // namespace talvane::platform
