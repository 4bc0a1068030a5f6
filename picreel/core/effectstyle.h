#pragma once

namespace talvane::picreel {

// The effect styles of the settings dialog's list, in the list's order.
enum class EffectStyle : int
{
    None = 0,
    VLine,
    HLine,
    Slide,
    Drop,
    Random,
    Cycle,
    Wipe,
    MoveIn,
    BWipe,
    Cross,
    Matte,
    Motion,
    RandStyle,
};

// The directions of the settings dialog's list. Right: the picture enters or grows from the
// left edge towards the right; Up: from the bottom towards the top.
enum class Direction : int
{
    Right = 0,
    Left,
    Up,
    Down,
};

// The numbered transitions the engine draws.
enum class TransitionEffect : int
{
    None = 0,
    VLine,
    HLine,
    SlideRight,
    SlideLeft,
    SlideDown,
    SlideUp,
    DropDown,
    DropUp,
    DropRight,
    DropLeft,
    Random,
    Cycle,
    WipeRight,
    WipeLeft,
    WipeDown,
    WipeUp,
    MoveInRight,
    MoveInLeft,
    MoveInDown,
    MoveInUp,
    BWipe,
    Cross,
    Matte,
    Motion,
};

inline constexpr int kEffectStyleCount = 14;
inline constexpr int kDirectionCount = 4;
inline constexpr int kTransitionEffectCount = 25;

// Interface text keys of the style and direction list entries; nullptr outside the ranges.
const char *effectStyleTextKey(EffectStyle style);
const char *directionTextKey(Direction direction);

// Styles whose effect depends on the direction (Slide, Drop, Wipe, MoveIn).
bool styleUsesDirection(EffectStyle style);

} // namespace talvane::picreel
