#include "borderkit/ui/compositeview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace talvane::borderkit {

CompositeView::CompositeView(int factor, QWidget *parent) : QWidget(parent), m_factor(factor)
{
    setCursor(Qt::OpenHandCursor);
    setMinimumSize(sizeHint());
}

void CompositeView::setImage(const QImage &image)
{
    m_image = image;
    setMinimumSize(sizeHint());
    update();
}

QSize CompositeView::sizeHint() const
{
    const QSize image = m_image.isNull() ? QSize(128, 160) : m_image.size();
    return image * m_factor + QSize(8, 8);
}

QRect CompositeView::imageRect() const
{
    const QSize size = m_image.size() * m_factor;
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void CompositeView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_image.isNull())
        return;
    const QRect target = imageRect();
    // Pixels kept sharp: the enlarged view shows what each screen pixel will be.
    p.drawImage(target, m_image);
    p.setPen(QColor(146, 164, 190));
    p.drawRect(target.adjusted(-1, -1, 0, 0));
}

void CompositeView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_last = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void CompositeView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QPointF delta = (event->position() - m_last) / double(m_factor);
    m_last = event->position();
    emit dragged(delta);
}

void CompositeView::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
}

void CompositeView::wheelEvent(QWheelEvent *event)
{
    emit zoomed(event->angleDelta().y() / 120.0);
    event->accept();
}

} // namespace talvane::borderkit
