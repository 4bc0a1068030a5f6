#pragma once

#include "platform/result.h"

#include <QString>

namespace talvane::platform {

// A shared object loaded by name at run time (PhoneLink2, MailBridge, resource packs).
// `Name` (or `Name.dll`, `Name.so`) is looked for as Name.so in the program directory first,
// matched without regard to case, then through the normal library search. The object is
// unloaded when the last owner goes away.
class DynamicLibrary
{
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(DynamicLibrary &&other) noexcept;
    DynamicLibrary &operator=(DynamicLibrary &&other) noexcept;
    DynamicLibrary(const DynamicLibrary &) = delete;
    DynamicLibrary &operator=(const DynamicLibrary &) = delete;

    // Loads by name; `dir` replaces the program directory as the first place to look. A failure
    // says why it did not load, for the log.
    static Result<DynamicLibrary> load(const QString &name, const QString &dir = QString());
    // Loads exactly the file at `path`.
    static Result<DynamicLibrary> loadFile(const QString &path);

    bool isLoaded() const { return m_handle != nullptr; }
    // The address of an exported C symbol, or nullptr.
    void *symbol(const char *name) const;
    template <typename Fn>
    Fn function(const char *name) const
    {
        return reinterpret_cast<Fn>(symbol(name));
    }
    // The file the object was loaded from (empty when it came from the library search).
    QString path() const { return m_path; }
    void unload();

private:
    void *m_handle = nullptr;
    QString m_path;
};

// The file name a library is looked for under: "PhoneLink2.dll" and "PhoneLink2" give "PhoneLink2.so".
QString sharedObjectName(const QString &name);

} // namespace talvane::platform
