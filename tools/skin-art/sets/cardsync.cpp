#include "tools/skin-art/sets/sets.h"
#include "tools/skin-art/strips.h"

#include <QPainter>

// CardSync's pictures, where pinIIskin.ini names them: the push-button strip, the image buttons,
// the radio and check strips, the labels' picture, the tick strip of the two lists (three 16 x 16
// images on magenta, which the lists take as transparent) and the program's icon, also at the
// start-up splash's size.
namespace talvane::skinart {

namespace {

// The sizes the windows give these controls, so the strips are drawn at the size they are shown.
const QSize kPushButton(96, 28);
const QSize kImageButton(36, 36);
constexpr int kToggleSide = 16;
constexpr int kTick = 16;

struct ImageButton
{
    const char *file;
    Icon icon;
};
const ImageButton kImageButtons[] = {
    {"new.png", Icon::New},       {"edit.png", Icon::Edit},           {"view.png", Icon::View},
    {"delete.png", Icon::Delete}, {"selectall.png", Icon::SelectAll},
};

QImage tickStrip()
{
    QImage strip(kTick * 3, kTick, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        const QRectF box(i * kTick + 1.5, 1.5, kTick - 3, kTick - 3);
        // 0: an empty box, 1: the box ticked, 2: the box greyed.
        p.setPen(QPen(i == 2 ? palette::disabled : palette::accent, 1));
        p.setBrush(i == 2 ? palette::surface : QColor(Qt::white));
        p.drawRoundedRect(box, 2, 2);
        if (i == 1)
            drawIcon(p, box, Icon::Tick, palette::accent, 0.95, 2.2);
    }
    return strip;
}

// The program's icon, drawn on a 48-pixel grid at `side` pixels.
QImage programIcon(int side)
{
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 48.0, side / 48.0);
    QLinearGradient face(0, 0, 0, 48);
    face.setColorAt(0, palette::accentLight);
    face.setColorAt(1, palette::accent);
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(QRectF(2, 2, 44, 44), 9, 9);
    drawIcon(p, QRectF(4, 6, 24, 24), Icon::Contacts, Qt::white, 0.9, 1.6);
    drawIcon(p, QRectF(20, 20, 24, 24), Icon::Calendar, Qt::white, 0.9, 1.6);
    return icon;
}

} // namespace

void writeCardSync(const QString &outDir)
{
    const QString dir = outDir + QStringLiteral("/skin/default/CardSync/");
    writePicture(buttonStrip(kPushButton), dir + QStringLiteral("button.png"));
    for (const ImageButton &b : kImageButtons)
        writePicture(buttonStrip(kImageButton, b.icon),
                     dir + QStringLiteral("pim/") + QString::fromLatin1(b.file));
    writePicture(toggleStrip(kToggleSide, true), dir + QStringLiteral("radio.png"));
    writePicture(toggleStrip(kToggleSide, false), dir + QStringLiteral("check.png"));
    // Labels lie on the window's own colour: their picture lets it show through.
    QImage label(8, 8, QImage::Format_ARGB32_Premultiplied);
    label.fill(Qt::transparent);
    writePicture(label, dir + QStringLiteral("label.png"));
    writePicture(tickStrip(), dir + QStringLiteral("tick.bmp"));
    writePicture(programIcon(48), dir + QStringLiteral("cardsync.png"));
    // The start-up splash shows it at the size of the suite's splash pictures.
    writePicture(programIcon(55), dir + QStringLiteral("splash.png"));
}

} // namespace talvane::skinart
