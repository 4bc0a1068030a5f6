#include "picreel/ui/slideview.h"

#include "picreel/core/framebuffer.h"
#include "picreel/core/logging.h"

#include <QMouseEvent>
#include <QPaintEvent>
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
    // Nothing was presented yet, so there is no frame to wait for: an effect that waits before
    // its first frame (the first transition of a preview, say) starts at once.
    if (m_frame.isNull())
        m_show->state().frameShown.store(true);
    m_show->start({width(), height(), screen.width(), screen.height()}, startPath);
}

void SlideView::present(const FrameBuffer &frame)
{
    // Nothing is copied here: the UI thread reads the changed blocks straight from the frame and
    // then says so (frameTaken); the engine draws no more into it until then, and the picture on
    // screen is the UI thread's own.
    QMetaObject::invokeMethod(
        this,
        [this, frame = &frame, cleared = frame.cleared(), blocks = frame.changes()] {
            takeFrame(*frame, cleared, blocks);
            m_show->state().frameTaken.store(true, std::memory_order_release);
        },
        Qt::QueuedConnection);
}

void SlideView::takeFrame(const FrameBuffer &frame, bool cleared, const std::vector<FrameRect> &blocks)
{
    const int height = frame.height();
    if (m_frame.size() != QSize(frame.width(), height) || cleared) {
        if (m_frame.size() != QSize(frame.width(), height))
            m_frame = QImage(frame.width(), height, QImage::Format_RGB32);
        if (m_frame.isNull()) {
            // Nothing to paint it into: the show must not wait for it.
            m_show->state().frameShown.store(true);
            return;
        }
        m_frame.fill(Qt::black);
        update();
    }
    // Into the form the screen takes, turned top-down.
    QRegion changed;
    std::uint8_t *screen = m_frame.bits();
    const std::size_t screenStride = std::size_t(m_frame.bytesPerLine());
    for (const FrameRect &r : blocks) {
        for (int y = r.y; y < r.y + r.height; ++y) {
            auto *line =
                reinterpret_cast<std::uint32_t *>(screen + std::size_t(height - 1 - y) * screenStride);
            bgrToRgb32(frame.rowFromBottom(y) + std::size_t(r.x) * 3, line + r.x, r.width);
        }
        changed += QRect(r.x, height - r.y - r.height, r.width, r.height);
    }
    // A frame that changed nothing is still painted once, so that it counts as shown.
    if (changed.isEmpty()) {
        update(0, 0, 1, 1);
        return;
    }
    // The painter clips to a region of many narrow blocks pixel run by pixel run, far slower
    // than it copies their bounding box; such blocks are painted one by one.
    std::int64_t width = 0;
    for (const QRect &r : changed)
        width += r.width();
    if (changed.rectCount() > 4 && width < 16 * std::int64_t(changed.rectCount())) {
        for (const QRect &r : changed)
            repaint(r);
        return;
    }
    update(changed);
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

void SlideView::transitionDrawn(const TransitionRecord &record)
{
    QMetaObject::invokeMethod(
        this,
        [this, record] {
            qCDebug(lcPicReel, "%s: effect %d, %d frames (%d waited for) in %lld ms, %lld ms by design",
                    m_show->mode() == ShowMode::Preview ? "preview" : "show", int(record.effect),
                    record.framesPresented, record.framesWaited, static_cast<long long>(record.drawUs / 1000),
                    static_cast<long long>(record.designMs()));
            emit transitionEnded(record);
        },
        Qt::QueuedConnection);
}

void SlideView::paintEvent(QPaintEvent *event)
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
    const QRect frameRect(QPoint(0, 0), m_frame.size());
    // One draw for the whole region: the painter's clip keeps it to the changed blocks.
    const QRect inFrame = event->region().boundingRect() & frameRect;
    if (!inFrame.isEmpty())
        painter.drawImage(inFrame.topLeft(), m_frame, inFrame);
    const QRegion beyond = event->region().subtracted(frameRect);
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
