#pragma once

#include <QString>

namespace talvane::hub {

// The file a backup goes to: the chosen name when its extension is "mpd" in any case, else the
// chosen name with ".mpd" appended ("phone" and "phone.txt" become "phone.mpd" and "phone.txt.mpd").
QString backupFileName(const QString &chosen);

} // namespace talvane::hub
