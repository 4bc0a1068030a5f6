#pragma once

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QString>
#include <functional>

class QAbstractButton;
class QDialog;
class QKeyEvent;
class QWidget;

namespace talvane::skinkit {
class TextTable;
}

namespace talvane::msgdesk {

// The colours of every dialog of the program.
inline const QColor kDialogBackground(212, 222, 234);
inline const QColor kDialogText(11, 79, 149);
// The message list's background and text background.
inline const QColor kListBackground(212, 222, 234);
// What is chosen, and a drop's target: the suite's lighter accent.
inline const QColor kMarkColour(47, 128, 209);

// Gives a dialog the program's background and text colours.
void applyDialogColours(QWidget *dialog);

// Moves a control to the rectangle `key` of `section` in the skin file; a missing key leaves it
// where it is. True when it was moved.
bool placeFromSkin(QWidget *control, const QByteArray &section, const QByteArray &key);
// Sizes a dialog from its section's DlgRect (width and height; the dialog opens centred on its
// parent); a missing key leaves the size given.
void sizeDialogFromSkin(QDialog *dialog, const QByteArray &section, const QSize &templateSize);

// A text button in the skin's look: the picture strip the skin file's Button section names and
// the skin font. Without that picture, a plain push button of the system's look. Placed at
// `templateRect` until the skin moves it.
QAbstractButton *makeSkinButton(const QString &text, const QRect &templateRect, QWidget *parent);
// The enabled state of such a button (a skinned button keeps following the mouse while disabled).
void setButtonEnabled(QAbstractButton *button, bool enabled);
bool isButtonEnabled(const QAbstractButton *button);

// Enter in a dialog: with one of its buttons focused it presses that button, as in any dialog
// (nothing when the button is disabled), elsewhere it runs `otherwise`. False for any other key.
bool handleEnter(QWidget *dialog, const QKeyEvent *event, const std::function<void()> &otherwise);

// A label in the dialog text colour, placed at `templateRect`.
QWidget *makeDialogLabel(const QString &text, const QRect &templateRect, QWidget *parent,
                         Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// Asks a question with Ok and Cancel in the program's confirmation dialog, captioned with the
// program's name from `texts`; true for Ok.
bool confirm(const QString &question, const skinkit::TextTable &texts);

} // namespace talvane::msgdesk
