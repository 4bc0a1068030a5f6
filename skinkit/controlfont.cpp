#include "controlfont.h"

namespace talvane::skinkit {

// TEMPORARY until the default font of the settings reader is merged: no default face or size.
std::optional<QFont> makeControlFont(const char *faceName, int size, int style, int quality)
{
    QString face = faceName ? QString::fromLocal8Bit(faceName) : QStringLiteral("arial");
    if (faceName && !*faceName)
        return std::nullopt;
    QFont font(face);
    if (size > 0)
        font.setPixelSize(size);
    font.setWeight((style & 1) ? QFont::Bold : QFont::Normal);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);
    font.setStyleStrategy(quality == 4 ? QFont::PreferAntialias : QFont::PreferDefault);
    return font;
}

} // namespace talvane::skinkit
