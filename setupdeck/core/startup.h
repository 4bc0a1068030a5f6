#pragma once

#include "skinkit/startresult.h"

namespace talvane::setupdeck {

// The setup panel's start-up before its window: the toolkit's window messages. The panel has no
// step that ends the run, so it always gives Ran.
skinkit::StartResult startSetupDeck();

} // namespace talvane::setupdeck
