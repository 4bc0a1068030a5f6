#include "tools/skin-art/sets/sets.h"
#include "tools/skin-art/strips.h"

#include <QPainter>

namespace talvane::skinart {

void writeIconSheet(const QString &outDir)
{
    const int cell = 96, columns = 6;
    const int rows = (kIconCount + columns - 1) / columns;
    QImage sheet(cell * columns, cell * rows, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(palette::window);
    QPainter p(&sheet);
    p.setFont(skinFont(12));
    for (int i = 0; i < kIconCount; ++i) {
        const QRectF box((i % columns) * cell, (i / columns) * cell, cell, cell);
        drawIcon(p, box.adjusted(24, 10, -24, -30), kIcons[i].icon, palette::accent, 1.0);
        p.setPen(palette::text);
        p.drawText(box.adjusted(2, cell - 26, -2, -4), Qt::AlignCenter, QString::fromLatin1(kIcons[i].name));
        writePicture(buttonStrip(QSize(48, 48), kIcons[i].icon),
                     outDir + QStringLiteral("/strips/") + QString::fromLatin1(kIcons[i].name) + ".png");
    }
    p.end();
    writePicture(sheet, outDir + QStringLiteral("/icons.png"));
}

} // namespace talvane::skinart
