#include "picreel/core/pictureorientation.h"

#include "picreel/core/exiforientation.h"

#include <QSize>

#include <cstring>

namespace talvane::picreel {

using skinkit::PictureImage;

QSize orientedSize(int width, int height, int orientation)
{
    return orientation >= 5 && orientation <= 8 ? QSize(height, width) : QSize(width, height);
}

bool applyOrientation(PictureImage &picture, int orientation)
{
    if (picture.isNull() || orientation <= kOrientationAsStored || orientation > 8)
        return true;
    const int w = picture.width();
    const int h = picture.height();
    const int bytes = picture.bitsPerPixel() / 8;
    const QSize size = orientedSize(w, h, orientation);
    PictureImage turned;
    if (!turned.create(size.width(), size.height(), picture.bitsPerPixel()))
        return false;
    // For each shown pixel (x, y), counted from the top-left, the stored pixel it takes.
    for (int y = 0; y < size.height(); ++y) {
        std::uint8_t *out = turned.row(y);
        for (int x = 0; x < size.width(); ++x) {
            int sx = x, sy = y;
            switch (orientation) {
            case 2: // mirrored left to right
                sx = w - 1 - x;
                break;
            case 3: // upside down
                sx = w - 1 - x;
                sy = h - 1 - y;
                break;
            case 4: // mirrored top to bottom
                sy = h - 1 - y;
                break;
            case 5: // stored rows are the shown columns, left to right
                sx = y;
                sy = x;
                break;
            case 6: // stored top row on the right: turn a quarter clockwise
                sx = y;
                sy = h - 1 - x;
                break;
            case 7:
                sx = w - 1 - y;
                sy = h - 1 - x;
                break;
            case 8: // stored top row on the left: turn a quarter anticlockwise
                sx = w - 1 - y;
                sy = x;
                break;
            }
            std::memcpy(out + x * bytes, picture.row(sy) + sx * bytes, std::size_t(bytes));
        }
    }
    picture = std::move(turned);
    return true;
}

} // namespace talvane::picreel
