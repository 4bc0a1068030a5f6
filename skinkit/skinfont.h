#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace talvane::skinkit {

// The description of a skinned text's font: face, pixel height, colour (red in the lowest
// byte) and style bits.
struct FontSpec
{
    char faceName[32] = {};
    std::int32_t size = 0;
    std::uint32_t color = 0;
    std::uint16_t style = 0;
};
static_assert(sizeof(FontSpec) == 44);
static_assert(offsetof(FontSpec, size) == 32 && offsetof(FontSpec, color) == 36 &&
              offsetof(FontSpec, style) == 40);

} // namespace talvane::skinkit

// Sets the process-wide default font: face (at most 259 bytes), character set code, size.
void vl_SetFontInfo(const char *faceName, int charSet, int size);

namespace talvane::skinkit {

// Style bits of a font.
enum FontStyleBit : std::uint16_t
{
    kFontBold = 1,
    kFontItalic = 2,
    kFontUnderline = 4,
    kFontStrikeOut = 8,
};

// The style bits named in a text: "bold", "italic", "underline", "strikeout" anywhere, in any
// case (so "BoldItalic" sets both).
std::uint16_t parseFontStyle(const QByteArray &value);
// The style read: nothing when the key is missing or empty.
std::optional<std::uint16_t> settingFontStyle(const QString &file, const QByteArray &section,
                                              const QByteArray &key);

// Fills `font` from the font section `section` of `file` (keys font_name, font_size,
// font_color_normal, font_style); a missing key leaves its part of `font` as it was.
void readFontSection(const QString &file, const QByteArray &section, FontSpec &font);

struct DefaultFont
{
    QByteArray faceName;
    int charSet = 0;
    int size = 0;
};
DefaultFont defaultFont();

// The font of a skinned control's text. `faceName` nullptr: the default face, or "arial" when no
// default face was set; an empty face gives nothing (the control keeps its window's font). A
// size of 0 takes the default size; the size is the pixel height. Weight bold or normal, italic,
// underline and strike-out come from the style bits; quality 4 asks for antialiased text,
// 3 for none, anything else the default.
std::optional<QFont> skinFont(const char *faceName, int size, int style, int quality);

} // namespace talvane::skinkit
