#pragma once

#include "picreel/core/effectstyle.h"

namespace talvane::picreel {

class RandomSource;

// Turns the settings' style and direction into the effect of one picture. RandStyle draws anew
// for every call: 0 to 24, or 0 to 23 with random placement on (Motion cannot follow a randomly
// placed picture). A style outside the list gives None; a direction outside its list counts as Right.
TransitionEffect chooseEffect(EffectStyle style, Direction direction, bool randomPlacement,
                              RandomSource &random);

} // namespace talvane::picreel
