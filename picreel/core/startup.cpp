#include "picreel/core/startup.h"

namespace talvane::picreel {

skinkit::StartResult startPicReel()
{
    skinkit::beginStart();
    return skinkit::StartResult::Ran;
}

} // namespace talvane::picreel
