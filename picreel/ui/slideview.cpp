#include "picreel/ui/slideview.h"

#include "picreel/core/framebuffer.h"
#include "picreel/core/logging.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>

#include <cstring>

namespace talvane::picreel {

SlideView::SlideView(ShowMode mode, const PictureList &pictures, const ShowSettings &settings,
                     const QString &noPicturesText, QWidget *parent, ShowClock &clock,
                     std::optional<std::uint32_t> seed)
    : QWidget(parent),
      m_show(std::make_unique<SlideShow>(mode, pictures, static_cast<SlideShowHost &>(*this), clock, seed)),
      m_noPicturesText(noPicturesText)
{
    m_show->settings().store(settings);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    if (mode == ShowMode::FullScreen) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }
}

SlideView::~SlideView()
{
    m_show->stop();
}

void SlideView::startShow(const QSize &screen, const QString &startPath)
{
    m_show->start({width(), height(), screen.width(), screen.height()}, startPath);
}

void SlideView::present(const FrameBuffer &frame)
{
    // The engine may draw its next frame at once, so the frame is copied here, turned top-down and
    // into the form the screen takes without conversion.
    QImage image(frame.width(), frame.height(), QImage::Format_RGB32);
    if (image.isNull())
        return;
    for (int y = 0; y < frame.height(); ++y) {
        const std::uint8_t *in = frame.rowFromBottom(y);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(frame.height() - 1 - y));
        for (int x = 0; x < frame.width(); ++x, in += 3)
            out[x] = 0xff000000u | QRgb(in[2]) << 16 | QRgb(in[1]) << 8 | QRgb(in[0]);
    }
    QMetaObject::invokeMethod(
        this,
        [this, image = std::move(image)]() mutable {
            m_frame = std::move(image);
            update();
        },
        Qt::QueuedConnection);
}

void SlideView::setButtonEnabled(ShowButton button, bool enabled)
{
    QMetaObject::invokeMethod(
        this, [this, button, enabled] { emit buttonEnableRequested(button, enabled); }, Qt::QueuedConnection);
}

void SlideView::showingPicture(const QString &path)
{
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            qCDebug(lcPicReel) << (m_show->mode() == ShowMode::Preview ? "preview:" : "show:") << path;
            m_pathOnScreen = path;
            emit pictureChanged(path);
        },
        Qt::QueuedConnection);
}

void SlideView::pictureUnreadable(const QString &path)
{
    QMetaObject::invokeMethod(
        this, [this, path] { emit unreadablePicture(path); }, Qt::QueuedConnection);
}

void SlideView::repaintWindow()
{
    QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

void SlideView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ShowState &state = m_show->state();
    if (!state.paintingEnabled.load()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    if (!hasPictures()) {
        painter.fillRect(rect(), Qt::black);
        const QFontMetrics metrics(font());
        // The text goes to a new random place at every painting; it is kept wholly inside.
        const int spanX = width() - 20 * metrics.averageCharWidth();
        const int spanY = height() - metrics.height();
        auto *random = QRandomGenerator::global();
        const int x = spanX > 0 ? int(random->bounded(spanX)) : 0;
        const int y = spanY > 0 ? int(random->bounded(spanY)) : 0;
        painter.setPen(Qt::white);
        m_textRect = QRect(x, y, metrics.horizontalAdvance(m_noPicturesText), metrics.height());
        painter.drawText(m_textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_noPicturesText);
        return;
    }
    if (m_frame.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.drawImage(0, 0, m_frame);
    const QRegion beyond = QRegion(rect()).subtracted(QRect(QPoint(0, 0), m_frame.size()));
    for (const QRect &r : beyond)
        painter.fillRect(r, Qt::black);
    ++m_framesPainted;
    state.frameShown.store(true);
}

void SlideView::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void SlideView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        emit mousePressed();
    QWidget::mousePressEvent(event);
}

} // namespace talvane::picreel
