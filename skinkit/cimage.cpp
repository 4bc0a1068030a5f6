#include "skinkit/cimage.h"

#include "platform/caselookup.h"
#include "skinkit/pictureimage.h"

#include <QImageReader>
#include <QPainter>

namespace talvane::skinkit {

CImage::CImage(const QImage &image)
    : m_image(image), m_bitsPerPixel(image.isNull()            ? 32
                                     : image.depth() == 8      ? 8
                                     : image.hasAlphaChannel() ? 32
                                                               : 24)
{
}

bool CImage::load(const QString &path, PictureLoader loader)
{
    destroy();
    if (path.isEmpty())
        return false;
    // Skin files name pictures in whatever letter case and with either separator.
    const QString file = platform::resolveCaseInsensitive(path);
    if (loader == PictureLoader::JpegOnly) {
        PictureImage picture;
        if (!picture.load(file))
            return false;
        m_image = picture.toQImage().convertToFormat(QImage::Format_RGB32);
        m_bitsPerPixel = picture.bitsPerPixel();
        return !m_image.isNull();
    }
    QImageReader reader(file);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        return false;
    m_bitsPerPixel = image.hasAlphaChannel() ? 32 : image.depth() == 8 && image.isGrayscale() ? 8 : 24;
    m_image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
    return !m_image.isNull();
}

bool CImage::create(int width, int height, int bitsPerPixel)
{
    destroy();
    if (width < 1 || height < 1)
        return false;
    QImage::Format format;
    switch (bitsPerPixel) {
    case 8:
        format = QImage::Format_Grayscale8;
        break;
    case 24:
        format = QImage::Format_RGB32;
        break;
    case 32:
        format = QImage::Format_ARGB32_Premultiplied;
        break;
    default:
        return false;
    }
    QImage image(width, height, format);
    if (image.isNull())
        return false;
    image.fill(Qt::white);
    m_image = image;
    m_bitsPerPixel = bitsPerPixel;
    return true;
}

void CImage::destroy()
{
    m_image = QImage();
    m_bitsPerPixel = 32;
}

void CImage::draw(QPainter &painter, const QRect &target) const
{
    if (!isNull() && target.isValid())
        painter.drawImage(target, m_image);
}

void CImage::draw(QPainter &painter, const QPoint &at) const
{
    if (!isNull())
        painter.drawImage(at, m_image);
}

void CImage::draw(QPainter &painter, const QRect &target, const QRect &source) const
{
    if (!isNull() && target.isValid() && source.isValid())
        painter.drawImage(target, m_image, source);
}

QPaintDevice *CImage::surface()
{
    if (isNull())
        return nullptr;
    m_image.detach();
    return &m_image;
}

std::unique_ptr<CImage> CImage::duplicate() const
{
    auto copy = std::make_unique<CImage>(*this);
    copy->m_image.detach();
    return copy;
}

} // namespace talvane::skinkit
