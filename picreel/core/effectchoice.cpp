#include "picreel/core/effectchoice.h"

#include "picreel/core/randomsource.h"

namespace talvane::picreel {

TransitionEffect chooseEffect(EffectStyle style, Direction direction, bool randomPlacement,
                              RandomSource &random)
{
    using E = TransitionEffect;
    // Right, Left, Up, Down for the styles that take a direction.
    static const E slide[4] = {E::SlideRight, E::SlideLeft, E::SlideUp, E::SlideDown};
    static const E drop[4] = {E::DropRight, E::DropLeft, E::DropUp, E::DropDown};
    static const E wipe[4] = {E::WipeRight, E::WipeLeft, E::WipeUp, E::WipeDown};
    static const E moveIn[4] = {E::MoveInRight, E::MoveInLeft, E::MoveInUp, E::MoveInDown};

    int dir = static_cast<int>(direction);
    if (dir < 0 || dir >= kDirectionCount)
        dir = 0;
    switch (style) {
    case EffectStyle::None:
        return E::None;
    case EffectStyle::VLine:
        return E::VLine;
    case EffectStyle::HLine:
        return E::HLine;
    case EffectStyle::Slide:
        return slide[dir];
    case EffectStyle::Drop:
        return drop[dir];
    case EffectStyle::Random:
        return E::Random;
    case EffectStyle::Cycle:
        return E::Cycle;
    case EffectStyle::Wipe:
        return wipe[dir];
    case EffectStyle::MoveIn:
        return moveIn[dir];
    case EffectStyle::BWipe:
        return E::BWipe;
    case EffectStyle::Cross:
        return E::Cross;
    case EffectStyle::Matte:
        return E::Matte;
    case EffectStyle::Motion:
        return E::Motion;
    case EffectStyle::RandStyle:
        return static_cast<E>(
            random.below(randomPlacement ? kTransitionEffectCount - 1 : kTransitionEffectCount));
    }
    return E::None;
}

} // namespace talvane::picreel
