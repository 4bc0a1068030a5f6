#include "skinkit/cprogressctrlex.h"

#include <QPainter>

namespace talvane::skinkit {

namespace {
const QColor kTrough(255, 255, 255);
const QColor kBorder(111, 111, 111);
} // namespace

CProgressCtrlEx::CProgressCtrlEx(QWidget *parent) : QProgressBar(parent) {}

CProgressCtrlEx::~CProgressCtrlEx() = default;

void CProgressCtrlEx::SetTextFormat(const QString &format, unsigned drawFlags)
{
    m_format = format;
    m_drawFlags = drawFlags;
    update();
}

void CProgressCtrlEx::setBarColor(const QColor &colour)
{
    m_barColor = colour;
    update();
}

QString CProgressCtrlEx::formatPosition(const QString &format, int position)
{
    // The format comes from the owner; it is expanded here rather than by printf, so that no other
    // conversion can read an argument that is not there.
    QString out;
    bool placed = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == QLatin1Char('%') && i + 1 < format.size()) {
            const QChar next = format[i + 1];
            if (next == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
            if (next == QLatin1Char('d') && !placed) {
                out += QString::number(position);
                placed = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

QString CProgressCtrlEx::text() const
{
    return formatPosition(m_format, qMax(value(), minimum()));
}

void CProgressCtrlEx::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect frame = rect();
    painter.fillRect(frame, kTrough);
    const QRect inside = frame.adjusted(1, 1, -1, -1);
    const qint64 span = qint64(maximum()) - minimum();
    const qint64 done = qint64(qBound(minimum(), value(), maximum())) - minimum();
    const int filled = span > 0 ? int(inside.width() * done / span) : 0;
    const QRect bar(inside.left(), inside.top(), filled, inside.height());
    painter.fillRect(bar, m_barColor);
    painter.setPen(kBorder);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));

    if (!isTextVisible())
        return;
    const QString label = text();
    const int flags = int(Qt::AlignCenter | Qt::TextSingleLine);
    // White over the bar, the bar's colour over the rest, so the text reads on both.
    painter.save();
    painter.setClipRect(bar);
    painter.setPen(Qt::white);
    painter.drawText(inside, flags, label);
    painter.restore();
    painter.setClipRegion(QRegion(inside).subtracted(QRegion(bar)));
    painter.setPen(m_barColor);
    painter.drawText(inside, flags, label);
}

} // namespace talvane::skinkit
