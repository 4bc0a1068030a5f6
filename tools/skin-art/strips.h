#pragma once

#include "tools/skin-art/icons.h"
#include "tools/skin-art/palette.h"

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace talvane::skinart {

// The four looks of a skinned button, in the order of their frames in a strip.
enum class Look
{
    Normal,
    Pressed,
    Hover,
    Disabled
};
inline constexpr Look kStripLooks[4] = {Look::Normal, Look::Pressed, Look::Hover, Look::Disabled};

// How a strip's faces are coloured: light faces with accent icons on the suite's panels, or dark
// faces with light icons for bars laid over photographs.
struct StripStyle
{
    QColor face = palette::surface;
    QColor ink = palette::accent;
    qreal radius = 4;
    qreal iconFill = 0.6;
};
StripStyle darkBarStyle();

// A colour as it looks in one of the four looks (darker pressed, lighter hover, desaturated disabled).
QColor forLook(const QColor &colour, Look look, const StripStyle &style = {});

// One button face: a soft vertical gradient, a 1-pixel border, rounded corners, an inner shadow when pressed.
void drawFace(QPainter &p, const QRectF &box, Look look, const StripStyle &style = {});

// A four-frame strip (normal, pressed, hover, disabled) of frames of the given size, with an optional
// icon centred in each frame. Text buttons leave the frame empty for the text the button draws.
QImage buttonStrip(const QSize &frame, std::optional<Icon> icon = {}, const StripStyle &style = {});

// A six-frame strip for radio buttons (round) or check boxes (square): unchecked, checked, their hover
// frames and their disabled frames.
QImage toggleStrip(int side, bool round);

// The suite's type: DejaVu Sans, with WenQuanYi Micro Hei for Chinese, at a pixel size.
QFont skinFont(int pixelSize, bool bold = false);

// Writes a picture, making its folder; the format follows the suffix (.jpg at quality 90, .png, .bmp).
// A picture that cannot be written ends the tool with a message, so the build fails.
void writePicture(const QImage &picture, const QString &path);

} // namespace talvane::skinart
