#include "msgdesk/core/skinfiles.h"

#include "platform/caselookup.h"
#include "platform/paths.h"
#include "skinkit/settings.h"

#include <mutex>

namespace talvane::msgdesk {

namespace {
std::mutex g_fontMutex;
SkinFontInfo g_font;
} // namespace

QString skinFolder()
{
    return platform::withTrailingSlash(
        platform::resolveCaseInsensitive(platform::programDir(), QStringLiteral("Skin/Default/SMS")));
}

QString skinFile()
{
    return platform::resolveCaseInsensitive(skinFolder(), QStringLiteral("skin.ini"));
}

std::optional<QString> skinPicture(const QByteArray &section, const QByteArray &key)
{
    const auto value = skinkit::settingText(skinFile(), section, key);
    if (!value)
        return std::nullopt;
    return platform::resolveCaseInsensitive(skinFolder(), platform::fromSkinPath(*value));
}

void readSkinFont()
{
    const QString file = skinFile();
    SkinFontInfo font;
    font.faceName = skinkit::settingString(file, "Font", "facename").value_or(QByteArray());
    font.size = skinkit::settingInt(file, "Font", "fontsize").value_or(0);
    std::lock_guard lock(g_fontMutex);
    g_font = font;
}

SkinFontInfo skinFontInfo()
{
    std::lock_guard lock(g_fontMutex);
    return g_font;
}

} // namespace talvane::msgdesk
