#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QSize>

namespace talvane::gallery {

// The suite's palette for skinned controls.
namespace palette {
const QColor window(212, 222, 234);
const QColor surface(220, 225, 238);
const QColor accent(11, 79, 149);
const QColor accentLight(47, 128, 209);
const QColor text(51, 51, 51);
const QColor secondary(111, 111, 111);
const QColor disabled(128, 128, 128);
} // namespace palette

// A four-frame button strip (normal, pressed, hover, disabled) of frames of the given size, with an
// optional line icon (a path in a 24 x 24 box) centred in each frame.
QImage buttonStrip(const QSize &frame, const QPainterPath &icon = {});
// A six-frame strip for radio buttons (round) or check boxes (square): unchecked, checked, their hover
// frames and their disabled frames.
QImage toggleStrip(int side, bool round);

QPainterPath playIcon();
QPainterPath closeIcon();

} // namespace talvane::gallery
