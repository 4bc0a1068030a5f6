#pragma once

#include <QDialog>

namespace talvane::cardsync {

class CardSkin;

// The About box (dialog 100): the program's icon, "CardSync Version 1.0" and an OK button.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    AboutDialog(const QString &caption, const CardSkin &skin, QWidget *parent = nullptr);
};

} // namespace talvane::cardsync
