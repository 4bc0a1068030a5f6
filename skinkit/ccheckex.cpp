#include "ccheckex.h"

#include "skinfont.h"
#include "skintoggle.h"

#include <QPainter>

namespace talvane::skinkit {

CCheckEx::CCheckEx(QWidget *parent) : QCheckBox(parent)
{
    setAttribute(Qt::WA_Hover);
}

CCheckEx::CCheckEx(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    setAttribute(Qt::WA_Hover);
}

CCheckEx::~CCheckEx() = default;

int CCheckEx::LoadBitmap(const QString &path)
{
    const bool loaded = m_strip.load(path, m_loader);
    updateGeometry();
    update();
    return loaded ? 1 : 0;
}

void CCheckEx::setStrip(const CImage &strip)
{
    m_strip = strip;
    updateGeometry();
    update();
}

void CCheckEx::SetTextFont(const char *faceName, int size, int style, int quality)
{
    m_font = skinFont(faceName, size, style, quality);
    updateGeometry();
    update();
}

void CCheckEx::setTextColors(const QColor &normal, const QColor &disabled)
{
    m_textColor = normal;
    m_disabledColor = disabled;
    update();
}

int CCheckEx::currentFrame() const
{
    return toggle::frameFor(isChecked(), underMouse(), isEnabled());
}

QSize CCheckEx::sizeHint() const
{
    return toggle::sizeHint(m_strip, text(), m_font.value_or(font()));
}

void CCheckEx::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    toggle::draw(painter, *this, m_strip, currentFrame(), text(), m_font.value_or(font()),
                 isEnabled() ? m_textColor : m_disabledColor);
}

bool CCheckEx::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

} // namespace talvane::skinkit
