#pragma once

#include "guidepane/core/picturefit.h"
#include "platform/result.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace talvane::borderkit {

// A photo under a frame, as the handset's main screen shows it: the photo moved and zoomed under the
// frame (the way the wizards let a picture be placed on a screen), the frame scaled to the screen and
// laid over it, its transparent parts showing the photo.
class Composition
{
public:
    explicit Composition(QSize screen);

    QSize screen() const { return m_screen; }
    // A new screen size keeps the photo and the frame; the placement starts afresh.
    void setScreen(QSize screen);

    // The photo, turned upright as its EXIF orientation says; the placement starts afresh.
    Result<void> loadPhoto(const QString &path);
    void setPhoto(const QImage &photo);
    const QImage &photo() const { return m_photo; }

    // The frame, a picture with transparency; an empty path for none.
    Result<void> loadFrame(const QString &path);
    const QImage &frame() const { return m_frame; }

    // Where the photo is: move and zoom it through the fit.
    guidepane::PictureFit &fit() { return m_fit; }
    const guidepane::PictureFit &fit() const { return m_fit; }

    // The composite at the screen's size, opaque (what is saved and sent).
    QImage render() const;

private:
    QSize m_screen;
    QImage m_photo;
    QImage m_frame;
    guidepane::PictureFit m_fit;
};

// The main screen of a model ([Port] module index).
QSize mainScreenOf(int model);

// The photos and the frames to choose from: the pictures below a folder (its sub-folders, Sample,
// included), sorted by path.
QStringList picturesBelow(const QString &folder);

// Saves the composite as a baseline JPEG into `folder` under "<base>.jpg", or the first free name
// after it: nothing present is replaced, and the file is there whole or not at all. The path written.
Result<QString> saveComposite(const QImage &composite, const QString &folder, const QString &base);

} // namespace talvane::borderkit
