#include "skinkit/picturestrip.h"

namespace talvane::skinkit {

QImage keyColours(const QImage &picture, std::span<const ColourKey> keys, bool opaqueOnly)
{
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if (opaqueOnly && qAlpha(line[x]) != 255)
                continue;
            for (const ColourKey &key : keys) {
                if ((line[x] & 0xFFFFFF) == (key.colour & 0xFFFFFF)) {
                    line[x] = key.replacement;
                    break;
                }
            }
        }
    }
    return keyed;
}

QImage stripFrame(const QImage &strip, int index, QSize size)
{
    if (index < 0 || size.width() <= 0 || strip.width() < (index + 1) * size.width())
        return QImage();
    return strip.copy(index * size.width(), 0, size.width(), size.height());
}

std::vector<QImage> stripFrames(const QImage &strip, QSize size)
{
    std::vector<QImage> frames;
    if (size.width() <= 0)
        return frames;
    for (int index = 0; (index + 1) * size.width() <= strip.width(); ++index)
        frames.push_back(stripFrame(strip, index, size));
    return frames;
}

} // namespace talvane::skinkit
