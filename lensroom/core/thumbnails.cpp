#include "lensroom/core/thumbnails.h"

#include "skinkit/thumbnail.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>

namespace talvane::lensroom {

namespace {

const QColor kAccent(11, 79, 149);

} // namespace

QImage thumbnailOf(const QString &path, int side)
{
    const MediaKind kind = mediaKindOf(path);
    if (kind != MediaKind::Picture && kind != MediaKind::Animation)
        return {};
    return skinkit::readThumbnail(path, side);
}

QImage thumbnailOf(QIODevice &device, int side)
{
    return skinkit::readThumbnail(device, side);
}

QImage kindIcon(MediaKind kind, int side)
{
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 48.0, side / 48.0);
    p.setPen(QPen(kAccent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case MediaKind::Sound:
        p.drawLine(QPointF(20, 34), QPointF(20, 12));
        p.drawLine(QPointF(34, 30), QPointF(34, 9));
        p.drawLine(QPointF(20, 12), QPointF(34, 9));
        p.setBrush(kAccent);
        p.drawEllipse(QPointF(16, 34), 4.5, 3.5);
        p.drawEllipse(QPointF(30, 30), 4.5, 3.5);
        break;
    case MediaKind::Animation:
    case MediaKind::Picture:
        p.drawRoundedRect(QRectF(8, 11, 32, 26), 3, 3);
        for (int x = 12; x <= 36; x += 6) {
            p.drawPoint(QPointF(x, 14));
            p.drawPoint(QPointF(x, 34));
        }
        p.drawLine(QPointF(8, 17), QPointF(40, 17));
        p.drawLine(QPointF(8, 31), QPointF(40, 31));
        break;
    case MediaKind::Other: {
        QPainterPath page;
        page.moveTo(13, 7);
        page.lineTo(29, 7);
        page.lineTo(36, 14);
        page.lineTo(36, 41);
        page.lineTo(13, 41);
        page.closeSubpath();
        p.drawPath(page);
        p.drawPolyline(QPolygonF({QPointF(29, 7), QPointF(29, 14), QPointF(36, 14)}));
        p.drawLine(QPointF(18, 22), QPointF(31, 22));
        p.drawLine(QPointF(18, 28), QPointF(31, 28));
        p.drawLine(QPointF(18, 34), QPointF(27, 34));
        break;
    }
    }
    return icon;
}

QImage tileFor(const QImage &thumbnail, MediaKind kind, int side)
{
    QImage tile(side, side, QImage::Format_ARGB32_Premultiplied);
    tile.fill(QColor(255, 255, 255));
    QPainter p(&tile);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!thumbnail.isNull()) {
        const QImage fitted =
            thumbnail.width() > side - 6 || thumbnail.height() > side - 6
                ? thumbnail.scaled(side - 6, side - 6, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : thumbnail;
        p.drawImage(QPoint((side - fitted.width()) / 2, (side - fitted.height()) / 2), fitted);
    } else {
        const int iconSide = side * 2 / 3;
        p.drawImage(QPoint((side - iconSide) / 2, (side - iconSide) / 2), kindIcon(kind, iconSide));
    }
    p.setPen(QColor(180, 194, 214));
    p.setBrush(Qt::NoBrush);
    p.drawRect(tile.rect().adjusted(0, 0, -1, -1));
    return tile;
}

} // namespace talvane::lensroom
