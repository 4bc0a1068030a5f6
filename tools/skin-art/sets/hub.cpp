// The hub's pictures: the task panel and system bar, their button strips, the popup menus' icons, the
// task wizard and the window icon; and the sample photos and frames the suite ships in My Favorite.
#include "tools/skin-art/sets/sets.h"
#include "tools/skin-art/strips.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace talvane::skinart {

namespace {

const QString kSkin = QStringLiteral("/skin/default/");

// The colours of the hub beside the shared palette: the system bar's two blues and the light
// top of the task panel.
const QColor kBarTop(18, 92, 168);
const QColor kBarBottom(8, 62, 120);
const QColor kPanelTop(240, 244, 250);
const QColor kCard(246, 248, 252);

QImage canvas(int w, int h, const QColor &fill = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

QColor alpha(QColor c, int a)
{
    c.setAlpha(a);
    return c;
}

// A task button: a card with the task's icon in a soft disc, in the four looks.
QImage taskStrip(Icon icon, const QSize &frame)
{
    StripStyle style;
    style.face = kCard;
    QImage strip = canvas(frame.width() * 4, frame.height());
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        const Look look = kStripLooks[i];
        const QRectF box(i * frame.width(), 0, frame.width(), frame.height());
        drawFace(p, box.adjusted(1, 1, -1, -2), look, style);
        const QRectF disc = QRectF(0, 0, 64, 64)
                                .translated(box.center() - QPointF(32, 32))
                                .translated(look == Look::Pressed ? QPointF(1, 1) : QPointF(0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(look == Look::Disabled ? alpha(palette::disabled, 28)
                                          : alpha(palette::accentLight, look == Look::Hover ? 46 : 30));
        p.drawEllipse(disc);
        drawIcon(p, disc, icon, forLook(palette::accent, look, style), 0.66, 2.4);
    }
    return strip;
}

// A button of the system bar: a small face one shade lighter than the bar, with a white icon.
QImage barStrip(Icon icon)
{
    StripStyle style;
    style.face = kBarTop.lighter(112);
    style.ink = QColor(255, 255, 255);
    style.iconFill = 0.82; // the bar is small: the help ring needs room for its mark
    return buttonStrip(QSize(24, 20), icon, style);
}

void taskPanelBackground(const QString &out)
{
    QImage image = canvas(800, 542);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 0, 0, 542);
    body.setColorAt(0, kPanelTop);
    body.setColorAt(1, palette::window);
    p.fillRect(image.rect(), body);

    // The header: a light band with soft circles on the right, under a thin accent rule.
    QLinearGradient header(0, 0, 0, 100);
    header.setColorAt(0, QColor(255, 255, 255));
    header.setColorAt(1, QColor(233, 239, 247));
    p.fillRect(QRect(0, 0, 800, 100), header);
    p.setPen(Qt::NoPen);
    for (const auto &[centre, radius] :
         {std::pair{QPointF(700, -30), 150.0}, std::pair{QPointF(790, 70), 90.0},
          std::pair{QPointF(560, 110), 70.0}}) {
        QRadialGradient glow(centre, radius);
        glow.setColorAt(0, alpha(palette::accentLight, 34));
        glow.setColorAt(1, alpha(palette::accentLight, 0));
        p.setBrush(glow);
        p.drawEllipse(centre, radius, radius);
    }
    p.fillRect(QRect(0, 100, 800, 2), alpha(palette::accent, 150));
    QLinearGradient shade(0, 102, 0, 110);
    shade.setColorAt(0, QColor(0, 0, 0, 28));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRect(0, 102, 800, 8), shade);

    // The message line's plate.
    p.setBrush(alpha(QColor(255, 255, 255), 150));
    p.setPen(QPen(alpha(palette::accentLight, 70), 1));
    p.drawRoundedRect(QRectF(40.5, 428.5, 719, 38), 8, 8);

    // The footer that holds the model selector, with the maker's mark on the left.
    QLinearGradient footer(0, 486, 0, 542);
    footer.setColorAt(0, QColor(200, 212, 228));
    footer.setColorAt(1, QColor(188, 202, 221));
    p.fillRect(QRect(0, 486, 800, 56), footer);
    p.fillRect(QRect(0, 486, 800, 1), alpha(palette::accent, 90));
    p.fillRect(QRect(0, 487, 800, 1), alpha(QColor(255, 255, 255), 120));
    QFont mark = skinFont(17, true);
    mark.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    p.setFont(mark);
    p.setPen(alpha(palette::accent, 150));
    p.drawText(QRect(40, 486, 200, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ORVIK"));
    p.setPen(QPen(alpha(palette::accentLight, 150), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath swoosh;
    swoosh.moveTo(40, 526);
    swoosh.quadTo(80, 532, 126, 522);
    p.drawPath(swoosh);
    p.end();
    writePicture(image, out + kSkin + "Task/back.png");
}

// The handset and the PC joined by the cable: the header's picture.
void illustration(const QString &out)
{
    QImage image = canvas(220, 84);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawIcon(p, QRectF(0, 6, 72, 72), Icon::Handset, palette::accent, 1.0, 2.5);
    drawIcon(p, QRectF(148, 6, 72, 72), Icon::Pc, palette::accent, 1.0, 2.5);
    QPainterPath cable;
    cable.moveTo(58, 58);
    cable.cubicTo(90, 84, 130, 84, 162, 58);
    p.setPen(QPen(palette::accentLight, 2, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cable);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::accentLight);
    for (qreal t : {0.3, 0.5, 0.7})
        p.drawEllipse(cable.pointAtPercent(t), 3, 3);
    p.end();
    writePicture(image, out + kSkin + "Task/illustration.png");
}

void modelBadge(const QString &out)
{
    QImage image = canvas(32, 36);
    QPainter p(&image);
    drawIcon(p, QRectF(0, 0, 32, 36), Icon::Handset, palette::accent, 1.0, 2);
    p.end();
    writePicture(image, out + kSkin + "Task/model.png");
}

void systemBar(const QString &out)
{
    QImage image = canvas(800, 28);
    QPainter p(&image);
    QLinearGradient bar(0, 0, 0, 28);
    bar.setColorAt(0, kBarTop);
    bar.setColorAt(1, kBarBottom);
    p.fillRect(image.rect(), bar);
    p.fillRect(QRect(0, 0, 800, 1), alpha(QColor(255, 255, 255), 60));
    p.fillRect(QRect(0, 27, 800, 1), QColor(4, 40, 82));
    p.end();
    writePicture(image, out + kSkin + "SystemBar/back.png");

    QImage mark = canvas(20, 20);
    QPainter m(&mark);
    drawIcon(m, QRectF(0, 0, 20, 20), Icon::Handset, QColor(255, 255, 255), 0.95, 1.8);
    m.end();
    writePicture(mark, out + kSkin + "SystemBar/mark.png");

    writePicture(barStrip(Icon::Help), out + kSkin + "SystemBar/help.png");
    writePicture(barStrip(Icon::Minimise), out + kSkin + "SystemBar/min.png");
    writePicture(barStrip(Icon::Close), out + kSkin + "SystemBar/close.png");
}

void taskButtons(const QString &out)
{
    const QSize frame(120, 100);
    const std::pair<const char *, Icon> buttons[] = {
        {"manager", Icon::Folder}, {"photo", Icon::Photo},         {"pim", Icon::Contacts},
        {"sms", Icon::Message},    {"animation", Icon::Animation}, {"ring", Icon::RingTone},
        {"backup", Icon::Backup},  {"java", Icon::JavaApp},
    };
    for (const auto &[name, icon] : buttons)
        writePicture(taskStrip(icon, frame), out + kSkin + "Task/" + name + ".png");
}

void menuIcons(const QString &out)
{
    const std::pair<const char *, Icon> icons[] = {
        {"photo", Icon::Photo},     {"frame", Icon::Frame},       {"backup", Icon::Backup},
        {"restore", Icon::Restore}, {"contacts", Icon::Contacts},
    };
    for (const auto &[name, icon] : icons) {
        QImage image = canvas(16, 16);
        QPainter p(&image);
        drawIcon(p, QRectF(0, 0, 16, 16), icon, palette::accent, 1.0, 1.4);
        p.end();
        writePicture(image, out + kSkin + "Menu/" + name + ".png");
    }
}

// The task wizard and the transfer dialogs' buttons.
void wizard(const QString &out)
{
    QImage back = canvas(460, 260, palette::surface);
    QPainter p(&back);
    QLinearGradient header(0, 0, 0, 100);
    header.setColorAt(0, QColor(255, 255, 255));
    header.setColorAt(1, palette::surface);
    p.fillRect(QRect(0, 0, 460, 100), header);
    p.fillRect(QRect(0, 196, 460, 1), alpha(palette::accent, 70));
    p.fillRect(QRect(0, 197, 460, 63), QColor(210, 218, 232));
    p.end();
    writePicture(back, out + kSkin + "Wizard/back.png");

    for (const auto &[name, icon] : {std::pair{"photo", Icon::Photo}, std::pair{"ring", Icon::RingTone},
                                     std::pair{"animation", Icon::Animation}}) {
        QImage image = canvas(48, 48);
        QPainter q(&image);
        q.setRenderHint(QPainter::Antialiasing);
        q.setPen(Qt::NoPen);
        q.setBrush(alpha(palette::accentLight, 40));
        q.drawEllipse(QRectF(0, 0, 48, 48));
        drawIcon(q, QRectF(0, 0, 48, 48), icon, palette::accent, 0.62, 2.2);
        q.end();
        writePicture(image, out + kSkin + QStringLiteral("Wizard/%1.png").arg(QString::fromLatin1(name)));
    }
    writePicture(buttonStrip(QSize(96, 30)), out + kSkin + "Wizard/button.png");

    // The model selector's drop-down arrow.
    QImage arrow = canvas(10, 6);
    QPainter a(&arrow);
    a.setRenderHint(QPainter::Antialiasing);
    a.setPen(Qt::NoPen);
    a.setBrush(palette::accent);
    a.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(10, 0), QPointF(5, 6)}));
    a.end();
    writePicture(arrow, out + kSkin + "Wizard/arrow.png");
}

void windowIcon(const QString &out)
{
    QImage image = canvas(64, 64);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, 64);
    face.setColorAt(0, kBarTop.lighter(120));
    face.setColorAt(1, kBarBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 14, 14);
    drawIcon(p, QRectF(2, 2, 60, 60), Icon::Handset, QColor(255, 255, 255), 0.8, 3);
    p.end();
    writePicture(image, out + kSkin + "Icon/PhoneHub.png");
}

// The help page's pictures: one icon per task.
void helpPictures(const QString &out)
{
    const std::pair<const char *, Icon> icons[] = {
        {"manager", Icon::Folder}, {"photo", Icon::Photo},         {"pim", Icon::Contacts},
        {"sms", Icon::Message},    {"animation", Icon::Animation}, {"ring", Icon::RingTone},
        {"backup", Icon::Backup},  {"java", Icon::JavaApp},
    };
    for (const auto &[name, icon] : icons) {
        QImage image = canvas(40, 40);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(palette::accentLight, 36));
        p.drawEllipse(QRectF(0, 0, 40, 40));
        drawIcon(p, QRectF(0, 0, 40, 40), icon, palette::accent, 0.62, 2);
        p.end();
        writePicture(image, out + "/Help/pictures/" + name + ".png");
    }
}

// --- Sample photos (176 x 220, the size of a large handset screen) and frames (128 x 160) ---

void sky(QPainter &p, const QRect &r, const QColor &top, const QColor &bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

QImage sunset()
{
    QImage image = canvas(176, 220, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    sky(p, QRect(0, 0, 176, 130), QColor(58, 44, 112), QColor(250, 150, 80));
    QRadialGradient sun(QPointF(88, 124), 40);
    sun.setColorAt(0, QColor(255, 236, 160));
    sun.setColorAt(0.45, QColor(255, 200, 90));
    sun.setColorAt(1, QColor(255, 170, 80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(88, 124), 40, 40);
    sky(p, QRect(0, 130, 176, 90), QColor(40, 60, 110), QColor(14, 24, 52));
    for (int i = 0; i < 12; ++i) {
        const int y = 134 + i * 7;
        const qreal w = 54 - i * 3.5;
        p.fillRect(QRectF(88 - w / 2, y, w, 2), QColor(255, 200, 120, 170 - i * 12));
    }
    // A headland on the left.
    QPainterPath land;
    land.moveTo(0, 112);
    land.cubicTo(30, 100, 52, 118, 70, 131);
    land.lineTo(0, 131);
    p.setBrush(QColor(30, 22, 48));
    p.drawPath(land);
    return image;
}

QImage lake()
{
    QImage image = canvas(176, 220, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    sky(p, QRect(0, 0, 176, 120), QColor(120, 176, 230), QColor(214, 232, 246));
    p.setPen(Qt::NoPen);
    auto mountain = [&](qreal left, qreal peakX, qreal peakY, qreal right, const QColor &rock) {
        QPainterPath m;
        m.moveTo(left, 120);
        m.lineTo(peakX, peakY);
        m.lineTo(right, 120);
        p.setBrush(rock);
        p.drawPath(m);
        QPainterPath snow;
        const qreal s = (120 - peakY) * 0.28;
        snow.moveTo(peakX - s * (peakX - left) / (120 - peakY), peakY + s);
        snow.lineTo(peakX, peakY);
        snow.lineTo(peakX + s * (right - peakX) / (120 - peakY), peakY + s);
        snow.lineTo(peakX + 4, peakY + s - 5);
        snow.lineTo(peakX - 5, peakY + s + 1);
        p.setBrush(QColor(248, 250, 255));
        p.drawPath(snow);
    };
    mountain(-20, 52, 40, 120, QColor(86, 102, 128));
    mountain(60, 128, 28, 210, QColor(104, 118, 146));
    p.fillRect(QRect(0, 112, 176, 10), QColor(46, 96, 70));
    sky(p, QRect(0, 122, 176, 98), QColor(70, 120, 170), QColor(30, 66, 110));
    // The mountains mirrored in the water, faint.
    const QImage top = image.copy(0, 30, 176, 92).mirrored(false, true);
    p.setOpacity(0.28);
    p.drawImage(QPoint(0, 122), top);
    p.setOpacity(1);
    for (int i = 0; i < 9; ++i)
        p.fillRect(QRectF(14 + (i * 37) % 140, 140 + i * 8, 22, 1.2), QColor(255, 255, 255, 90));
    return image;
}

QImage meadow()
{
    QImage image = canvas(176, 220, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    sky(p, QRect(0, 0, 176, 220), QColor(150, 200, 245), QColor(236, 246, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    for (const QPointF c :
         {QPointF(40, 40), QPointF(56, 36), QPointF(70, 44), QPointF(128, 70), QPointF(144, 66)})
        p.drawEllipse(c, 14, 10);
    auto hill = [&](qreal y, qreal bulge, const QColor &colour) {
        QPainterPath h;
        h.moveTo(0, y);
        h.cubicTo(60, y - bulge, 120, y + bulge / 2, 176, y - bulge / 3);
        h.lineTo(176, 220);
        h.lineTo(0, 220);
        p.setBrush(colour);
        p.drawPath(h);
    };
    hill(120, 30, QColor(120, 180, 90));
    hill(150, 24, QColor(86, 156, 70));
    hill(182, 18, QColor(64, 132, 58));
    const QColor petals[] = {QColor(250, 90, 110), QColor(255, 210, 70), QColor(255, 255, 255),
                             QColor(190, 120, 240)};
    for (int i = 0; i < 26; ++i) {
        const QPointF c(8 + (i * 53) % 164, 166 + (i * 29) % 48);
        p.setBrush(petals[i % 4]);
        for (int k = 0; k < 5; ++k) {
            const qreal a = k * 2 * M_PI / 5;
            p.drawEllipse(c + QPointF(std::cos(a) * 2.4, std::sin(a) * 2.4), 1.8, 1.8);
        }
        p.setBrush(QColor(255, 230, 120));
        p.drawEllipse(c, 1.2, 1.2);
    }
    return image;
}

QImage leavesFrame()
{
    QImage image = canvas(128, 160);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor greens[] = {QColor(70, 140, 60), QColor(110, 170, 70), QColor(50, 112, 52)};
    auto leaf = [&](QPointF at, qreal angle, int shade) {
        p.save();
        p.translate(at);
        p.rotate(angle);
        QPainterPath l;
        l.moveTo(-9, 0);
        l.quadTo(0, -6, 9, 0);
        l.quadTo(0, 6, -9, 0);
        p.setPen(Qt::NoPen);
        p.setBrush(greens[shade % 3]);
        p.drawPath(l);
        p.setPen(QPen(QColor(30, 80, 30, 160), 0.8));
        p.drawLine(QPointF(-8, 0), QPointF(8, 0));
        p.restore();
    };
    int n = 0;
    for (int x = 4; x < 128; x += 11) {
        leaf(QPointF(x, 6), 20 + x * 7 % 50, n++);
        leaf(QPointF(124 - x, 154), 200 + x * 5 % 50, n++);
    }
    for (int y = 14; y < 150; y += 11) {
        leaf(QPointF(6, y), 100 + y * 3 % 40, n++);
        leaf(QPointF(122, 160 - y), 280 + y * 7 % 40, n++);
    }
    return image;
}

QImage filmFrame()
{
    QImage image = canvas(128, 160);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 24, 28));
    QPainterPath border;
    border.addRect(0, 0, 128, 160);
    border.addRoundedRect(QRectF(18, 10, 92, 140), 4, 4);
    border.setFillRule(Qt::OddEvenFill);
    p.drawPath(border);
    p.setBrush(QColor(236, 236, 226));
    for (int y = 6; y < 156; y += 12) {
        p.drawRoundedRect(QRectF(5, y, 8, 6), 1.5, 1.5);
        p.drawRoundedRect(QRectF(115, y, 8, 6), 1.5, 1.5);
    }
    return image;
}

QImage heartsFrame()
{
    QImage image = canvas(128, 160);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath border;
    border.addRoundedRect(QRectF(0, 0, 128, 160), 12, 12);
    border.addRoundedRect(QRectF(12, 12, 104, 136), 8, 8);
    border.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(246, 170, 196));
    p.drawPath(border);
    auto heart = [&](QPointF c, qreal s) {
        QPainterPath h;
        h.moveTo(c.x(), c.y() + s * 0.9);
        h.cubicTo(c.x() - s * 1.6, c.y() - s * 0.2, c.x() - s * 0.5, c.y() - s * 1.3, c.x(), c.y() - s * 0.4);
        h.cubicTo(c.x() + s * 0.5, c.y() - s * 1.3, c.x() + s * 1.6, c.y() - s * 0.2, c.x(), c.y() + s * 0.9);
        p.setBrush(QColor(222, 52, 100));
        p.drawPath(h);
    };
    for (int x = 14; x < 120; x += 20) {
        heart(QPointF(x, 6), 4);
        heart(QPointF(x + 4, 154), 4);
    }
    for (int y = 26; y < 140; y += 20) {
        heart(QPointF(6, y), 4);
        heart(QPointF(122, y + 6), 4);
    }
    return image;
}

void samples(const QString &out)
{
    const QString photos = out + "/My Favorite/Photo/Sample/";
    writePicture(sunset(), photos + "Sunset.jpg");
    writePicture(lake(), photos + "Mountain Lake.jpg");
    writePicture(meadow(), photos + "Meadow.jpg");
    const QString frames = out + "/My Favorite/Frame/Sample/";
    writePicture(leavesFrame(), frames + "Leaves.png");
    writePicture(filmFrame(), frames + "Film.png");
    writePicture(heartsFrame(), frames + "Hearts.png");
}

} // namespace

void writeHubPictures(const QString &outDir)
{
    taskPanelBackground(outDir);
    illustration(outDir);
    modelBadge(outDir);
    systemBar(outDir);
    taskButtons(outDir);
    menuIcons(outDir);
    wizard(outDir);
    windowIcon(outDir);
    helpPictures(outDir);
    samples(outDir);
}

} // namespace talvane::skinart
