#pragma once

#include <QLineEdit>

namespace talvane::msgdesk {

// The compose window's receiver box: at most 125 characters, and of the typed ones only the digits,
// ";", "+", "-", "." and backspace. Every other typed character is ignored, the control characters
// of the copy, cut and paste shortcuts included; pasting through the context menu is not filtered.
class ReceiverEdit : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int kMaxLength = 125;
    explicit ReceiverEdit(QWidget *parent = nullptr);

    // Puts a text into the box whole, even one longer than can be typed (the address book's).
    void setReceivers(const QString &receivers);

    // Whether a typed character is taken.
    static bool accepts(QChar c);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace talvane::msgdesk
