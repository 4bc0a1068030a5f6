#pragma once

#include "skinkit/crescalebutton.h"

namespace talvane::cardsync {

// A button of CardSync's windows: drawn from the skin's picture strip, stretched to the place the
// window gives it, or, when the skin has no picture for it, as the desktop's own push button.
// Either way its enabled state is the skinned button's: EnableWindow, IsWindowEnabled.
class CardButton : public skinkit::CRescaleButton
{
    Q_OBJECT

public:
    explicit CardButton(const QString &text, QWidget *parent = nullptr);
    ~CardButton() override;

    // A skinned button draws its text over the picture, or shows only the picture (image buttons).
    bool isSkinned() const { return !strip().isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace talvane::cardsync
