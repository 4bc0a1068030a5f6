#pragma once

#include <QImage>
#include <QString>

class QIODevice;

namespace talvane::skinkit {

// A picture file (the first frame of an animation) for a list: turned as its EXIF orientation says
// and scaled into a `side` x `side` square keeping its proportions, decoded at that size where the
// format can (a large JPEG is not decoded whole). A null image when it does not decode.
QImage readThumbnail(const QString &path, int side);
QImage readThumbnail(QIODevice &device, int side);

} // namespace talvane::skinkit
