#pragma once

#include <QDialog>

class QAbstractButton;
class QPlainTextEdit;

namespace talvane::skinkit {
class TextTable;
}

namespace talvane::msgdesk {

class CLeftView;
class HandsetLink;
class ReceiverEdit;

// The compose window "New SMS": receivers, the text with its 160/70 counter, the address book
// behind Contact, Send and Cancel. Sending puts a copy of each sent message into PSent and of each
// refused one into PDraft. Cancel, Esc, the close box and Enter all close without sending, and
// offer a typed message for PDraft first. Laid out from the skin's "New MMS" section.
class NewSmsDialog : public QDialog
{
    Q_OBJECT

public:
    // `texts` outlives the window.
    NewSmsDialog(HandsetLink &link, CLeftView &tree, const skinkit::TextTable &texts,
                 QWidget *parent = nullptr);

    ReceiverEdit *receiverBox() const { return m_receivers; }
    QPlainTextEdit *contentBox() const { return m_content; }
    QString counterText() const;
    bool isUcs2() const { return m_ucs2; }
    QAbstractButton *contactButton() const { return m_contact; }
    QAbstractButton *sendButton() const { return m_send; }
    QAbstractButton *cancelButton() const { return m_cancel; }

    void onContact();
    void onSend();
    // Cancel: a message with text is offered for PDraft, then the window closes.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onContentChanged();

    HandsetLink &m_link;
    CLeftView &m_tree;
    const skinkit::TextTable &m_texts;
    ReceiverEdit *m_receivers = nullptr;
    QPlainTextEdit *m_content = nullptr;
    QWidget *m_counter = nullptr;
    QAbstractButton *m_contact = nullptr;
    QAbstractButton *m_send = nullptr;
    QAbstractButton *m_cancel = nullptr;
    bool m_ucs2 = false;
    bool m_cutting = false;
};

} // namespace talvane::msgdesk
