#include "guidepane/core/picturefit.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>

namespace talvane::guidepane {

PictureFit::PictureFit(QSize picture, QSize screen)
    : m_picture(picture), m_screen(screen), m_centre(picture.width() / 2.0, picture.height() / 2.0)
{
}

double PictureFit::minZoom() const
{
    if (!isValid())
        return 1.0;
    const double wide = double(m_picture.width()) / m_screen.width();
    const double tall = double(m_picture.height()) / m_screen.height();
    return std::min(wide, tall) / std::max(wide, tall);
}

double PictureFit::scale() const
{
    if (!isValid())
        return 1.0;
    // Zoom 1: the shorter side (relative to the screen) fills the screen.
    const double cover = std::min(double(m_picture.width()) / m_screen.width(),
                                  double(m_picture.height()) / m_screen.height());
    return cover / m_zoom;
}

void PictureFit::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, minZoom(), kMaxZoom);
    clampCentre();
}

void PictureFit::setCentre(QPointF centre)
{
    m_centre = centre;
    clampCentre();
}

void PictureFit::moveBy(QPointF screenDelta)
{
    setCentre(m_centre - screenDelta * scale());
}

void PictureFit::clampCentre()
{
    const double s = scale();
    const double half[2] = {m_screen.width() * s / 2, m_screen.height() * s / 2};
    const double size[2] = {double(m_picture.width()), double(m_picture.height())};
    double c[2] = {m_centre.x(), m_centre.y()};
    for (int axis = 0; axis < 2; ++axis) {
        // A picture narrower than the shown part stays in its middle; a wider one keeps the shown
        // part inside it.
        if (2 * half[axis] >= size[axis])
            c[axis] = size[axis] / 2;
        else
            c[axis] = std::clamp(c[axis], half[axis], size[axis] - half[axis]);
    }
    m_centre = QPointF(c[0], c[1]);
}

QRectF PictureFit::sourceRect() const
{
    const double s = scale();
    const QSizeF shown(m_screen.width() * s, m_screen.height() * s);
    return QRectF(m_centre - QPointF(shown.width() / 2, shown.height() / 2), shown);
}

QImage overWhite(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter p(&flat);
    p.drawImage(0, 0, picture);
    p.end();
    return flat;
}

Result<QImage> loadPicture(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    QImageReader reader(path);
    reader.setAutoTransform(true); // EXIF orientation
    reader.setDecideFormatFromContent(true);
    // A picture far larger than any camera's would take the memory of the desktop.
    if (reader.size().isValid() && qint64(reader.size().width()) * reader.size().height() > 100'000'000)
        return failure(QStringLiteral("%1 is too large a picture.").arg(name));
    QImage image = reader.read();
    if (image.isNull())
        return failure(QStringLiteral("Cannot read %1 as a picture: %2.").arg(name, reader.errorString()));
    return overWhite(image);
}

QImage renderFit(const QImage &picture, const PictureFit &fit)
{
    QImage out(fit.screen(), QImage::Format_RGB32);
    out.fill(Qt::white);
    if (picture.isNull() || out.isNull())
        return out;
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF source = fit.sourceRect();
    // Where the part of the source that lies on the picture lands on the screen.
    const QRectF onPicture = source.intersected(QRectF(QPointF(0, 0), QSizeF(picture.size())));
    const double s = fit.scale();
    const QRectF target((onPicture.left() - source.left()) / s, (onPicture.top() - source.top()) / s,
                        onPicture.width() / s, onPicture.height() / s);
    // Only a picture with transparency is copied first: a photo is drawn as it is, at every drag.
    if (picture.hasAlphaChannel())
        p.drawImage(target, overWhite(picture), onPicture);
    else
        p.drawImage(target, picture, onPicture);
    return out;
}

Result<QByteArray> encodeBaselineJpeg(const QImage &image, int quality)
{
    if (image.isNull())
        return failure(QStringLiteral("no picture to write"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return failure(QStringLiteral("cannot write the JPEG: ") + writer.errorString());
    return bytes;
}

} // namespace talvane::guidepane
