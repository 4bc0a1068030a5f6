#pragma once

#include "platform/result.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>

namespace talvane::guidepane {

// The part of a picture that a handset screen shows, as the user moves and zooms it. At zoom 1
// the picture covers the screen with its shorter side (nothing empty on the screen, the rest
// cropped); larger zooms show less of it. The shown part never leaves the picture.
class PictureFit
{
public:
    PictureFit() = default;
    PictureFit(QSize picture, QSize screen);

    QSize picture() const { return m_picture; }
    QSize screen() const { return m_screen; }
    bool isValid() const { return !m_picture.isEmpty() && !m_screen.isEmpty(); }

    double zoom() const { return m_zoom; }
    // Kept from minZoom() to kMaxZoom; the centre stays where it was as far as the picture allows.
    void setZoom(double zoom);
    static constexpr double kMaxZoom = 8.0;
    // The zoom that shows the whole picture inside the screen (white beside it): 1 or less.
    double minZoom() const;

    // The centre of the shown part, in picture pixels.
    QPointF centre() const { return m_centre; }
    void setCentre(QPointF centre);
    // Drags the picture by a distance measured on the screen at real size: the picture follows the
    // pointer, so the shown part moves the other way.
    void moveBy(QPointF screenDelta);

    // Picture pixels per screen pixel: how much of the picture one screen pixel shows.
    double scale() const;
    // The part of the picture the screen shows.
    QRectF sourceRect() const;

private:
    void clampCentre();

    QSize m_picture;
    QSize m_screen;
    double m_zoom = 1.0;
    QPointF m_centre;
};

// Loads a picture the way the wizard shows and sends it: turned upright as its EXIF orientation
// says, CMYK and grey turned into RGB, transparency laid over white, the first frame of an
// animation. The failure says why in words.
Result<QImage> loadPicture(const QString &path);

// The picture with its transparent parts laid over white (RGB, no alpha); the picture itself when
// it has no alpha channel.
QImage overWhite(const QImage &picture);

// The screen's picture: the fit's part of the picture scaled to the screen size (RGB, no alpha).
QImage renderFit(const QImage &picture, const PictureFit &fit);

// A baseline (sequential, non-progressive) JFIF JPEG of an RGB picture, as every model decodes.
Result<QByteArray> encodeBaselineJpeg(const QImage &image, int quality = 90);

} // namespace talvane::guidepane
