#include "hub/ui/hubstyle.h"

namespace talvane::hub {

QString modelSelectorStyle(const QString &arrow)
{
    return QStringLiteral(
               "QComboBox { color: rgb(11,79,149); background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
               "stop:0 rgb(250,251,253), stop:1 rgb(226,232,242)); border: 1px solid rgb(146,164,190); "
               "border-radius: 4px; padding: 1px 8px; font-family: 'DejaVu Sans'; font-size: 13px; }"
               "QComboBox:hover { border-color: rgb(47,128,209); }"
               "QComboBox::drop-down { width: 22px; border-left: 1px solid rgb(180,194,214); }"
               "QComboBox::down-arrow { image: url(%1); width: 10px; height: 6px; }"
               "QComboBox QAbstractItemView { color: rgb(51,51,51); background: white; "
               "selection-background-color: rgb(47,128,209); selection-color: white; "
               "border: 1px solid rgb(146,164,190); outline: 0; }"
               "QComboBox QAbstractItemView::item { min-height: 24px; padding: 0 6px; }"
               "QComboBox QAbstractItemView::item:selected, QComboBox QAbstractItemView::item:hover { "
               "background: rgb(47,128,209); color: white; }")
        .arg(arrow);
}

QString popupMenuStyle()
{
    return QStringLiteral(
        "QMenu { background: rgb(250,251,253); border: 1px solid rgb(146,164,190); padding: 4px 0; "
        "font-family: 'DejaVu Sans'; font-size: 13px; color: rgb(51,51,51); }"
        "QMenu::item { padding: 6px 24px 6px 12px; }"
        "QMenu::item:selected { background: rgb(47,128,209); color: white; }"
        "QMenu::item:disabled { color: rgb(128,128,128); }"
        "QMenu::icon { padding-left: 10px; }"
        "QMenu::right-arrow { width: 8px; height: 8px; }"
        "QMenu::separator { height: 1px; background: rgb(212,222,234); margin: 4px 8px; }");
}

QPalette hubPalette(QPalette base)
{
    const QColor window(212, 222, 234), surface(220, 225, 238), text(51, 51, 51);
    base.setColor(QPalette::Window, window);
    base.setColor(QPalette::WindowText, text);
    base.setColor(QPalette::Button, surface);
    base.setColor(QPalette::ButtonText, text);
    base.setColor(QPalette::Text, text);
    base.setColor(QPalette::Highlight, QColor(47, 128, 209));
    base.setColor(QPalette::HighlightedText, Qt::white);
    base.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    base.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    base.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    return base;
}

} // namespace talvane::hub
