#pragma once

#include "platform/inidocument.h"

#include <QString>
#include <functional>
#include <optional>

namespace talvane::platform {

// The per-user registry of the suite: one INI file, by default
// $XDG_CONFIG_HOME/Talvane/registry.ini. A section is a key path below the user's root, with
// '\' kept ("Software\Qorin\Mobile\1.00.0000.01"); its entries are the key's values. A key
// exists when its section exists. Several programs share the file: every change is a
// read-modify-write under an exclusive flock on a lock file beside it, and the file is replaced
// crash-safe, so two programs writing at once lose neither change.
class UserStore
{
public:
    UserStore();
    explicit UserStore(const QString &path);

    QString path() const { return m_path; }

    bool keyExists(const QString &key) const;
    // True when the key exists afterwards.
    bool createKey(const QString &key);
    // The value's text; nothing when the key or value is missing.
    std::optional<QString> value(const QString &key, const QString &name) const;
    // Creates the key when needed. False when the store could not be written.
    bool setValue(const QString &key, const QString &name, const QString &value);
    // True when the value was there and is gone.
    bool deleteValue(const QString &key, const QString &name);

    // Applies `change` to the current content under the lock and writes the result when
    // `change` returns true. False when the store could not be locked, read or written.
    bool update(const std::function<bool(IniDocument &)> &change);

    // The stored form of a value, and back: values that blanks or quotes at their ends would
    // change on reading are written in double quotes.
    static QByteArray encodeValue(const QString &value);

private:
    IniDocument read() const;
    QString m_path;
};

} // namespace talvane::platform
