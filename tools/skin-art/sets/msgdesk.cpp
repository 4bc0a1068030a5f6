#include "tools/skin-art/sets/sets.h"
#include "tools/skin-art/strips.h"

#include <QPainter>

namespace talvane::skinart {

namespace {

constexpr int kTile = 55;
constexpr QSize kToolImage(40, 34);
constexpr int kToolImages = 5;

// A small round badge in a corner of a folder icon, saying where the folder lives.
void drawBadge(QPainter &p, const QRectF &box, Icon icon)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette::accent, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(box.adjusted(0.75, 0.75, -0.75, -0.75));
    p.restore();
    drawIcon(p, box, icon, palette::accent, 0.62, 1.5);
}

// A folder icon of the tree, a small card in the look of the hub's task buttons: the folder's line
// icon in a soft disc, with a badge for the handset's or the PC's folders.
QImage folderTile(Icon icon, std::optional<Icon> badge)
{
    QImage tile(kTile, kTile, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    StripStyle style;
    style.face = QColor(246, 248, 252);
    style.radius = 8;
    drawFace(p, QRectF(2, 2, kTile - 4, kTile - 4), Look::Normal, style);
    QColor disc = palette::accentLight;
    disc.setAlpha(34);
    const QRectF discBox = badge ? QRectF(7, 7, 36, 36) : QRectF(9.5, 9.5, 36, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(discBox);
    drawIcon(p, discBox, icon, palette::accent, 0.8, 2.2);
    if (badge)
        drawBadge(p, QRectF(kTile - 25, kTile - 25, 21, 21), *badge);
    p.end();
    return tile;
}

// Delete all: two wastebaskets, one behind the other.
void drawDeleteAll(QPainter &p, const QRectF &box, const QColor &ink, const QColor &behind)
{
    drawIcon(p, box.translated(-5, -3), Icon::Delete, behind, 0.68);
    drawIcon(p, box.translated(3, 2), Icon::Delete, ink, 0.68);
}

// The toolbar's strip of five 40 x 34 images (New, Save, Delete, DeleteAll, Refresh) in one look.
QImage toolbarStrip(Look look)
{
    QImage strip(kToolImage.width() * kToolImages, kToolImage.height(), QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    const QColor ink = look == Look::Hover      ? palette::accentLight
                       : look == Look::Disabled ? forLook(palette::accent, Look::Disabled)
                                                : palette::accent;
    const QColor behind =
        look == Look::Disabled ? forLook(palette::secondary, Look::Disabled) : palette::secondary;
    const Icon icons[kToolImages] = {Icon::New, Icon::Save, Icon::Delete, Icon::Delete, Icon::Refresh};
    for (int i = 0; i < kToolImages; ++i) {
        const QRectF box(i * kToolImage.width(), 0, kToolImage.width(), kToolImage.height());
        if (i == 3)
            drawDeleteAll(p, box, ink, behind);
        else
            drawIcon(p, box, icons[i], ink, 0.78, look == Look::Hover ? 2.4 : 2);
    }
    p.end();
    return strip;
}

// The address book's two 16 x 16 row icons: 0 a handset entry, 1 a SIM entry. At this size the line
// icons blur, so both are drawn on the pixel grid: a handset with its screen, a SIM card with its chip.
QImage addressIcons()
{
    QImage icons(32, 16, QImage::Format_ARGB32_Premultiplied);
    icons.fill(Qt::transparent);
    QPainter p(&icons);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette::accent, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4.5, 0.5, 7, 15), 1.5, 1.5);
    p.fillRect(QRectF(6, 2, 4, 6), palette::accentLight);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::accent);
    p.drawEllipse(QPointF(8, 12), 1.1, 1.1);

    QPainterPath card;
    card.moveTo(16 + 2.5, 1.5);
    card.lineTo(16 + 9.5, 1.5);
    card.lineTo(16 + 13.5, 5.5);
    card.lineTo(16 + 13.5, 14.5);
    card.lineTo(16 + 2.5, 14.5);
    card.closeSubpath();
    p.setPen(QPen(palette::accent, 1));
    p.setBrush(Qt::white);
    p.drawPath(card);
    p.setPen(QPen(palette::accent, 1));
    p.setBrush(palette::accentLight);
    p.drawRect(QRectF(16 + 5.5, 7.5, 5, 5));
    p.end();
    return icons;
}

} // namespace

void writeMsgDeskSkin(const QString &outDir)
{
    const QString dir = outDir + QLatin1Char('/');
    writePicture(buttonStrip(QSize(80, 26)), dir + QStringLiteral("button.png"));
    writePicture(folderTile(Icon::Handset, {}), dir + QStringLiteral("mobile.png"));
    writePicture(folderTile(Icon::Pc, {}), dir + QStringLiteral("pc.png"));
    writePicture(folderTile(Icon::Inbox, Icon::Handset), dir + QStringLiteral("minbox.png"));
    writePicture(folderTile(Icon::Outbox, Icon::Handset), dir + QStringLiteral("moutbox.png"));
    writePicture(folderTile(Icon::Inbox, Icon::Pc), dir + QStringLiteral("pinbox.png"));
    writePicture(folderTile(Icon::Outbox, Icon::Pc), dir + QStringLiteral("psent.png"));
    writePicture(folderTile(Icon::Draft, Icon::Pc), dir + QStringLiteral("pdraft.png"));
    writePicture(toolbarStrip(Look::Normal), dir + QStringLiteral("toolbar.png"));
    writePicture(toolbarStrip(Look::Hover), dir + QStringLiteral("toolbar-hot.png"));
    writePicture(toolbarStrip(Look::Disabled), dir + QStringLiteral("toolbar-disabled.png"));
    writePicture(addressIcons(), dir + QStringLiteral("addressicons.png"));
}

} // namespace talvane::skinart
