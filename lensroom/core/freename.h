#pragma once

#include "guidepane/core/freename.h"

#include <QString>

namespace talvane::lensroom {

// New files on either side take the send step's free names: name, name(1), name(2) ...
using guidepane::freeName;

// Whether a name can be a file's name in a media folder: not empty, no path separator, not "." or
// "..", no control characters.
bool isPlainFileName(const QString &name);

} // namespace talvane::lensroom
