#pragma once

#include "msgdesk/core/messagerecord.h"

#include <QDialog>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QTextEdit;

namespace talvane::skinkit {
class TextTable;
}

namespace talvane::msgdesk {

// The reader "Open SMS": one message of a folder at a time with its number, time and whole text;
// << and >> step through the folder, and the phone chooser (one entry per message) jumps to one.
// Reads only. Laid out from the skin's "Open MMS" section.
class OpenSmsDialog : public QDialog
{
    Q_OBJECT

public:
    OpenSmsDialog(const std::vector<MessageRecord> &folder, int position, const skinkit::TextTable &texts,
                  QWidget *parent = nullptr);

    int position() const { return m_position; }
    QComboBox *phoneChooser() const { return m_phones; }
    QLineEdit *timeBox() const { return m_time; }
    QTextEdit *contentBox() const { return m_content; }
    QAbstractButton *previousButton() const { return m_previous; }
    QAbstractButton *nextButton() const { return m_next; }

    void onPrevious();
    void onNext();
    void onChoose(int entry);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showMessage(int position);
    int last() const { return int(m_folder.size()) - 1; }

    const std::vector<MessageRecord> &m_folder;
    int m_position = 0;
    QComboBox *m_phones = nullptr;
    QLineEdit *m_time = nullptr;
    QTextEdit *m_content = nullptr;
    QAbstractButton *m_previous = nullptr;
    QAbstractButton *m_next = nullptr;
};

} // namespace talvane::msgdesk
