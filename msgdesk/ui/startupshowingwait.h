#pragma once

#include "msgdesk/core/startup.h"

namespace talvane::msgdesk {

// The program's start-up (startUp) with the wait cursor and a splash of the handset's picture and
// the program's title up while the first Connect lasts, since it can take seconds when no handset
// answers; both are gone when a message comes and when it returns.
StartUpBranch startUpShowingWait(HandsetLink &link, skinkit::TextTable &texts, StartUpOptions options = {});

} // namespace talvane::msgdesk
