#include "skinkit/skintoggle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace talvane::skinkit::toggle {

int frameFor(bool checked, bool hovering, bool enabled)
{
    const int base = !enabled ? 4 : hovering ? 2 : 0;
    return base + (checked ? 1 : 0);
}

QSize frameSize(const CImage &strip)
{
    if (strip.isNull())
        return {0, 0};
    return {strip.width() / kFrames, strip.height()};
}

void draw(QPainter &painter, const QWidget &widget, const CImage &strip, int frame, const QString &text,
          const QFont &font, const QColor &colour)
{
    const QSize box = frameSize(strip);
    if (!box.isEmpty()) {
        const QRect target(QPoint(0, (widget.height() - box.height()) / 2), box);
        strip.draw(painter, target, QRect(QPoint(frame * box.width(), 0), box));
    }
    if (text.isEmpty())
        return;
    const int left = box.width() > 0 ? box.width() + kTextGap : 0;
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(left, 0, widget.width() - left, widget.height()),
                     int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), text);
}

QSize sizeHint(const CImage &strip, const QString &text, const QFont &font)
{
    const QSize box = frameSize(strip);
    const QFontMetrics metrics(font);
    const int textWidth =
        text.isEmpty() ? 0 : metrics.horizontalAdvance(text) + (box.width() > 0 ? kTextGap : 0);
    return {box.width() + textWidth, qMax(box.height(), metrics.height())};
}

} // namespace talvane::skinkit::toggle
