#include "skinkit/thumbnail.h"

#include <QImageReader>

namespace talvane::skinkit {

namespace {

QImage readScaled(QImageReader &reader, int side)
{
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    // The box is square, so the orientation turning the picture afterwards keeps it inside.
    reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.width() > side || image.height() > side)
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

QImage readThumbnail(const QString &path, int side)
{
    QImageReader reader(path);
    return readScaled(reader, side);
}

QImage readThumbnail(QIODevice &device, int side)
{
    QImageReader reader(&device);
    return readScaled(reader, side);
}

} // namespace talvane::skinkit
