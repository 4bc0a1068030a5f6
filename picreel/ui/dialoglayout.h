#pragma once

#include <QFont>
#include <QPalette>
#include <QRect>

class QWidget;

namespace talvane::picreel {

// The font PicReel's dialogs are laid out with: the suite's type at the dialog's point size.
QFont dialogFont(int pointSize);

// The suite's colours for dialogs: the window background, neutral text, the panel surface for
// buttons and the lighter accent for selections.
QPalette dialogPalette();

// A rectangle in dialog units of the dialog's font, in pixels.
QRect dialogUnits(const QWidget *dialog, const QRect &units);
// Places a control of a dialog at a rectangle given in dialog units.
void placeInDialogUnits(QWidget *control, const QRect &units);

} // namespace talvane::picreel
