#include "picreel/core/effectstyle.h"

namespace talvane::picreel {

const char *effectStyleTextKey(EffectStyle style)
{
    static const char *const keys[kEffectStyleCount] = {
        "IDS_STR_NONE",   "IDS_STR_VLINE", "IDS_STR_HLINE",  "IDS_STR_SLIDE",     "IDS_STR_DROP",
        "IDS_STR_RANDOM", "IDS_STR_CYCLE", "IDS_STR_WIPE",   "IDS_STR_MOVEIN",    "IDS_STR_BWIPE",
        "IDS_STR_CROSS",  "IDS_STR_MATTE", "IDS_STR_MOTION", "IDS_STR_RANDSTYLE",
    };
    const int n = static_cast<int>(style);
    return n >= 0 && n < kEffectStyleCount ? keys[n] : nullptr;
}

const char *directionTextKey(Direction direction)
{
    static const char *const keys[kDirectionCount] = {"IDS_STR_RIGHT", "IDS_STR_LEFT", "IDS_STR_UP",
                                                      "IDS_STR_DOWN"};
    const int n = static_cast<int>(direction);
    return n >= 0 && n < kDirectionCount ? keys[n] : nullptr;
}

bool styleUsesDirection(EffectStyle style)
{
    return style == EffectStyle::Slide || style == EffectStyle::Drop || style == EffectStyle::Wipe ||
           style == EffectStyle::MoveIn;
}

} // namespace talvane::picreel
