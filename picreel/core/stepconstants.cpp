#include "picreel/core/stepconstants.h"

namespace talvane::picreel {

StepConstants StepConstants::forKind(EngineKind kind)
{
    if (kind == EngineKind::FullScreen)
        return StepConstants{40, 1, 5, 100, 40, 1, 40, 1, 40, 1, 40, 1, 5, 100, 40, 100, 200};
    return StepConstants{10, 100, 10, 100, 10, 100, 10, 100, 10, 100, 10, 100, 10, 100, 10, 100, 1};
}

} // namespace talvane::picreel
