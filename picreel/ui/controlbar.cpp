#include "picreel/ui/controlbar.h"

#include "picreel/core/uitext.h"

#include <QPainter>

namespace talvane::picreel {

namespace {

struct ButtonLook
{
    ControlBar::Button id;
    QPoint at;
    const char *image;
    const char *toolTip;
};

constexpr ButtonLook kLooks[] = {
    {ControlBar::Settings, {4, 5}, "ss_ctrl_setting.jpg", "IDS_SET"},
    {ControlBar::Play, {38, 4}, "ss_ctrl_play.jpg", "IDS_PLAY"},
    {ControlBar::Pause, {75, 4}, "ss_ctrl_pause.jpg", "IDS_PAUSE"},
    {ControlBar::Previous, {100, 4}, "ss_ctrl_previous.jpg", "IDS_PREV"},
    {ControlBar::Next, {127, 4}, "ss_ctrl_next.jpg", "IDS_NEXT"},
    {ControlBar::Close, {174, 6}, "ss_ctrl_close.jpg", "IDS_EXIT"},
    {ControlBar::About, {201, 2}, "ss_ctrl_about.jpg", "IDS_ABOUT"},
};

const ButtonLook &lookOf(ControlBar::Button id)
{
    for (const ButtonLook &look : kLooks)
        if (look.id == id)
            return look;
    return kLooks[0];
}

std::size_t indexOf(ControlBar::Button id)
{
    return std::size_t(&lookOf(id) - kLooks);
}

} // namespace

const char *ControlBar::imageFile(Button id)
{
    return lookOf(id).image;
}

const char *ControlBar::toolTipKey(Button id)
{
    return lookOf(id).toolTip;
}

QPoint ControlBar::buttonPosition(Button id)
{
    return lookOf(id).at;
}

ControlBar::ControlBar(const QString &folder, const UiText &texts, QWidget *parent) : QWidget(parent)
{
    resize(kSize);
    m_background.load(folder + QStringLiteral("ss_ctrl_bg.jpg"), skinkit::PictureLoader::JpegOnly);
    for (const ButtonLook &look : kLooks) {
        auto *button = new skinkit::CButtonEx(this);
        button->setPictureLoader(skinkit::PictureLoader::JpegOnly);
        button->move(look.at);
        button->resize(0, 0);
        button->LoadBitmap(folder + QString::fromLatin1(look.image));
        button->setFocusPolicy(Qt::NoFocus);
        if (const auto tip = texts.text(look.toolTip))
            button->SetToolTipText(*tip);
        const Button id = look.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] { emit clicked(id); });
        m_buttons[indexOf(look.id)] = button;
    }
    enableButton(Pause, false);
    enableButton(Previous, false);
}

skinkit::CButtonEx *ControlBar::button(Button id) const
{
    return m_buttons[indexOf(id)];
}

void ControlBar::enableButton(Button id, bool enabled)
{
    button(id)->EnableWindow(enabled);
}

bool ControlBar::isButtonEnabled(Button id) const
{
    return button(id)->IsWindowEnabled();
}

void ControlBar::remember(EffectStyle style, Direction direction)
{
    m_style = style;
    m_direction = direction;
}

void ControlBar::paintEvent(QPaintEvent *)
{
    if (m_background.isNull())
        return;
    QPainter painter(this);
    m_background.draw(painter, QPoint(0, 0));
}

} // namespace talvane::picreel
