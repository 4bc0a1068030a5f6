#pragma once

#include "emulator/emulatorextension.h"

namespace talvane::emulator {

// The 3GPP phone book on the SIM (and on a standard phone, in its memory): +CPBS, +CPBR, +CPBW.
std::unique_ptr<CommandGroup> makeSimBookCommands();

} // namespace talvane::emulator
