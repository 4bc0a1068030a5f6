#include "setupdeck/core/startup.h"

namespace talvane::setupdeck {

skinkit::StartResult startSetupDeck()
{
    skinkit::beginStart();
    return skinkit::StartResult::Ran;
}

} // namespace talvane::setupdeck
