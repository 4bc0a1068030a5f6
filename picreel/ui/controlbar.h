#pragma once

#include "picreel/core/effectstyle.h"

#include "skinkit/cbuttonex.h"
#include "skinkit/cimage.h"

#include <QWidget>

#include <array>

namespace talvane::picreel {

class UiText;

// The player's bar of seven image buttons in the top-left corner, over its background picture.
// Every picture comes from the show folder; a missing one leaves its button without size (it
// cannot be seen or clicked) or the bar unpainted. The bar remembers the effect style and
// direction last confirmed in the settings dialog.
class ControlBar : public QWidget
{
    Q_OBJECT
public:
    enum Button
    {
        About = 1005,
        Settings = 1006,
        Previous = 1007,
        Play = 1008,
        Pause = 1009,
        Next = 1010,
        Close = 1011,
    };
    static constexpr std::array<Button, 7> kButtons = {Settings, Play, Pause, Previous, Next, Close, About};
    static constexpr QSize kSize{256, 33};

    ControlBar(const QString &folder, const UiText &texts, QWidget *parent = nullptr);

    skinkit::CButtonEx *button(Button id) const;
    void enableButton(Button id, bool enabled);
    bool isButtonEnabled(Button id) const;

    EffectStyle rememberedStyle() const { return m_style; }
    Direction rememberedDirection() const { return m_direction; }
    void remember(EffectStyle style, Direction direction);

    // The picture file and tooltip key of a button.
    static const char *imageFile(Button id);
    static const char *toolTipKey(Button id);
    static QPoint buttonPosition(Button id);

signals:
    void clicked(talvane::picreel::ControlBar::Button id);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    skinkit::CImage m_background;
    std::array<skinkit::CButtonEx *, 7> m_buttons{};
    EffectStyle m_style = EffectStyle::None;
    Direction m_direction = Direction::Right;
};

} // namespace talvane::picreel
