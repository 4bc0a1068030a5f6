#include "picreel/core/uitext.h"

#include "platform/paths.h"
#include "skinkit/language.h"
#include "skinkit/settings.h"

#include <QFile>

namespace talvane::picreel {

UiText::UiText() : m_path(defaultPath()) {}

UiText::UiText(const QString &path) : m_path(path) {}

QString UiText::defaultPath()
{
    return skinkit::languageTextFile(platform::programDir(), QStringLiteral("picreel.ini"),
                                     skinkit::uiLanguage());
}

std::optional<QString> UiText::text(const char *key) const
{
    if (!key)
        return std::nullopt;
    char value[skinkit::kSettingBufferSize] = {};
    if (!vl_GetSettingString("public", key, QFile::encodeName(m_path).constData(), value) || value[0] == '\0')
        return std::nullopt;
    return QString::fromLocal8Bit(value);
}

QString UiText::text(const char *key, const QString &builtIn) const
{
    return text(key).value_or(builtIn);
}

} // namespace talvane::picreel
