#pragma once

#include "lensroom/core/mediaentry.h"

#include <QImage>

class QIODevice;

namespace talvane::lensroom {

// The picture a file shows in a list: for a picture the picture itself, turned as its EXIF
// orientation says, and for an animation its first frame, each scaled into a `side` x `side` square
// keeping its proportions; a null image for anything else or a file that does not decode.
QImage thumbnailOf(const QString &path, int side);
QImage thumbnailOf(QIODevice &device, int side);

// The drawn icon of a kind (a note for a sound, a film strip for an animation that does not decode,
// a page for other files), `side` pixels square, in the suite's line-icon style.
QImage kindIcon(MediaKind kind, int side);

// A list tile: the thumbnail, or the kind's icon when there is none, centred on a white square with
// a thin border.
QImage tileFor(const QImage &thumbnail, MediaKind kind, int side);

} // namespace talvane::lensroom
