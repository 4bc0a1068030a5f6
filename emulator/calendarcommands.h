#pragma once

#include "emulator/emulatorextension.h"

namespace talvane::emulator {

// The handset's calendar: *OCAR, *OCAW, *OCAD.
std::unique_ptr<CommandGroup> makeCalendarCommands();

} // namespace talvane::emulator
