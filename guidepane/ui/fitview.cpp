#include "guidepane/ui/fitview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace talvane::guidepane {

FitView::FitView(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::OpenHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void FitView::setFit(const PictureFit &fit, int factor)
{
    m_fit = fit;
    m_factor = std::max(1, factor);
    setFixedSize(fit.screen() * m_factor + QSize(2, 2));
    update();
}

void FitView::setScreenPicture(const QImage &screen)
{
    m_screen = screen;
    update();
}

void FitView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_screen.isNull())
        p.drawImage(QRect(1, 1, width() - 2, height() - 2), m_screen); // no smoothing: the pixels show
    p.setPen(QColor(11, 79, 149));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FitView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_last = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void FitView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QPointF delta = (event->position() - m_last) / double(m_factor);
    m_last = event->position();
    m_fit.moveBy(delta);
    emit fitChanged(m_fit);
}

void FitView::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
}

void FitView::wheelEvent(QWheelEvent *event)
{
    const double steps = event->angleDelta().y() / 120.0;
    m_fit.setZoom(m_fit.zoom() * std::pow(1.1, steps));
    emit fitChanged(m_fit);
}

} // namespace talvane::guidepane
