#pragma once

#include <QDialog>

class QAbstractButton;

namespace talvane::skinkit {
class TextTable;
}

namespace talvane::msgdesk {

// The program's confirmation dialog: a centred question, Ok and Cancel as skinned buttons, titled
// "Msg Desk". Enter answers Ok, Esc and the close box Cancel.
class ConfirmDialog : public QDialog
{
    Q_OBJECT

public:
    ConfirmDialog(const QString &question, const skinkit::TextTable &texts, QWidget *parent = nullptr);

    QAbstractButton *okButton() const { return m_ok; }
    QAbstractButton *cancelButton() const { return m_cancel; }
    QString question() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *m_text = nullptr;
    QAbstractButton *m_ok = nullptr;
    QAbstractButton *m_cancel = nullptr;
};

} // namespace talvane::msgdesk
