#include "skinkit/toolstyle.h"

namespace talvane::skinkit {

QString toolWindowStyle()
{
    return QStringLiteral(
        "QWidget { background: rgb(212,222,234); color: rgb(51,51,51); font-family: 'DejaVu Sans'; "
        "font-size: 13px; }"
        "QListWidget, QTreeWidget { background: white; border: 1px solid rgb(146,164,190); }"
        "QListWidget::item:selected, QTreeWidget::item:selected { background: rgb(47,128,209); "
        "color: white; }"
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(240,243,249), "
        "stop:1 rgb(220,225,238)); border: 1px solid rgb(146,164,190); border-radius: 4px; "
        "padding: 4px 10px; }"
        "QPushButton:hover { border-color: rgb(47,128,209); }"
        "QPushButton:pressed { background: rgb(200,208,224); }"
        "QPushButton:disabled { color: rgb(128,128,128); }"
        "QProgressBar { border: 1px solid rgb(146,164,190); border-radius: 3px; background: white; "
        "text-align: center; color: white; }"
        "QProgressBar::chunk { background: rgb(0,0,255); }");
}

} // namespace talvane::skinkit
