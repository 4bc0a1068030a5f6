#include "skinkit/skinfont.h"

#include "platform/textcodec.h"
#include "skinkit/inifile.h"
#include "skinkit/settings.h"

#include <climits>
#include <cstdlib>
#include <mutex>

namespace talvane::skinkit {

namespace {

std::mutex g_defaultMutex;
DefaultFont g_default;

} // namespace

std::uint16_t parseFontStyle(const QByteArray &value)
{
    const QByteArray lower = value.toLower();
    std::uint16_t style = 0;
    if (lower.contains("bold"))
        style |= kFontBold;
    if (lower.contains("italic"))
        style |= kFontItalic;
    if (lower.contains("underline"))
        style |= kFontUnderline;
    if (lower.contains("strikeout"))
        style |= kFontStrikeOut;
    return style;
}

std::optional<std::uint16_t> settingFontStyle(const QString &file, const QByteArray &section,
                                              const QByteArray &key)
{
    const auto value = settingString(file, section, key);
    if (!value)
        return std::nullopt;
    return parseFontStyle(*value);
}

void readFontSection(const QString &file, const QByteArray &section, FontSpec &font)
{
    const platform::IniDocument doc = loadIni(file);
    auto read = [&](const char *key) -> std::optional<QByteArray> {
        auto value = doc.value(section, key);
        if (!value || value->isEmpty())
            return std::nullopt;
        return platform::cutToBytes(*value, kMaxValueBytes);
    };
    if (const auto face = read("font_name"))
        platform::copyToField(font.faceName, sizeof font.faceName,
                              std::string_view(face->constData(), face->size()));
    if (const auto size = read("font_size"))
        font.size = parseDecimal(*size);
    if (const auto color = read("font_color_normal"))
        font.color = parseColor(*color);
    if (const auto style = read("font_style"))
        font.style = parseFontStyle(*style);
}

DefaultFont defaultFont()
{
    std::lock_guard lock(g_defaultMutex);
    return g_default;
}

std::optional<QFont> skinFont(const char *faceName, int size, int style, int quality)
{
    const DefaultFont def = defaultFont();
    QByteArray face;
    if (!faceName)
        face = def.faceName.isEmpty() ? QByteArrayLiteral("arial") : def.faceName;
    else
        face = faceName;
    if (face.isEmpty())
        return std::nullopt;
    if (size == 0)
        size = def.size;

    QFont font(platform::fromLocal(std::string_view(face.constData(), std::size_t(face.size()))));
    // A negative height names the character height rather than the cell; both become pixels here.
    if (size != 0)
        font.setPixelSize(size == INT_MIN ? INT_MAX : std::abs(size));
    font.setWeight((style & kFontBold) ? QFont::Bold : QFont::Normal);
    font.setItalic(style & kFontItalic);
    font.setUnderline(style & kFontUnderline);
    font.setStrikeOut(style & kFontStrikeOut);
    if (quality == 4)
        font.setStyleStrategy(QFont::PreferAntialias);
    else if (quality == 3)
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace talvane::skinkit

void vl_SetFontInfo(const char *faceName, int charSet, int size)
{
    using namespace talvane;
    QByteArray face = faceName ? QByteArray(faceName) : QByteArray();
    face = platform::cutToBytes(face, skinkit::kMaxValueBytes);
    std::lock_guard lock(skinkit::g_defaultMutex);
    skinkit::g_default = skinkit::DefaultFont{face, charSet, size};
}
