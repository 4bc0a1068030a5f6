#pragma once

#include <QImage>
#include <QSize>
#include <span>
#include <vector>

namespace talvane::skinkit {

// The skins' picture strips: frames of one size side by side in one picture, with key colours
// (pure magenta, mostly) that stand for the transparent part or the button face.

// One key colour: a pixel of `colour` (its red, green and blue) becomes `replacement`.
struct ColourKey
{
    QRgb colour;
    QRgb replacement;
};

// The picture in ARGB32 with its key colours replaced, the first key that matches a pixel
// winning; with `opaqueOnly` a pixel that is not fully opaque is left as it is.
QImage keyColours(const QImage &picture, std::span<const ColourKey> keys, bool opaqueOnly = false);

// Frame `index` of a strip of frames of `size`; a null picture when the strip is too narrow to
// hold it. A strip lower than the frame gives the frame's lower rows transparent.
QImage stripFrame(const QImage &strip, int index, QSize size);
// Every whole frame of `size` in the strip, left to right.
std::vector<QImage> stripFrames(const QImage &strip, QSize size);

} // namespace talvane::skinkit
