#pragma once

#include "guidepane/core/picturefit.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QSlider;

namespace talvane::lensroom {

// The fit step for a picture larger than the screen of the role it is to take: the user moves the
// picture with the mouse and zooms it with the slider or the wheel until the screen shows the part
// wanted; the screen is shown enlarged twice.
class FitDialog : public QDialog
{
    Q_OBJECT

public:
    FitDialog(const QImage &picture, QSize screen, const QString &heading, QWidget *parent = nullptr);

    const guidepane::PictureFit &fit() const { return m_fit; }
    guidepane::PictureFit &fit() { return m_fit; }
    QImage shown() const { return m_shown; }
    QLabel *preview() const { return m_preview; }
    QSlider *zoom() const { return m_zoom; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void redraw();

    QImage m_picture;
    guidepane::PictureFit m_fit;
    QImage m_shown;
    QLabel *m_preview = nullptr;
    QSlider *m_zoom = nullptr;
    QPointF m_last;
    bool m_dragging = false;
};

} // namespace talvane::lensroom
