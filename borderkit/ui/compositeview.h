#pragma once

#include <QImage>
#include <QWidget>

namespace talvane::borderkit {

// The composite shown enlarged, on which the photo is moved with the mouse and zoomed with the wheel.
class CompositeView : public QWidget
{
    Q_OBJECT

public:
    explicit CompositeView(int factor, QWidget *parent = nullptr);

    void setImage(const QImage &image);
    int factor() const { return m_factor; }
    QSize sizeHint() const override;

signals:
    // The pointer dragged by this many screen pixels at real size.
    void dragged(QPointF screenDelta);
    // Wheel steps: positive zooms in.
    void zoomed(double steps);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QRect imageRect() const;

    int m_factor;
    QImage m_image;
    QPointF m_last;
    bool m_dragging = false;
};

} // namespace talvane::borderkit
