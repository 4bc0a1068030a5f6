#include "tools/skin-art/sets/sets.h"
#include "tools/skin-art/strips.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace talvane::skinart {

namespace {

// The panel: the product on an accent field at the left, a column for the buttons at the right. The
// places must agree with the rect keys of the disc's Autorun.inf.
constexpr QSize kPanel(660, 400);
constexpr int kColumnLeft = 400;
constexpr QSize kRow(236, 44);

QImage panelPicture()
{
    QImage picture(kPanel, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF hero(0, 0, kColumnLeft, kPanel.height());
    QLinearGradient field(hero.topLeft(), hero.bottomRight());
    field.setColorAt(0, palette::accentLight);
    field.setColorAt(1, palette::accent);
    p.fillRect(hero, field);

    // A computer and a handset joined by a cable: what the suite is for.
    QColor faint = palette::barLight;
    faint.setAlpha(90);
    drawIcon(p, QRectF(40, 230, 120, 120), Icon::Pc, faint, 1.0, 5);
    drawIcon(p, QRectF(250, 220, 120, 120), Icon::Handset, faint, 1.0, 5);
    QPainterPath cable(QPointF(100, 318));
    cable.cubicTo(QPointF(130, 390), QPointF(250, 380), QPointF(310, 326));
    p.setPen(QPen(faint, 3, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cable);

    p.setPen(Qt::white);
    p.setFont(skinFont(56, true));
    p.drawText(QRectF(40, 70, kColumnLeft - 60, 70), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Talvane"));
    p.fillRect(QRectF(42, 150, 200, 2), palette::barLight);
    p.setPen(palette::barLight);
    p.setFont(skinFont(15));
    p.drawText(QRectF(42, 160, kColumnLeft - 60, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Kestrel \u00b7 Plover \u00b7 Sorrel \u00b7 Tansy"));

    const QRectF column(kColumnLeft, 0, kPanel.width() - kColumnLeft, kPanel.height());
    p.fillRect(column, palette::window);
    p.fillRect(QRectF(kColumnLeft, 0, 1, kPanel.height()), palette::window.darker(125));
    return picture;
}

// A button row of the column: the text is drawn from its left edge by the button itself, so the face
// stays the column's colour; a rule under the row and an icon at its right end show the state.
QImage rowStrip(Icon icon)
{
    QImage strip(kRow.width() * 4, kRow.height(), QImage::Format_RGB32);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        const Look look = kStripLooks[i];
        const QRectF box(i * kRow.width(), 0, kRow.width(), kRow.height());
        p.fillRect(box, look == Look::Pressed ? palette::window.darker(104) : palette::window);
        const QColor ink = look == Look::Hover      ? palette::accentLight
                           : look == Look::Pressed  ? palette::accent.darker(115)
                           : look == Look::Disabled ? forLook(palette::accent, Look::Disabled)
                                                    : palette::accent;
        const bool strong = look == Look::Hover || look == Look::Pressed;
        const QColor rule = strong ? ink : forLook(palette::window.darker(118), look);
        const int ruleHeight = strong ? 2 : 1;
        p.fillRect(QRectF(box.left(), box.bottom() - ruleHeight, box.width(), ruleHeight), rule);
        QRectF iconBox(box.right() - 40, box.top(), 36, box.height() - 2);
        if (look == Look::Pressed)
            iconBox.translate(1, 1);
        drawIcon(p, iconBox, icon, ink, 0.62);
    }
    return strip;
}

// A program's icon: the suite's line icon, light on an accent tile.
QImage appIcon(Icon icon, int size)
{
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tile =
        QRectF(0, 0, size, size).adjusted(size * 0.06, size * 0.06, -size * 0.06, -size * 0.06);
    QLinearGradient gradient(tile.topLeft(), tile.bottomLeft());
    gradient.setColorAt(0, palette::accentLight);
    gradient.setColorAt(1, palette::accent);
    p.setPen(QPen(palette::accent.darker(130), qMax(1.0, size / 48.0)));
    p.setBrush(gradient);
    p.drawRoundedRect(tile, size * 0.18, size * 0.18);
    const qreal fill = 0.62;
    drawIcon(p, tile, icon, palette::barLight, fill, 2.0 * tile.width() * fill / 24.0);
    return picture;
}

} // namespace

void writeSetupDeck(const QString &outDir)
{
    const QString pictures = outDir + QStringLiteral("/pictures/");
    writePicture(panelPicture(), pictures + QStringLiteral("panel.jpg"));
    const std::pair<const char *, Icon> rows[] = {{"suite", Icon::Inbox},
                                                  {"driver", Icon::Handset},
                                                  {"runtime", Icon::Settings},
                                                  {"close", Icon::Close}};
    for (const auto &[name, icon] : rows)
        writePicture(rowStrip(icon), pictures + QLatin1String(name) + QStringLiteral(".jpg"));
    writePicture(appIcon(Icon::Inbox, 64), pictures + QStringLiteral("setupdeck.png"));

    // The icons the suite's installer gives the programs' menu entries, in the icon theme's layout.
    const std::pair<const char *, Icon> programs[] = {{"phonehub", Icon::Handset},
                                                      {"msgdesk", Icon::Message},
                                                      {"cardsync", Icon::Contacts},
                                                      {"picreel", Icon::Photo}};
    for (int size : {48, 128, 256}) {
        const QString dir = outDir + QStringLiteral("/Talvane/icons/hicolor/%1x%1/apps/").arg(size);
        for (const auto &[name, icon] : programs)
            writePicture(appIcon(icon, size),
                         dir + QStringLiteral("talvane-") + QLatin1String(name) + ".png");
    }
}

} // namespace talvane::skinart
