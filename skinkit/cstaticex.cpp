#include "skinkit/cstaticex.h"

#include "skinkit/skinfont.h"

#include <QPainter>

namespace talvane::skinkit {

CStaticEx::CStaticEx(QWidget *parent) : QLabel(parent)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    // The text is drawn as written; markup in it must not be laid out (nor the files it names read).
    setTextFormat(Qt::PlainText);
}

CStaticEx::~CStaticEx() = default;

void CStaticEx::SetTextColor(const QColor *normal, const QColor *second)
{
    if (normal)
        m_normal = *normal;
    if (second)
        m_second = *second;
    update();
}

void CStaticEx::SetTextFont(const char *faceName, int size, int style, int quality)
{
    m_font = skinFont(faceName, size, style, quality);
    update();
}

void CStaticEx::SetBrushColor(const QColor &colour)
{
    SetBrush(QBrush(colour));
}

void CStaticEx::SetBrush(const QBrush &brush)
{
    m_brush = brush;
    update();
}

void CStaticEx::SetWindowText(const QString &text)
{
    setText(text);
}

int CStaticEx::LoadBitmap(const QString &path)
{
    const bool loaded = m_picture.load(path, m_loader);
    update();
    return loaded ? 1 : 0;
}

void CStaticEx::clearBackground()
{
    m_brush.reset();
    m_picture.destroy();
    update();
}

void CStaticEx::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull())
        m_picture.draw(painter, rect());
    else if (m_brush)
        painter.fillRect(rect(), *m_brush);
    const QString label = text();
    if (label.isEmpty())
        return;
    painter.setFont(m_font.value_or(font()));
    painter.setPen(!isEnabled() && m_second ? *m_second : m_normal);
    int flags = int(alignment());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    else
        flags |= Qt::TextSingleLine;
    painter.drawText(contentsRect(), flags, label);
}

} // namespace talvane::skinkit
