#include "cradioex.h"

#include "skinfont.h"
#include "skintoggle.h"

#include <QPainter>

namespace talvane::skinkit {

CRadioEx::CRadioEx(QWidget *parent) : QRadioButton(parent)
{
    setAttribute(Qt::WA_Hover);
}

CRadioEx::CRadioEx(const QString &text, QWidget *parent) : QRadioButton(text, parent)
{
    setAttribute(Qt::WA_Hover);
}

CRadioEx::~CRadioEx() = default;

int CRadioEx::LoadBitmap(const QString &path)
{
    const bool loaded = m_strip.load(path, m_loader);
    updateGeometry();
    update();
    return loaded ? 1 : 0;
}

void CRadioEx::setStrip(const CImage &strip)
{
    m_strip = strip;
    updateGeometry();
    update();
}

void CRadioEx::SetTextFont(const char *faceName, int size, int style, int quality)
{
    m_font = skinFont(faceName, size, style, quality);
    updateGeometry();
    update();
}

void CRadioEx::setTextColors(const QColor &normal, const QColor &disabled)
{
    m_textColor = normal;
    m_disabledColor = disabled;
    update();
}

int CRadioEx::currentFrame() const
{
    return toggle::frameFor(isChecked(), underMouse(), isEnabled());
}

QSize CRadioEx::sizeHint() const
{
    return toggle::sizeHint(m_strip, text(), m_font.value_or(font()));
}

void CRadioEx::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    toggle::draw(painter, *this, m_strip, currentFrame(), text(), m_font.value_or(font()),
                 isEnabled() ? m_textColor : m_disabledColor);
}

bool CRadioEx::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

} // namespace talvane::skinkit
