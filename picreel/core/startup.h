#pragma once

#include "skinkit/startresult.h"

namespace talvane::picreel {

// The slide show's start-up before its window: the toolkit's window messages. The show has no
// step that ends the run, so it always gives Ran.
skinkit::StartResult startPicReel();

} // namespace talvane::picreel
