#include "msgdesk/ui/receiveredit.h"

#include <QKeyEvent>
#include <algorithm>

namespace talvane::msgdesk {

ReceiverEdit::ReceiverEdit(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(kMaxLength);
}

void ReceiverEdit::setReceivers(const QString &receivers)
{
    setMaxLength(std::max<int>(kMaxLength, int(receivers.size())));
    setText(receivers);
}

bool ReceiverEdit::accepts(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(';') ||
           c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('\b');
}

void ReceiverEdit::keyPressEvent(QKeyEvent *event)
{
    // The keys that edit without typing a character (arrows, Delete, Home, End) stay as they are;
    // Backspace types "\b".
    const QString typed = event->text();
    const bool character = !typed.isEmpty() || event->matches(QKeySequence::Copy) ||
                           event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste) ||
                           event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Undo) ||
                           event->matches(QKeySequence::Redo);
    const int key = event->key();
    if (!character || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
        key == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (typed.size() == 1 && accepts(typed.front())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace talvane::msgdesk
