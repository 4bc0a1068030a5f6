#pragma once

#include <QString>

namespace talvane::hub {

// The program directory (trailing '/'), where every shipped and shared file is looked up.
QString programDir();
// The skin folder: the program directory followed by skin/default/.
QString skinDir();
// A file of the skin folder, found without regard to case ("Wizard/Upload.ini").
QString skinFile(const QString &relative);
// A file of the program directory, found without regard to case ("Panel.ini", "Help/index.htm").
QString programFile(const QString &relative);

// Port.ini, the suite's shared settings file: where to read it, and where to write it (the per-user
// overlay when the program directory cannot be written).
QString portIniForRead();
QString portIniForWrite();

} // namespace talvane::hub
