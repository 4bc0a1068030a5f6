#include "cardsync/ui/cardbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace talvane::cardsync {

CardButton::CardButton(const QString &text, QWidget *parent) : CRescaleButton(parent)
{
    setText(text);
    setFocusPolicy(Qt::StrongFocus);
}

CardButton::~CardButton() = default;

void CardButton::paintEvent(QPaintEvent *event)
{
    if (isSkinned()) {
        CRescaleButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (!IsWindowEnabled())
        option.state &= ~QStyle::State_Enabled;
    painter.drawControl(QStyle::CE_PushButton, option);
}

} // namespace talvane::cardsync
