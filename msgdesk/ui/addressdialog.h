#pragma once

#include <QByteArray>
#include <QDialog>

class QAbstractButton;
class QTreeWidget;

namespace talvane::skinkit {
class TextTable;
}

namespace talvane::msgdesk {

class HandsetLink;

// The address book "Contacts": every entry of the SIM card's and the handset's phone books on the
// left, the chosen numbers on the right. Ok hands the chosen numbers back as one receivers text,
// each followed by ";". Laid out from the skin's "Address Dlg" section.
class AddressDialog : public QDialog
{
    Q_OBJECT

public:
    // Reads the phone books; the link must be open. `receivers` fills the chosen list.
    AddressDialog(HandsetLink &link, const QByteArray &receivers, const skinkit::TextTable &texts,
                  QWidget *parent = nullptr);

    // After Ok: the chosen numbers, each followed by ";".
    QByteArray receivers() const { return m_result; }

    QTreeWidget *entryList() const { return m_entries; }
    QTreeWidget *chosenList() const { return m_chosen; }
    QAbstractButton *addButton() const { return m_add; }
    QAbstractButton *deleteButton() const { return m_delete; }
    QAbstractButton *okButton() const { return m_ok; }
    QAbstractButton *cancelButton() const { return m_cancel; }

    void onAdd();
    void onDelete();
    void onOk();
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addChosen(const QString &number);

    QTreeWidget *m_entries = nullptr;
    QTreeWidget *m_chosen = nullptr;
    QAbstractButton *m_add = nullptr;
    QAbstractButton *m_delete = nullptr;
    QAbstractButton *m_ok = nullptr;
    QAbstractButton *m_cancel = nullptr;
    QByteArray m_result;
};

} // namespace talvane::msgdesk
