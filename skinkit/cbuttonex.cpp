#include "skinkit/cbuttonex.h"

#include "platform/caselookup.h"
#include "skinkit/skinfont.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace talvane::skinkit {

namespace {
// The mouse counts as resting on the button after this long without leaving it.
constexpr int kHoverMilliseconds = 1;
} // namespace

CButtonEx::CButtonEx(QWidget *parent) : QAbstractButton(parent)
{
    setMouseTracking(true);
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kHoverMilliseconds);
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] {
        if (m_tracking && !m_hovering)
            OnMouseHover();
    });
}

CButtonEx::~CButtonEx() = default;

QSize CButtonEx::frameSize() const
{
    if (m_strip.isNull() || m_frameCount < 1)
        return {0, 0};
    return {m_strip.width() / m_frameCount, m_strip.height()};
}

int CButtonEx::LoadBitmap(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(platform::resolveCaseInsensitive(path)).isFile())
        return 0;
    takeStrip(CImageArray(path, 1, nullptr, m_loader));
    return 1;
}

int CButtonEx::LoadBitmap(const CImageArray &strip, int /*flag*/)
{
    takeStrip(strip);
    return 1;
}

void CButtonEx::takeStrip(const CImageArray &strip)
{
    m_strip = strip;
    m_background.reset();
    adoptFrameSize(frameSize());
    updateGeometry();
    update();
}

void CButtonEx::adoptFrameSize(const QSize &frame)
{
    resize(frame);
}

QRect CButtonEx::pictureTarget(const QSize &frame) const
{
    return QRect(QPoint(0, 0), frame);
}

QSize CButtonEx::sizeHint() const
{
    return frameSize();
}

void CButtonEx::setFrameCount(int count)
{
    if (count < 1)
        return;
    m_frameCount = count;
    update();
}

void CButtonEx::setBackground(const CImage &background)
{
    if (background.isNull())
        m_background.reset();
    else
        m_background = background;
    update();
}

void CButtonEx::EnableWindow(bool enable)
{
    if (!enable) {
        m_customDisabledFrame = false;
        // A press that was under way can no longer be released.
        setDown(false);
    }
    if (m_enabled == enable)
        return;
    m_enabled = enable;
    update();
}

void CButtonEx::SetTextFont(const char *faceName, int size, int style, int quality)
{
    m_font = skinFont(faceName, size, style, quality);
    update();
}

void CButtonEx::SetToolTipText(const QString &text, bool active)
{
    m_toolTipText = text;
    setToolTip(active ? text : QString());
}

void CButtonEx::setDrawText(bool on)
{
    m_drawText = on;
    update();
}

void CButtonEx::setTextAlignment(int alignment)
{
    m_alignment = alignment;
    update();
}

void CButtonEx::setTextMargin(int margin)
{
    m_textMargin = margin;
    update();
}

void CButtonEx::setTextColors(const QColor &normal, const std::optional<QColor> &down,
                              const std::optional<QColor> &hover, const std::optional<QColor> &gray)
{
    m_colorNormal = normal;
    m_colorDown = down.value_or(normal);
    m_colorHover = hover.value_or(normal);
    m_colorGray = gray.value_or(normal);
    m_colorDownHover = m_colorDown;
    update();
}

void CButtonEx::setDownHoverColor(const QColor &colour)
{
    m_colorDownHover = colour;
    update();
}

void CButtonEx::setShadow(const QPoint &offset, const QColor &colour)
{
    m_shadowOffset = offset;
    m_colorShadow = colour;
    update();
}

void CButtonEx::setLatched(bool latched)
{
    m_latched = latched;
    update();
}

void CButtonEx::setCustomDisabledFrame(bool on, int index)
{
    m_customDisabledFrame = on;
    m_disabledFrame = index;
    update();
}

int CButtonEx::currentFrame() const
{
    if (!m_enabled)
        return m_customDisabledFrame ? m_disabledFrame : 3;
    if (isDown() || m_latched || isChecked())
        return 1;
    return m_hovering ? 2 : 0;
}

QColor CButtonEx::currentTextColor() const
{
    if (!m_enabled)
        return m_colorGray;
    if (isDown())
        return m_hovering ? m_colorDownHover : m_colorDown;
    return m_hovering ? m_colorHover : m_colorNormal;
}

QRect CButtonEx::textRect() const
{
    const QFontMetrics metrics(m_font.value_or(font()));
    const int lineHeight = metrics.height();
    QRect r(m_textMargin, (height() - lineHeight) / 2, width() - 2 * m_textMargin, lineHeight);
    if (isDown())
        r.translate(1, 1);
    return r;
}

void CButtonEx::DrawItem(QPainter &painter)
{
    const QSize frame = frameSize();
    if (!frame.isEmpty()) {
        QImage work(frame, QImage::Format_ARGB32_Premultiplied);
        work.fill(Qt::transparent);
        QPainter onWork(&work);
        if (m_background)
            m_background->draw(onWork, QPoint(0, 0));
        // The frame is copied at its own size, so its opaque pixels arrive unchanged; where it is
        // transparent the background shows through.
        m_strip.draw(onWork, QRect(QPoint(0, 0), frame),
                     QRect(QPoint(currentFrame() * frame.width(), 0), frame));
        onWork.end();
        painter.drawImage(pictureTarget(frame), work);
    }

    if (!m_drawText)
        return;
    const QString label = text();
    if (label.isEmpty())
        return;
    painter.setFont(m_font.value_or(font()));
    Qt::Alignment align = Qt::AlignLeft;
    if (m_alignment == AlignCenter)
        align = Qt::AlignHCenter;
    else if (m_alignment == AlignRight)
        align = Qt::AlignRight;
    const int flags = int(align | Qt::AlignTop | Qt::TextSingleLine);
    const QRect r = textRect();
    if (!m_shadowOffset.isNull()) {
        painter.setPen(m_colorShadow);
        painter.drawText(r.translated(m_shadowOffset), flags, label);
    }
    painter.setPen(currentTextColor());
    painter.drawText(r, flags, label);
}

bool CButtonEx::event(QEvent *event)
{
    // The shortcut named by an '&' in the text would click a logically disabled button.
    if (!m_enabled && event->type() == QEvent::Shortcut) {
        event->accept();
        return true;
    }
    return QAbstractButton::event(event);
}

void CButtonEx::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawItem(painter);
}

void CButtonEx::OnMouseHover()
{
    m_hovering = true;
    update();
    emit mouseHovered();
}

void CButtonEx::OnMouseLeave()
{
    m_hoverTimer.stop();
    m_tracking = false;
    m_hovering = false;
    update();
    emit mouseLeft();
}

void CButtonEx::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tracking) {
        m_tracking = true;
        m_hoverTimer.start();
    } else if (!m_hovering) {
        // The mouse has not rested yet: wait again from this move.
        m_hoverTimer.start();
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CButtonEx::leaveEvent(QEvent *event)
{
    if (m_tracking)
        OnMouseLeave();
    QAbstractButton::leaveEvent(event);
}

void CButtonEx::mousePressEvent(QMouseEvent *event)
{
    if (!m_enabled) {
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void CButtonEx::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_enabled) {
        event->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void CButtonEx::keyPressEvent(QKeyEvent *event)
{
    if (!m_enabled && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select)) {
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void CButtonEx::keyReleaseEvent(QKeyEvent *event)
{
    if (!m_enabled && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select)) {
        event->accept();
        return;
    }
    QAbstractButton::keyReleaseEvent(event);
}

} // namespace talvane::skinkit
