// PicReel's show folder: the control bar (a dark bar with light icons, laid over photographs) and
// a handful of sample photographs, drawn here so that every picture of the show is our own.
#include "tools/skin-art/icons.h"
#include "tools/skin-art/sets/sets.h"
#include "tools/skin-art/strips.h"

#include <QBuffer>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>

namespace talvane::skinart {

namespace {

// The bar and its buttons: each button's file, its top-left corner in the bar, its frame size.
struct BarButton
{
    const char *file;
    QPoint at;
    QSize frame;
    Icon icon;
};

constexpr QSize kBarSize(256, 33);
const BarButton kBarButtons[] = {
    {"ss_ctrl_setting.jpg", {4, 5}, {28, 24}, Icon::Settings},
    {"ss_ctrl_play.jpg", {38, 4}, {32, 26}, Icon::Play},
    {"ss_ctrl_pause.jpg", {75, 4}, {22, 26}, Icon::Pause},
    {"ss_ctrl_previous.jpg", {100, 4}, {24, 26}, Icon::Previous},
    {"ss_ctrl_next.jpg", {127, 4}, {24, 26}, Icon::Next},
    {"ss_ctrl_close.jpg", {174, 6}, {22, 22}, Icon::Close},
    {"ss_ctrl_about.jpg", {201, 2}, {28, 28}, Icon::Help},
};

QImage barBackground()
{
    QImage bar(kBarSize, QImage::Format_RGB32);
    QPainter p(&bar);
    QLinearGradient shade(0, 0, 0, kBarSize.height());
    shade.setColorAt(0, palette::barDark.lighter(135));
    shade.setColorAt(0.5, palette::barDark);
    shade.setColorAt(1, palette::barDark.darker(125));
    p.fillRect(bar.rect(), shade);
    p.setPen(palette::barDark.lighter(190));
    p.drawLine(0, 0, kBarSize.width() - 1, 0);
    p.setPen(palette::barDark.darker(170));
    p.drawLine(0, kBarSize.height() - 1, kBarSize.width() - 1, kBarSize.height() - 1);
    p.drawLine(kBarSize.width() - 1, 0, kBarSize.width() - 1, kBarSize.height() - 1);
    // Grooves between the groups: settings | play, pause, previous, next | close, about.
    for (const int x : {35, 162}) {
        p.setPen(palette::barDark.darker(160));
        p.drawLine(x, 6, x, kBarSize.height() - 7);
        p.setPen(palette::barDark.lighter(160));
        p.drawLine(x + 1, 6, x + 1, kBarSize.height() - 7);
    }
    return bar;
}

// A four-frame strip whose frames sit on the bar: each frame is the bar under the button with
// the button's face and icon over it, so the JPEG needs no transparency.
QImage barStrip(const QImage &bar, const BarButton &button)
{
    const QImage faces = buttonStrip(button.frame, button.icon, darkBarStyle());
    QImage strip(button.frame.width() * 4, button.frame.height(), QImage::Format_RGB32);
    QPainter p(&strip);
    for (int i = 0; i < 4; ++i)
        p.drawImage(QPoint(i * button.frame.width(), 0), bar, QRect(button.at, button.frame));
    p.drawImage(0, 0, faces);
    return strip;
}

// Photographic touches: a soft darkening towards the corners and a fine grain.
void finishPhoto(QImage &photo, quint32 seed)
{
    {
        QPainter p(&photo);
        QRadialGradient vignette(photo.rect().center(), photo.width() * 0.75);
        vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
        vignette.setColorAt(1, QColor(0, 0, 0, 90));
        p.fillRect(photo.rect(), vignette);
    }
    QRandomGenerator grain(seed);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int n = int(grain.bounded(9)) - 4;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                           qBound(0, qBlue(c) + n, 255));
        }
    }
}

// A photograph being drawn: the picture, an antialiased painter on it and the scene's own random
// numbers, so that every build draws the same picture.
struct PhotoCanvas
{
    PhotoCanvas(QSize size, quint32 seed) : photo(size, QImage::Format_RGB32), random(seed)
    {
        painter.begin(&photo);
        painter.setRenderHint(QPainter::Antialiasing);
    }
    QImage finish()
    {
        painter.end();
        finishPhoto(photo, random.generate());
        return photo;
    }
    QImage photo;
    QPainter painter;
    QRandomGenerator random;
};

// Short horizontal glints on water, in the pen the painter holds.
void waterStreaks(QPainter &p, QRandomGenerator &random, const QRectF &area, int count, qreal shortest)
{
    for (int i = 0; i < count; ++i) {
        const qreal y = area.top() + random.bounded(area.height());
        const qreal x = area.left() + random.bounded(area.width());
        p.drawLine(QPointF(x, y), QPointF(x + shortest + random.bounded(shortest * 3), y));
    }
}

QLinearGradient verticalGradient(qreal top, qreal bottom,
                                 std::initializer_list<std::pair<qreal, QColor>> stops)
{
    QLinearGradient g(0, top, 0, bottom);
    for (const auto &[at, colour] : stops)
        g.setColorAt(at, colour);
    return g;
}

void glow(QPainter &p, QPointF centre, qreal radius, QColor colour)
{
    QRadialGradient g(centre, radius);
    g.setColorAt(0, colour);
    colour.setAlpha(0);
    g.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

void cloud(QPainter &p, QPointF at, qreal size, QRandomGenerator &random, QColor colour)
{
    for (int i = 0; i < 9; ++i) {
        const QPointF puff =
            at + QPointF((random.bounded(2.0) - 1) * size * 1.6, (random.bounded(1.0) - 0.5) * size * 0.5);
        glow(p, puff, size * (0.5 + random.bounded(0.5)), colour);
    }
}

// A ridge of hills or mountains from x = 0 to width, its top at base - heights.
QPainterPath ridge(qreal width, qreal base, qreal bottom, const QList<QPointF> &peaks)
{
    QPainterPath path(QPointF(0, bottom));
    path.lineTo(0, base);
    for (const QPointF &peak : peaks)
        path.lineTo(peak.x() * width, base - peak.y());
    path.lineTo(width, base);
    path.lineTo(width, bottom);
    path.closeSubpath();
    return path;
}

QImage harbourAtDusk()
{
    const QSize size(1600, 1200);
    PhotoCanvas canvas(size, 11);
    QPainter &p = canvas.painter;
    QRandomGenerator &random = canvas.random;
    const qreal horizon = 700;
    p.fillRect(QRectF(0, 0, size.width(), horizon), verticalGradient(0, horizon,
                                                                     {{0, QColor(32, 40, 92)},
                                                                      {0.45, QColor(120, 70, 120)},
                                                                      {0.8, QColor(236, 128, 74)},
                                                                      {1, QColor(252, 196, 110)}}));
    for (int i = 0; i < 5; ++i)
        cloud(p, QPointF(150 + i * 320 + random.bounded(80), 140 + random.bounded(220.0)), 60, random,
              QColor(250, 170, 150, 70));
    glow(p, QPointF(980, horizon - 10), 260, QColor(255, 220, 150, 160));
    p.setBrush(QColor(255, 236, 190));
    p.drawEllipse(QPointF(980, horizon - 30), 46, 46);
    // Far hills, then the sea.
    p.setBrush(QColor(70, 48, 78));
    p.drawPath(ridge(size.width(), horizon, horizon + 1,
                     {{0.1, 40}, {0.28, 75}, {0.45, 30}, {0.62, 55}, {0.85, 20}}));
    p.fillRect(
        QRectF(0, horizon, size.width(), size.height() - horizon),
        verticalGradient(horizon, size.height(),
                         {{0, QColor(210, 120, 90)}, {0.15, QColor(90, 60, 100)}, {1, QColor(18, 22, 50)}}));
    // The sun's path on the water.
    for (int i = 0; i < 260; ++i) {
        const qreal y = horizon + 6 + random.bounded(size.height() - horizon - 10.0);
        const qreal spread = 30 + (y - horizon) * 0.45;
        const qreal x = 980 + (random.bounded(2.0) - 1) * spread;
        const qreal length = 10 + random.bounded(40.0) * (y - horizon) / 300;
        p.setPen(QPen(QColor(255, 210, 140, 60 + int(random.bounded(120))), 2 + (y - horizon) / 200));
        p.drawLine(QPointF(x - length, y), QPointF(x + length, y));
    }
    // The pier and boats in silhouette.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 16, 28));
    p.drawRect(QRectF(0, 860, 640, 26));
    for (int post = 0; post < 8; ++post)
        p.drawRect(QRectF(30 + post * 80, 880, 12, 120));
    const auto boat = [&](qreal x, qreal y, qreal s) {
        QPainterPath hull;
        hull.moveTo(x - 90 * s, y);
        hull.lineTo(x + 110 * s, y);
        hull.lineTo(x + 80 * s, y + 34 * s);
        hull.lineTo(x - 70 * s, y + 34 * s);
        hull.closeSubpath();
        p.drawPath(hull);
        p.drawRect(QRectF(x - 4 * s, y - 200 * s, 7 * s, 200 * s));
        QPainterPath sail;
        sail.moveTo(x + 5 * s, y - 190 * s);
        sail.lineTo(x + 95 * s, y - 12 * s);
        sail.lineTo(x + 5 * s, y - 12 * s);
        sail.closeSubpath();
        p.drawPath(sail);
    };
    boat(760, 880, 1.0);
    boat(1330, 760, 0.45);
    return canvas.finish();
}

QImage mountainLake()
{
    const QSize size(1600, 1200);
    PhotoCanvas canvas(size, 23);
    QPainter &p = canvas.painter;
    QRandomGenerator &random = canvas.random;
    const qreal shore = 690;
    p.fillRect(
        QRect(QPoint(0, 0), size),
        verticalGradient(
            0, shore, {{0, QColor(58, 112, 178)}, {0.7, QColor(150, 192, 230)}, {1, QColor(214, 230, 242)}}));
    for (int i = 0; i < 4; ++i)
        cloud(p, QPointF(200 + i * 380 + random.bounded(100), 120 + random.bounded(120.0)), 70, random,
              QColor(255, 255, 255, 120));
    const QList<QPointF> far = {{0.05, 180}, {0.2, 330}, {0.33, 250}, {0.5, 420},
                                {0.63, 300}, {0.8, 380}, {0.95, 200}};
    const QList<QPointF> near = {{0.0, 120}, {0.15, 200}, {0.3, 110}, {0.55, 160},
                                 {0.72, 90}, {0.9, 210},  {1.0, 130}};
    QImage mountains(size.width(), int(shore), QImage::Format_ARGB32_Premultiplied);
    mountains.fill(Qt::transparent);
    {
        QPainter m(&mountains);
        m.setRenderHint(QPainter::Antialiasing);
        m.setPen(Qt::NoPen);
        m.setBrush(
            verticalGradient(shore - 420, shore, {{0, QColor(120, 132, 160)}, {1, QColor(72, 88, 118)}}));
        m.drawPath(ridge(size.width(), shore, shore, far));
        // Snow on the high peaks.
        m.setBrush(QColor(244, 248, 252));
        for (const QPointF &peak : far) {
            if (peak.y() < 280)
                continue;
            const QPointF top(peak.x() * size.width(), shore - peak.y());
            QPainterPath cap;
            cap.moveTo(top);
            cap.lineTo(top + QPointF(70, 80));
            cap.lineTo(top + QPointF(30, 70));
            cap.lineTo(top + QPointF(0, 95));
            cap.lineTo(top + QPointF(-35, 68));
            cap.lineTo(top + QPointF(-75, 84));
            cap.closeSubpath();
            m.drawPath(cap);
        }
        m.setBrush(verticalGradient(shore - 210, shore, {{0, QColor(46, 82, 60)}, {1, QColor(28, 54, 40)}}));
        m.drawPath(ridge(size.width(), shore, shore, near));
    }
    p.drawImage(0, 0, mountains);
    // The lake mirrors the mountains, darker and bluer.
    p.fillRect(QRectF(0, shore, size.width(), size.height() - shore),
               verticalGradient(shore, size.height(), {{0, QColor(96, 138, 180)}, {1, QColor(30, 62, 100)}}));
    p.setOpacity(0.55);
    p.drawImage(QRectF(0, shore, size.width(), shore * 0.75), mountains.mirrored(false, true));
    p.setOpacity(1);
    p.setPen(QPen(QColor(220, 235, 250, 70), 2));
    waterStreaks(p, random, QRectF(0, shore + 10, size.width(), size.height() - shore - 20), 120, 20);
    // Pines along the near shore.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 26; ++i) {
        const bool left = i < 14;
        const qreal x = left ? random.bounded(420.0) : 1220 + random.bounded(380.0);
        const qreal base = shore + 40 + random.bounded(120.0);
        const qreal h = 160 + random.bounded(180.0);
        p.setBrush(QColor(16 + int(random.bounded(14)), 44 + int(random.bounded(20)), 30));
        for (int tier = 0; tier < 4; ++tier) {
            QPainterPath tree;
            const qreal top = base - h + tier * h * 0.2;
            const qreal half = h * (0.12 + tier * 0.06);
            tree.moveTo(x, top);
            tree.lineTo(x + half, top + h * 0.35);
            tree.lineTo(x - half, top + h * 0.35);
            tree.closeSubpath();
            p.drawPath(tree);
        }
    }
    return canvas.finish();
}

QImage meadow()
{
    const QSize size(1600, 1200);
    PhotoCanvas canvas(size, 37);
    QPainter &p = canvas.painter;
    QRandomGenerator &random = canvas.random;
    p.fillRect(QRect(QPoint(0, 0), size),
               verticalGradient(0, 600, {{0, QColor(70, 140, 214)}, {1, QColor(190, 222, 246)}}));
    for (int i = 0; i < 5; ++i)
        cloud(p, QPointF(120 + i * 330 + random.bounded(90), 110 + random.bounded(170.0)), 80, random,
              QColor(255, 255, 255, 150));
    p.setPen(Qt::NoPen);
    QPainterPath far(QPointF(0, 560));
    far.cubicTo(400, 470, 900, 620, 1600, 500);
    far.lineTo(1600, 1200);
    far.lineTo(0, 1200);
    p.setBrush(verticalGradient(480, 700, {{0, QColor(120, 170, 80)}, {1, QColor(80, 140, 60)}}));
    p.drawPath(far);
    QPainterPath near(QPointF(0, 700));
    near.cubicTo(500, 620, 1100, 760, 1600, 660);
    near.lineTo(1600, 1200);
    near.lineTo(0, 1200);
    p.setBrush(verticalGradient(640, 1200, {{0, QColor(96, 168, 64)}, {1, QColor(40, 100, 30)}}));
    p.drawPath(near);
    // A lone tree on the far hill.
    p.setBrush(QColor(74, 52, 36));
    p.drawRect(QRectF(1190, 420, 22, 120));
    for (int i = 0; i < 14; ++i)
        glow(p, QPointF(1200 + (random.bounded(2.0) - 1) * 90, 380 + (random.bounded(2.0) - 1) * 60), 70,
             QColor(40, 96, 40, 200));
    // Flowers, larger towards the front.
    const QColor petals[] = {QColor(230, 40, 50), QColor(250, 210, 40), QColor(250, 250, 245),
                             QColor(160, 80, 200), QColor(250, 140, 40)};
    for (int i = 0; i < 900; ++i) {
        const qreal y = 640 + std::pow(random.bounded(1.0), 0.7) * 560;
        const qreal x = random.bounded(qreal(size.width()));
        const qreal r = 2 + (y - 640) / 560 * 14;
        p.setBrush(petals[random.bounded(5)]);
        for (int k = 0; k < 5; ++k) {
            const qreal a = k * 2 * M_PI / 5;
            p.drawEllipse(QPointF(x + std::cos(a) * r * 0.7, y + std::sin(a) * r * 0.7), r * 0.55, r * 0.55);
        }
        p.setBrush(QColor(250, 220, 80));
        p.drawEllipse(QPointF(x, y), r * 0.35, r * 0.35);
    }
    return canvas.finish();
}

QImage cityAtNight()
{
    const QSize size(1600, 1200);
    PhotoCanvas canvas(size, 41);
    QPainter &p = canvas.painter;
    QRandomGenerator &random = canvas.random;
    const qreal river = 820;
    p.fillRect(QRect(QPoint(0, 0), size),
               verticalGradient(
                   0, river, {{0, QColor(8, 10, 34)}, {0.7, QColor(40, 30, 80)}, {1, QColor(110, 60, 90)}}));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 300; ++i) {
        p.setBrush(QColor(255, 255, 240, 80 + int(random.bounded(175))));
        const qreal r = 0.6 + random.bounded(1.4);
        p.drawEllipse(QPointF(random.bounded(1600.0), random.bounded(500.0)), r, r);
    }
    glow(p, QPointF(1280, 170), 120, QColor(230, 230, 210, 90));
    p.setBrush(QColor(246, 244, 226));
    p.drawEllipse(QPointF(1280, 170), 48, 48);
    // The skyline, its windows lit here and there.
    QImage skyline(size.width(), int(river), QImage::Format_ARGB32_Premultiplied);
    skyline.fill(Qt::transparent);
    {
        QPainter s(&skyline);
        qreal x = -20;
        while (x < size.width()) {
            const qreal w = 70 + random.bounded(110.0);
            const qreal h = 180 + random.bounded(420.0);
            const QRectF tower(x, river - h, w, h);
            s.fillRect(tower, QColor(16 + int(random.bounded(10)), 16 + int(random.bounded(10)),
                                     30 + int(random.bounded(14))));
            for (qreal wy = tower.top() + 14; wy < river - 20; wy += 22)
                for (qreal wx = tower.left() + 10; wx < tower.right() - 14; wx += 18)
                    if (random.bounded(100) < 38)
                        s.fillRect(QRectF(wx, wy, 9, 12),
                                   QColor(255, 214 - int(random.bounded(60)), 120, 230));
            x += w + random.bounded(12.0);
        }
    }
    p.drawImage(0, 0, skyline);
    p.fillRect(QRectF(0, river, size.width(), size.height() - river),
               verticalGradient(river, size.height(), {{0, QColor(30, 26, 60)}, {1, QColor(6, 8, 20)}}));
    p.setOpacity(0.35);
    p.drawImage(QRectF(0, river, size.width(), river * 0.5), skyline.mirrored(false, true));
    p.setOpacity(1);
    p.fillRect(QRectF(0, river - 6, size.width(), 8), QColor(24, 20, 30));
    return canvas.finish();
}

// Upright, as it is to be seen: a tall lighthouse on its rock with the sky above and the sea below.
QImage lighthouse()
{
    const QSize size(1200, 1600);
    PhotoCanvas canvas(size, 53);
    QPainter &p = canvas.painter;
    QRandomGenerator &random = canvas.random;
    const qreal sea = 1140;
    p.fillRect(QRect(QPoint(0, 0), size),
               verticalGradient(0, sea, {{0, QColor(40, 104, 184)}, {1, QColor(186, 214, 238)}}));
    for (int i = 0; i < 4; ++i)
        cloud(p, QPointF(150 + i * 300 + random.bounded(80), 160 + random.bounded(300.0)), 70, random,
              QColor(255, 255, 255, 140));
    p.fillRect(QRectF(0, sea, size.width(), size.height() - sea),
               verticalGradient(sea, size.height(), {{0, QColor(50, 110, 150)}, {1, QColor(14, 44, 74)}}));
    p.setPen(QPen(QColor(230, 240, 250, 90), 2));
    waterStreaks(p, random, QRectF(0, sea + 8, size.width(), size.height() - sea - 10), 90, 16);
    // The rock.
    p.setPen(Qt::NoPen);
    QPainterPath rock(QPointF(260, size.height()));
    rock.lineTo(300, 1290);
    rock.lineTo(420, 1210);
    rock.lineTo(560, 1180);
    rock.lineTo(760, 1200);
    rock.lineTo(880, 1280);
    rock.lineTo(960, size.height());
    rock.closeSubpath();
    p.setBrush(verticalGradient(1180, size.height(), {{0, QColor(96, 84, 72)}, {1, QColor(44, 36, 32)}}));
    p.drawPath(rock);
    // The tower, white with red bands, narrowing upwards.
    const qreal base = 1200, top = 420, cx = 600;
    QPainterPath tower;
    tower.moveTo(cx - 110, base);
    tower.lineTo(cx - 70, top);
    tower.lineTo(cx + 70, top);
    tower.lineTo(cx + 110, base);
    tower.closeSubpath();
    QLinearGradient light(cx - 110, 0, cx + 110, 0);
    light.setColorAt(0, QColor(200, 204, 210));
    light.setColorAt(0.35, QColor(250, 250, 248));
    light.setColorAt(1, QColor(170, 176, 186));
    p.setBrush(light);
    p.drawPath(tower);
    p.save();
    p.setClipPath(tower);
    for (int band = 0; band < 3; ++band)
        p.fillRect(QRectF(0, top + 120 + band * 240, size.width(), 90), QColor(196, 38, 40, 230));
    p.restore();
    // Gallery, lantern and roof.
    p.setBrush(QColor(40, 40, 46));
    p.drawRect(QRectF(cx - 95, top - 16, 190, 18));
    glow(p, QPointF(cx, top - 70), 180, QColor(255, 240, 170, 150));
    p.setBrush(QColor(255, 236, 150));
    p.drawRect(QRectF(cx - 55, top - 110, 110, 94));
    p.setBrush(QColor(36, 36, 42));
    for (int bar = 0; bar < 4; ++bar)
        p.drawRect(QRectF(cx - 55 + bar * 34, top - 110, 6, 94));
    QPainterPath roof;
    roof.moveTo(cx - 70, top - 110);
    roof.lineTo(cx, top - 190);
    roof.lineTo(cx + 70, top - 110);
    roof.closeSubpath();
    p.setBrush(QColor(170, 30, 34));
    p.drawPath(roof);
    // Gulls.
    p.setPen(QPen(QColor(40, 44, 56), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 5; ++i) {
        // Clear of the tower.
        const qreal side = i % 2 ? 760 + random.bounded(300.0) : 120 + random.bounded(300.0);
        const QPointF at(side, 180 + random.bounded(380.0));
        const qreal w = 18 + random.bounded(18.0);
        QPainterPath gull(at - QPointF(w, 0));
        gull.quadTo(at - QPointF(w / 2, w / 2), at);
        gull.quadTo(at + QPointF(w / 2, -w / 2), at + QPointF(w, 0));
        p.drawPath(gull);
    }
    return canvas.finish();
}

void fail(const QString &what)
{
    std::fprintf(stderr, "skin-art: %s\n", qPrintable(what));
    std::exit(1);
}

// An EXIF segment holding only the Orientation tag of IFD0, little-endian.
QByteArray exifOrientationSegment(quint16 orientation)
{
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    tiff += QByteArray("\x01\0", 2);                   // one entry
    tiff += QByteArray("\x12\x01\x03\0\x01\0\0\0", 8); // 0x0112, SHORT, count 1
    tiff += char(orientation & 0xff);
    tiff += char(orientation >> 8);
    tiff += QByteArray("\0\0", 2);
    tiff += QByteArray("\0\0\0\0", 4); // no next IFD
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(body.size()) + 2;
    return QByteArray("\xff\xe1", 2) + char(length >> 8) + char(length & 0xff) + body;
}

// Stores a picture the way a camera held upright does: the sensor's landscape pixels, with the
// Orientation tag saying "turn a quarter clockwise to view" (6).
void writeTurnedPhoto(const QImage &upright, const QString &path)
{
    const QImage stored = upright.transformed(QTransform().rotate(-90));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!stored.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPG", 90))
        fail(QStringLiteral("cannot encode %1").arg(path));
    // After the start of image and the JFIF segment.
    qsizetype at = 2;
    if (jpeg.size() > 6 && quint8(jpeg[2]) == 0xff && quint8(jpeg[3]) == 0xe0)
        at = 4 + (quint8(jpeg[4]) << 8 | quint8(jpeg[5]));
    jpeg.insert(at, exifOrientationSegment(6));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.flush())
        fail(QStringLiteral("cannot write %1").arg(path));
}

// The player's window icon: the suite's photo icon in PicReel's blue.
QImage windowIcon()
{
    constexpr int kSide = 64;
    QImage icon(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    drawIcon(p, QRectF(0, 0, kSide, kSide), Icon::Photo, QColor(11, 79, 149), 0.9, kSide / 16.0);
    p.end();
    return icon;
}

} // namespace

void writePicReelShow(const QString &outDir)
{
    const QImage bar = barBackground();
    writePicture(bar, outDir + QStringLiteral("/ss_ctrl_bg.jpg"));
    for (const BarButton &button : kBarButtons)
        writePicture(barStrip(bar, button), outDir + QLatin1Char('/') + QString::fromLatin1(button.file));
    writePicture(windowIcon(), outDir + QStringLiteral("/ss_ctrl_icon.png"));

    writePicture(harbourAtDusk(), outDir + QStringLiteral("/Harbour at dusk.jpg"));
    writePicture(mountainLake(), outDir + QStringLiteral("/Mountain lake.jpg"));
    writePicture(meadow(), outDir + QStringLiteral("/Meadow.jpg"));
    writePicture(cityAtNight(), outDir + QStringLiteral("/City at night.jpg"));
    writeTurnedPhoto(lighthouse(), outDir + QStringLiteral("/Lighthouse.JPG"));
}

} // namespace talvane::skinart
