#include "picreel/ui/dialoglayout.h"

#include "platform/widgetservices.h"

#include <QWidget>

namespace talvane::picreel {

QFont dialogFont(int pointSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSize(pointSize);
    return font;
}

QPalette dialogPalette()
{
    QPalette colours;
    const QColor window(212, 222, 234), surface(220, 225, 238), text(51, 51, 51), selection(47, 128, 209);
    colours.setColor(QPalette::Window, window);
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::Button, surface);
    colours.setColor(QPalette::ButtonText, text);
    colours.setColor(QPalette::Text, text);
    colours.setColor(QPalette::Highlight, selection);
    colours.setColor(QPalette::HighlightedText, Qt::white);
    colours.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    colours.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    return colours;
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
