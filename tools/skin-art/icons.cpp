#include "tools/skin-art/icons.h"

#include <QPainter>

namespace talvane::skinart {

const IconName kIcons[] = {
    {Icon::Handset, "handset"},
    {Icon::Message, "message"},
    {Icon::Contacts, "contacts"},
    {Icon::Calendar, "calendar"},
    {Icon::Photo, "photo"},
    {Icon::RingTone, "ring-tone"},
    {Icon::Animation, "animation"},
    {Icon::JavaApp, "java-app"},
    {Icon::Backup, "backup"},
    {Icon::Restore, "restore"},
    {Icon::Frame, "frame"},
    {Icon::Help, "help"},
    {Icon::Minimise, "minimise"},
    {Icon::Close, "close"},
    {Icon::New, "new"},
    {Icon::Save, "save"},
    {Icon::Delete, "delete"},
    {Icon::Refresh, "refresh"},
    {Icon::Pc, "pc"},
    {Icon::SimCard, "sim-card"},
    {Icon::Edit, "edit"},
    {Icon::View, "view"},
    {Icon::SelectAll, "select-all"},
    {Icon::Play, "play"},
    {Icon::Pause, "pause"},
    {Icon::Next, "next"},
    {Icon::Previous, "previous"},
    {Icon::Settings, "settings"},
    {Icon::Extract, "extract"},
    {Icon::Folder, "folder"},
    {Icon::Inbox, "inbox"},
    {Icon::Outbox, "outbox"},
    {Icon::Draft, "draft"},
    {Icon::Open, "open"},
    {Icon::Tick, "tick"},
};
const int kIconCount = int(sizeof kIcons / sizeof kIcons[0]);

namespace {

void rounded(QPainterPath &p, qreal x, qreal y, qreal w, qreal h, qreal r)
{
    p.addRoundedRect(QRectF(x, y, w, h), r, r);
}

void line(QPainterPath &p, qreal x1, qreal y1, qreal x2, qreal y2)
{
    p.moveTo(x1, y1);
    p.lineTo(x2, y2);
}

// An arrow from (x1,y1) to (x2,y2) with a two-stroke head.
void arrow(QPainterPath &p, qreal x1, qreal y1, qreal x2, qreal y2, qreal head = 3.5)
{
    line(p, x1, y1, x2, y2);
    const QLineF shaft(QPointF(x2, y2), QPointF(x1, y1));
    for (const qreal turn : {35.0, -35.0}) {
        QLineF wing = shaft;
        wing.setLength(head * 1.4);
        wing.setAngle(shaft.angle() + turn);
        line(p, wing.x1(), wing.y1(), wing.x2(), wing.y2());
    }
}

void folderShape(QPainterPath &p)
{
    p.moveTo(3, 7);
    p.lineTo(3, 19);
    p.lineTo(21, 19);
    p.lineTo(21, 9);
    p.lineTo(11, 9);
    p.lineTo(9, 6);
    p.lineTo(4, 6);
    p.closeSubpath();
}

void tray(QPainterPath &p)
{
    p.moveTo(3, 13);
    p.lineTo(3, 20);
    p.lineTo(21, 20);
    p.lineTo(21, 13);
    p.moveTo(3, 13);
    p.lineTo(8, 13);
    p.lineTo(9.5, 16);
    p.lineTo(14.5, 16);
    p.lineTo(16, 13);
    p.lineTo(21, 13);
}

void person(QPainterPath &p, qreal cx, qreal top, qreal size)
{
    p.addEllipse(QPointF(cx, top + size * 0.3), size * 0.3, size * 0.3);
    p.moveTo(cx - size * 0.55, top + size * 1.25);
    p.cubicTo(cx - size * 0.55, top + size * 0.7, cx + size * 0.55, top + size * 0.7, cx + size * 0.55,
              top + size * 1.25);
}

void note(QPainterPath &p, qreal x, qreal y)
{
    p.addEllipse(QPointF(x, y), 2.2, 1.8);
    line(p, x + 2.2, y, x + 2.2, y - 10);
}

} // namespace

QPainterPath iconPath(Icon icon)
{
    QPainterPath p;
    switch (icon) {
    case Icon::Handset:
        rounded(p, 7, 2, 10, 20, 2);
        line(p, 9.5, 5, 14.5, 5);
        rounded(p, 9, 7, 6, 7, 0.5);
        p.addEllipse(QPointF(12, 18.5), 1, 1);
        break;
    case Icon::Message:
        p.moveTo(4, 5);
        p.lineTo(20, 5);
        p.quadTo(21, 5, 21, 6);
        p.lineTo(21, 15);
        p.quadTo(21, 16, 20, 16);
        p.lineTo(11, 16);
        p.lineTo(7, 20);
        p.lineTo(7, 16);
        p.lineTo(4, 16);
        p.quadTo(3, 16, 3, 15);
        p.lineTo(3, 6);
        p.quadTo(3, 5, 4, 5);
        line(p, 7, 9, 17, 9);
        line(p, 7, 12, 14, 12);
        break;
    case Icon::Contacts:
        rounded(p, 4, 3, 16, 18, 2);
        person(p, 12, 6, 8);
        line(p, 2.5, 7, 5.5, 7);
        line(p, 2.5, 12, 5.5, 12);
        line(p, 2.5, 17, 5.5, 17);
        break;
    case Icon::Calendar:
        rounded(p, 3, 5, 18, 16, 2);
        line(p, 3, 10, 21, 10);
        line(p, 8, 3, 8, 7);
        line(p, 16, 3, 16, 7);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                p.addRect(QRectF(6.5 + col * 4.5, 13 + row * 4, 1.5, 1.5));
        break;
    case Icon::Photo:
        rounded(p, 3, 5, 18, 14, 2);
        p.addEllipse(QPointF(8, 9.5), 1.8, 1.8);
        p.moveTo(4, 17);
        p.lineTo(9, 12.5);
        p.lineTo(12, 15);
        p.lineTo(15.5, 11);
        p.lineTo(20, 16);
        break;
    case Icon::RingTone:
        note(p, 7, 18);
        note(p, 16, 16);
        line(p, 9.2, 8, 18.2, 6);
        line(p, 9.2, 11, 18.2, 9);
        break;
    case Icon::Animation:
        rounded(p, 3, 4, 18, 16, 2);
        line(p, 7, 4, 7, 20);
        line(p, 17, 4, 17, 20);
        for (int i = 0; i < 3; ++i) {
            line(p, 3, 8 + i * 4, 7, 8 + i * 4);
            line(p, 17, 8 + i * 4, 21, 8 + i * 4);
        }
        p.moveTo(10.5, 9);
        p.lineTo(14.5, 12);
        p.lineTo(10.5, 15);
        p.closeSubpath();
        break;
    case Icon::JavaApp:
        // A cup with steam: an application to install.
        p.moveTo(5, 11);
        p.lineTo(17, 11);
        p.lineTo(16, 18);
        p.quadTo(15.7, 20, 13.5, 20);
        p.lineTo(8.5, 20);
        p.quadTo(6.3, 20, 6, 18);
        p.closeSubpath();
        p.moveTo(17, 12.5);
        p.cubicTo(21, 12.5, 21, 17, 16.3, 16.5);
        p.moveTo(9, 8);
        p.cubicTo(8, 6.5, 10, 5.5, 9, 3.5);
        p.moveTo(13, 8);
        p.cubicTo(12, 6.5, 14, 5.5, 13, 3.5);
        break;
    case Icon::Backup:
    case Icon::Restore:
        // An archive box: lid, body and handle, with the arrow going in or coming out.
        rounded(p, 3, 9, 18, 4, 1);
        p.moveTo(4.5, 13);
        p.lineTo(4.5, 21);
        p.lineTo(19.5, 21);
        p.lineTo(19.5, 13);
        line(p, 10, 16.5, 14, 16.5);
        if (icon == Icon::Backup)
            arrow(p, 12, 1.5, 12, 7, 2.5);
        else
            arrow(p, 12, 7, 12, 1.5, 2.5);
        break;
    case Icon::Frame:
        rounded(p, 3, 3, 18, 18, 1);
        rounded(p, 7, 7, 10, 10, 0.5);
        line(p, 3, 3, 7, 7);
        line(p, 21, 3, 17, 7);
        line(p, 3, 21, 7, 17);
        line(p, 21, 21, 17, 17);
        break;
    case Icon::Help:
        p.addEllipse(QPointF(12, 12), 9, 9);
        p.moveTo(9.2, 9.5);
        p.cubicTo(9.2, 6, 14.8, 6, 14.8, 9.5);
        p.cubicTo(14.8, 11.5, 12, 11.8, 12, 14);
        p.addEllipse(QPointF(12, 17.2), 0.6, 0.6);
        break;
    case Icon::Minimise:
        line(p, 6, 17, 18, 17);
        break;
    case Icon::Close:
        line(p, 6, 6, 18, 18);
        line(p, 18, 6, 6, 18);
        break;
    case Icon::New:
        p.moveTo(6, 3);
        p.lineTo(14, 3);
        p.lineTo(18, 7);
        p.lineTo(18, 21);
        p.lineTo(6, 21);
        p.closeSubpath();
        p.moveTo(14, 3);
        p.lineTo(14, 7);
        p.lineTo(18, 7);
        line(p, 12, 10.5, 12, 17.5);
        line(p, 8.5, 14, 15.5, 14);
        break;
    case Icon::Save:
        p.moveTo(4, 4);
        p.lineTo(17, 4);
        p.lineTo(20, 7);
        p.lineTo(20, 20);
        p.lineTo(4, 20);
        p.closeSubpath();
        rounded(p, 8, 4, 8, 5, 0.5);
        rounded(p, 7, 13, 10, 7, 0.5);
        break;
    case Icon::Delete:
        line(p, 4, 6, 20, 6);
        p.moveTo(9, 6);
        p.lineTo(9.5, 3.5);
        p.lineTo(14.5, 3.5);
        p.lineTo(15, 6);
        p.moveTo(6, 6);
        p.lineTo(7, 20.5);
        p.lineTo(17, 20.5);
        p.lineTo(18, 6);
        line(p, 10, 10, 10, 17);
        line(p, 14, 10, 14, 17);
        break;
    case Icon::Refresh: {
        // Three quarters of a turn, clockwise, with its head at the open end.
        const QRectF ring(4, 4, 16, 16);
        p.arcMoveTo(ring, 30);
        p.arcTo(ring, 30, -300);
        line(p, 12.5, 4, 9, 1);
        line(p, 12.5, 4, 9, 7);
        break;
    }
    case Icon::Pc:
        rounded(p, 3, 4, 18, 12, 1.5);
        line(p, 12, 16, 12, 19);
        line(p, 7, 20, 17, 20);
        break;
    case Icon::SimCard:
        p.moveTo(6, 3);
        p.lineTo(14, 3);
        p.lineTo(18, 7);
        p.lineTo(18, 21);
        p.lineTo(6, 21);
        p.closeSubpath();
        rounded(p, 8.5, 10, 7, 8, 1);
        line(p, 12, 10, 12, 18);
        line(p, 8.5, 14, 15.5, 14);
        break;
    case Icon::Edit:
        p.moveTo(15, 4);
        p.lineTo(20, 9);
        p.lineTo(9, 20);
        p.lineTo(4, 20);
        p.lineTo(4, 15);
        p.closeSubpath();
        line(p, 12.5, 6.5, 17.5, 11.5);
        break;
    case Icon::View:
        p.moveTo(2, 12);
        p.quadTo(12, 2, 22, 12);
        p.quadTo(12, 22, 2, 12);
        p.addEllipse(QPointF(12, 12), 3, 3);
        break;
    case Icon::SelectAll:
        rounded(p, 3, 3, 18, 18, 2);
        p.moveTo(7, 12);
        p.lineTo(10.5, 15.5);
        p.lineTo(17, 8.5);
        break;
    case Icon::Play:
        p.moveTo(8, 5);
        p.lineTo(19, 12);
        p.lineTo(8, 19);
        p.closeSubpath();
        break;
    case Icon::Pause:
        rounded(p, 7, 5, 3, 14, 0.5);
        rounded(p, 14, 5, 3, 14, 0.5);
        break;
    case Icon::Next:
        p.moveTo(5, 6);
        p.lineTo(14, 12);
        p.lineTo(5, 18);
        p.closeSubpath();
        line(p, 18, 6, 18, 18);
        break;
    case Icon::Previous:
        p.moveTo(19, 6);
        p.lineTo(10, 12);
        p.lineTo(19, 18);
        p.closeSubpath();
        line(p, 6, 6, 6, 18);
        break;
    case Icon::Settings:
        for (int i = 0; i < 3; ++i) {
            const qreal y = 6 + i * 6;
            const qreal knob = i == 1 ? 15 : i == 0 ? 8 : 11;
            line(p, 3, y, knob - 2, y);
            line(p, knob + 2, y, 21, y);
            p.addEllipse(QPointF(knob, y), 2, 2);
        }
        break;
    case Icon::Extract:
        folderShape(p);
        arrow(p, 12, 10.5, 12, 17, 2.5);
        break;
    case Icon::Folder:
        folderShape(p);
        break;
    case Icon::Inbox:
        tray(p);
        arrow(p, 12, 3, 12, 10.5, 3);
        break;
    case Icon::Outbox:
        tray(p);
        arrow(p, 12, 10.5, 12, 3, 3);
        break;
    case Icon::Draft:
        p.moveTo(6, 3);
        p.lineTo(18, 3);
        p.lineTo(18, 12);
        p.moveTo(6, 3);
        p.lineTo(6, 21);
        p.lineTo(11, 21);
        line(p, 9, 7, 15, 7);
        line(p, 9, 10.5, 15, 10.5);
        p.moveTo(18, 12.5);
        p.lineTo(21, 15.5);
        p.lineTo(15, 21.5);
        p.lineTo(12, 21.5);
        p.lineTo(12, 18.5);
        p.closeSubpath();
        break;
    case Icon::Open:
        p.moveTo(3, 19);
        p.lineTo(3, 6);
        p.lineTo(9, 6);
        p.lineTo(11, 8.5);
        p.lineTo(18, 8.5);
        p.lineTo(18, 11);
        p.moveTo(3, 19);
        p.lineTo(6.5, 11);
        p.lineTo(21.5, 11);
        p.lineTo(18, 19);
        p.closeSubpath();
        break;
    case Icon::Tick:
        p.moveTo(5, 12.5);
        p.lineTo(10, 17.5);
        p.lineTo(19.5, 7);
        break;
    }
    return p;
}

void drawIcon(QPainter &p, const QRectF &box, Icon icon, const QColor &ink, qreal fill, qreal stroke)
{
    const qreal scale = qMin(box.width(), box.height()) * fill / 24.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.center());
    p.scale(scale, scale);
    p.translate(-12, -12);
    p.setPen(QPen(ink, stroke / scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Play-like icons read best solid; everything else is a line drawing.
    const bool solid =
        icon == Icon::Play || icon == Icon::Pause || icon == Icon::Next || icon == Icon::Previous;
    p.setBrush(solid ? QBrush(ink) : QBrush(Qt::NoBrush));
    p.drawPath(iconPath(icon));
    p.restore();
}

} // namespace talvane::skinart
