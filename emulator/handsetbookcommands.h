#pragma once

#include "emulator/emulatorextension.h"

namespace talvane::emulator {

// The handset's own book of contacts: *OPBR, *OPBW, *OPBD.
std::unique_ptr<CommandGroup> makeHandsetBookCommands();

} // namespace talvane::emulator
