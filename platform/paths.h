#pragma once

#include <QString>

namespace talvane::platform {

// The program directory: the folder of the running executable, with a trailing '/', so that a
// file name is appended directly. Every shipped or shared file is looked up there.
QString programDir();
// Replaces the program directory for the whole process (tests run a program's logic against a
// folder of their own); an empty text restores the real one.
void setProgramDir(const QString &dir);

// The folder (trailing '/') of the shared object or executable that holds `address`.
// nullptr, or an address that belongs to no loaded object, gives the program directory.
QString moduleDir(const void *address);

// Per-user base folders, each with a trailing '/'. They honour the XDG variables and fall
// back to the usual places under the home folder.
QString configHome();   // $XDG_CONFIG_HOME or ~/.config
QString dataHome();     // $XDG_DATA_HOME or ~/.local/share (created when missing)
QString documentsDir(); // the desktop's documents folder
// $XDG_RUNTIME_DIR, or a private folder under the temporary folder when it is not set.
QString runtimeDir();

// The suite's own folders below the per-user bases ("Talvane/"), created on demand.
QString talvaneConfigDir();
QString talvaneDataDir();

// Turns a path read from a skin or settings file into this system's form: '\' becomes '/'.
QString fromSkinPath(const QString &path);

// Makes sure `dir` ends with '/'.
QString withTrailingSlash(const QString &dir);

} // namespace talvane::platform
