#pragma once

#include "picreel/core/effectstyle.h"

namespace talvane::picreel {

// The settings of one slide show view. They live in memory only: every start begins with the
// defaults, and nothing is written back.
struct ShowSettings
{
    static constexpr int kMinHoldTime = 1;
    static constexpr int kMaxHoldTime = 120;
    static constexpr int kMinSize = 25;
    static constexpr int kMaxSize = 100;

    int holdTime = 1; // seconds a picture stays after its transition while playing
    int size = 100;   // percent applied to every picture after fitting
    EffectStyle effectStyle = EffectStyle::None;
    Direction direction = Direction::Right;
    bool randomPlacement = false;
    bool fitLarge = true;  // shrink pictures larger than the window
    bool fitSmall = false; // enlarge pictures smaller than the window
    bool repeat = false;   // start again at the end of the list

    // A copy with every field brought into its range (style and direction outside their
    // lists become None and Right).
    ShowSettings clamped() const;

    bool operator==(const ShowSettings &) const = default;
};

} // namespace talvane::picreel
