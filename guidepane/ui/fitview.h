#pragma once

#include "guidepane/core/picturefit.h"

#include <QImage>
#include <QWidget>

namespace talvane::guidepane {

// The handset's screen enlarged: the screen's picture drawn `factor` times its size with its
// pixels kept square, so the user sees what the handset will show. Dragging moves the picture,
// the wheel zooms it; each change is reported as the fit it makes.
class FitView : public QWidget
{
    Q_OBJECT

public:
    explicit FitView(QWidget *parent = nullptr);

    void setFit(const PictureFit &fit, int factor);
    const PictureFit &fit() const { return m_fit; }
    void setScreenPicture(const QImage &screen);

signals:
    void fitChanged(const talvane::guidepane::PictureFit &fit);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    PictureFit m_fit;
    int m_factor = 1;
    QImage m_screen;
    bool m_dragging = false;
    QPointF m_last;
};

} // namespace talvane::guidepane
