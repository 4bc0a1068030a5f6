#pragma once

#include <QString>

namespace talvane::platform {

// Files the suite writes into its program directory (Port.ini, the message folder files).
// A system-wide install cannot be written: the files then live in the per-user overlay
// $XDG_DATA_HOME/Talvane/program/ and are read from there first. In a writable program
// directory the overlay is never used. Names are matched without regard to case.
//
// A program directory installed by the system's package manager holds kSystemInstallMarker and
// counts as read-only whoever runs the programs, root included, so nothing is ever written there.

inline constexpr const char *kSystemInstallMarker = "system-install";

QString overlayDir();
// Whether a file can be created in `dir` (tried, not guessed from the permission bits).
bool isWritableDir(const QString &dir);
bool programDirWritable();

// Where to read `name` (relative to the program directory).
QString programFileForRead(const QString &name);
// Where to write `name`. In the overlay, a file the program directory already holds is copied
// there first, so that a change keeps the rest of it.
QString programFileForWrite(const QString &name);

} // namespace talvane::platform
