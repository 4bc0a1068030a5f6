#pragma once

#include <QDialog>
#include <QRect>

class QDateEdit;
class QLineEdit;

namespace talvane::skinkit {
class CStaticEx;
class TextTable;
} // namespace talvane::skinkit

namespace talvane::cardsync {

class CardButton;
class CardSkin;

// What the contact and calendar editors share: their skin, their labels and fields placed from
// their tables, the save and exit buttons, and the three modes. New and Edit show the save button
// ("Update" for an existing entry); View hides it and disables every field.
class EditorDialog : public QDialog
{
    Q_OBJECT

public:
    // Control ids both editors use.
    enum SharedId
    {
        IdSave = 1,
        IdExit = 2,
    };

    bool isExisting() const { return m_existing; }
    bool isFromHandset() const { return m_fromHandset; }
    // An existing entry that did not come from the handset is only looked at.
    bool isViewOnly() const { return m_existing && !m_fromHandset; }

protected:
    EditorDialog(bool existing, bool fromHandset, const skinkit::TextTable &texts, const CardSkin &skin,
                 QWidget *parent);

    // Controls named by their ids, placed at `at`.
    skinkit::CStaticEx *label(int id, unsigned textId, const QRect &at);
    QLineEdit *lineEdit(int id, const QRect &at);
    QDateEdit *dateEdit(int id, const QRect &at);
    // The save and exit buttons; the save button reads saveText for a new entry and updateText
    // for an existing one.
    void buttons(unsigned saveText, const QString &updateText, const QPoint &saveAt, const QPoint &exitAt);
    // In View mode: every field disabled and the save button hidden. Call once the fields exist.
    void applyMode();
    // Copies the fields into the record, called when the user saves.
    virtual void save() = 0;

    void keyPressEvent(QKeyEvent *event) override;

    const skinkit::TextTable &m_texts;
    const CardSkin &m_skin;
    CardButton *m_save = nullptr;
    CardButton *m_exit = nullptr;

private:
    bool m_existing;
    bool m_fromHandset;
};

} // namespace talvane::cardsync
