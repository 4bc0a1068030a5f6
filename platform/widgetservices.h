#pragma once

#include <QFontMetrics>
#include <QPoint>
#include <QRect>

class QFileDialog;
class QWidget;

namespace talvane::platform {

// The part of the platform that draws, kept apart so that libraries and cores without a window
// load no widgets: a program's main.cpp calls installWidgetServices() once its QApplication
// exists, and from then on Prompt shows the real message boxes and file dialogs, the screen
// functions of platform/checks.h read the primary screen, and openDocument() asks the desktop.
void installWidgetServices();

struct FileRequest;

// The real folder browser of a Folder request, ready to run; the caller owns it. Its
// selectedFiles() give the choice. With newFolderAllowed its OK stays enabled for a path that
// does not exist yet, which it gives back as typed.
QFileDialog *makeFolderDialog(const FileRequest &request, QWidget *parent);

// Dialog units to pixels with the dialog's font: x * average character width / 4,
// y * line height / 8.
QPoint dialogUnitsToPixels(const QFontMetrics &metrics, QPoint units);
QRect dialogUnitsToPixels(const QFontMetrics &metrics, const QRect &units);

} // namespace talvane::platform
