#pragma once

#include <QString>
#include <optional>

namespace talvane::picreel {

// The interface texts of the player, from picreel.ini (section "public"). A key with a non-empty
// value replaces the control's built-in text; a missing file, a missing key or an empty value
// leaves the built-in text.
class UiText
{
public:
    // The text file beside the running program, in the locale's language (skinkit::languageTextFile).
    UiText();
    explicit UiText(const QString &path);

    static QString defaultPath();
    const QString &path() const { return m_path; }

    // The value of key (at most 259 bytes, in the locale's character set); nothing when it is
    // missing or empty.
    std::optional<QString> text(const char *key) const;
    // The value of key, or builtIn when there is none.
    QString text(const char *key, const QString &builtIn) const;

private:
    QString m_path;
};

} // namespace talvane::picreel
