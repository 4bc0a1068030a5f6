#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>

class QPainter;
class QPaintDevice;

namespace talvane::skinkit {

// Which reader a control uses for its pictures: Qt's image readers (PNG, BMP, JPEG, as the hub, MsgDesk
// and CardSync load them), or only JPEG through the libjpeg loader (PicReel and SetupDeck).
enum class PictureLoader
{
    QtReaders,
    JpegOnly
};

// A picture for the skinned controls. One that failed to load is empty, and drawing it does nothing.
class CImage
{
public:
    CImage() = default;
    explicit CImage(const QImage &image);
    virtual ~CImage() = default;
    CImage(const CImage &) = default;
    CImage &operator=(const CImage &) = default;
    CImage(CImage &&) noexcept = default;
    CImage &operator=(CImage &&) noexcept = default;

    // Loads a file; false (and an empty picture) when it cannot be read with that loader.
    bool load(const QString &path, PictureLoader loader = PictureLoader::QtReaders);
    // An empty picture of the given size filled with white; 8, 24 or 32 bits per pixel.
    bool create(int width, int height, int bitsPerPixel = 24);
    void destroy();

    bool isNull() const { return m_image.isNull(); }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    int bitsPerPixel() const { return isNull() ? 0 : m_bitsPerPixel; }
    QSize size() const { return m_image.size(); }

    // Draws the whole picture stretched into target, or at its own size at a point.
    void draw(QPainter &painter, const QRect &target) const;
    void draw(QPainter &painter, const QPoint &at) const;
    // Draws the part source of the picture stretched into target.
    void draw(QPainter &painter, const QRect &target, const QRect &source) const;

    // The picture as a drawing surface for a QPainter; nullptr when empty.
    QPaintDevice *surface();
    std::unique_ptr<CImage> duplicate() const;

    const QImage &image() const { return m_image; }

private:
    QImage m_image;
    int m_bitsPerPixel = 32;
};

} // namespace talvane::skinkit
