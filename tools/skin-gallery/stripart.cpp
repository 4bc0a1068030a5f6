#include "stripart.h"

#include <QLinearGradient>
#include <QPainter>

namespace talvane::gallery {

namespace {

enum class Look
{
    Normal,
    Pressed,
    Hover,
    Disabled
};

QColor desaturated(const QColor &colour)
{
    // Grey of the same lightness, pulled halfway towards the surface for half the contrast.
    const int grey = qGray(colour.rgb());
    const QColor flat(grey, grey, grey);
    return QColor((flat.red() + palette::surface.red()) / 2, (flat.green() + palette::surface.green()) / 2,
                  (flat.blue() + palette::surface.blue()) / 2);
}

QColor forLook(const QColor &colour, Look look)
{
    switch (look) {
    case Look::Pressed:
        return colour.darker(112);
    case Look::Hover:
        return colour.lighter(106);
    case Look::Disabled:
        return desaturated(colour);
    case Look::Normal:
        break;
    }
    return colour;
}

void drawFace(QPainter &p, const QRectF &box, Look look, qreal radius)
{
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, forLook(palette::surface.lighter(104), look));
    gradient.setColorAt(1, forLook(palette::surface.darker(106), look));
    const QColor border = look == Look::Hover      ? palette::accentLight
                          : look == Look::Disabled ? desaturated(palette::secondary)
                                                   : palette::surface.darker(150);
    p.setPen(QPen(border, 1));
    p.setBrush(gradient);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    if (look == Look::Pressed) {
        // Inner shadow along the top and left edges.
        p.setPen(QPen(QColor(0, 0, 0, 60), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(1.5, 1.5, -1, -1), radius - 1, radius - 1);
    }
}

void drawIcon(QPainter &p, const QRectF &box, const QPainterPath &icon, const QColor &colour)
{
    if (icon.isEmpty())
        return;
    const qreal scale = qMin(box.width(), box.height()) * 0.6 / 24.0;
    p.save();
    p.translate(box.center());
    p.scale(scale, scale);
    p.translate(-12, -12);
    p.setPen(QPen(colour, 2.0 / scale * 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(icon);
    p.restore();
}

} // namespace

QImage buttonStrip(const QSize &frame, const QPainterPath &icon)
{
    QImage strip(frame.width() * 4, frame.height(), QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    const Look looks[4] = {Look::Normal, Look::Pressed, Look::Hover, Look::Disabled};
    for (int i = 0; i < 4; ++i) {
        const QRectF box(i * frame.width(), 0, frame.width(), frame.height());
        drawFace(p, box, looks[i], 4);
        const QColor ink = looks[i] == Look::Disabled ? desaturated(palette::accent) : palette::accent;
        drawIcon(p, looks[i] == Look::Pressed ? box.translated(1, 1) : box, icon, ink);
    }
    return strip;
}

QImage toggleStrip(int side, bool round)
{
    QImage strip(side * 6, side, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 6; ++i) {
        const bool checked = i % 2 == 1;
        const Look look = i >= 4 ? Look::Disabled : i >= 2 ? Look::Hover : Look::Normal;
        const QRectF box(i * side, 0, side, side);
        drawFace(p, box.adjusted(1, 1, -1, -1), look, round ? side / 2.0 - 1 : 3);
        if (!checked)
            continue;
        const QColor ink = look == Look::Disabled ? desaturated(palette::accent) : palette::accent;
        if (round) {
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawEllipse(box.center(), side / 5.0, side / 5.0);
        } else {
            QPainterPath tick;
            tick.moveTo(5, 12);
            tick.lineTo(10, 17);
            tick.lineTo(19, 7);
            drawIcon(p, box.adjusted(-side * 0.2, -side * 0.2, side * 0.2, side * 0.2), tick, ink);
        }
    }
    return strip;
}

QPainterPath playIcon()
{
    QPainterPath path;
    path.moveTo(8, 5);
    path.lineTo(19, 12);
    path.lineTo(8, 19);
    path.closeSubpath();
    return path;
}

QPainterPath closeIcon()
{
    QPainterPath path;
    path.moveTo(6, 6);
    path.lineTo(18, 18);
    path.moveTo(18, 6);
    path.lineTo(6, 18);
    return path;
}

} // namespace talvane::gallery
