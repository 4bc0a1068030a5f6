#include "picreel/core/showsettings.h"

#include <algorithm>

namespace talvane::picreel {

ShowSettings ShowSettings::clamped() const
{
    ShowSettings result = *this;
    result.holdTime = std::clamp(holdTime, kMinHoldTime, kMaxHoldTime);
    result.size = std::clamp(size, kMinSize, kMaxSize);
    const int style = static_cast<int>(effectStyle);
    if (style < 0 || style >= kEffectStyleCount)
        result.effectStyle = EffectStyle::None;
    const int dir = static_cast<int>(direction);
    if (dir < 0 || dir >= kDirectionCount)
        result.direction = Direction::Right;
    return result;
}

} // namespace talvane::picreel
