#pragma once

#include "guidepane/core/picturefit.h"

#include <QDialog>
#include <QImage>

class QSlider;

namespace talvane::guidepane {
class FitView;
}

namespace talvane::lensroom {

// The fit step for a picture larger than the screen of the role it is to take: the wizards' fit
// view, where the user drags the picture and zooms it (wheel or slider) until the handset's screen,
// shown enlarged twice, holds the part wanted.
class FitDialog : public QDialog
{
    Q_OBJECT

public:
    FitDialog(const QImage &picture, QSize screen, const QString &heading, QWidget *parent = nullptr);

    const guidepane::PictureFit &fit() const { return m_fit; }
    // What the screen shows now, at its real size.
    QImage shown() const { return m_shown; }
    guidepane::FitView *view() const { return m_view; }
    QSlider *zoom() const { return m_zoom; }

private:
    void redraw();

    QImage m_picture;
    guidepane::PictureFit m_fit;
    QImage m_shown;
    guidepane::FitView *m_view = nullptr;
    QSlider *m_zoom = nullptr;
};

} // namespace talvane::lensroom
