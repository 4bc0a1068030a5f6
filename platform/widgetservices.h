#pragma once

#include <QFontMetrics>
#include <QPoint>
#include <QRect>

namespace talvane::platform {

// The part of the platform that draws, kept apart so that libraries and cores without a window
// load no widgets: a program's main.cpp calls installWidgetServices() once its QApplication
// exists, and from then on Prompt shows the real message boxes and file dialogs, the screen
// functions of platform/checks.h read the primary screen, and openDocument() asks the desktop.
void installWidgetServices();

// Dialog units to pixels with the dialog's font: x * average character width / 4,
// y * line height / 8.
QPoint dialogUnitsToPixels(const QFontMetrics &metrics, QPoint units);
QRect dialogUnitsToPixels(const QFontMetrics &metrics, const QRect &units);

} // namespace talvane::platform
