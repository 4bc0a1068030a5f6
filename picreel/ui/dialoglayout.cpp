#include "dialoglayout.h"

#include "platform/desktop.h"

#include <QWidget>

namespace talvane::picreel {

QFont dialogFont(int pointSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSize(pointSize);
    return font;
}

QRect dialogUnits(const QWidget *dialog, const QRect &units)
{
    return platform::dialogUnitsToPixels(QFontMetrics(dialog->font()), units);
}

void placeInDialogUnits(QWidget *control, const QRect &units)
{
    control->setGeometry(dialogUnits(control->window(), units));
}

} // namespace talvane::picreel
