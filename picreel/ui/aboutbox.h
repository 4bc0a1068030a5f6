#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace talvane::picreel {

class UiText;

// The player's About box: three centred lines and OK, all four texts from the text file.
class AboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit AboutBox(const UiText &texts, QWidget *parent = nullptr);

    QLabel *line(int index) const { return m_lines[index]; }
    QPushButton *okButton() const { return m_ok; }

private:
    QLabel *m_lines[3] = {};
    QPushButton *m_ok = nullptr;
};

} // namespace talvane::picreel
