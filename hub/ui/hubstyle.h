#pragma once

#include <QPalette>
#include <QString>

namespace talvane::hub {

// The look of the hub's few standard widgets (the model selector, the popup menus), in the colours
// of the suite's skin, so they sit with the skinned controls.
// `arrow` is the picture of the selector's drop-down arrow.
QString modelSelectorStyle(const QString &arrow);
QString popupMenuStyle();
// The program's palette: its message boxes and file dialogs in the suite's window colours.
QPalette hubPalette(QPalette base);

} // namespace talvane::hub
