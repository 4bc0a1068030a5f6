#pragma once

#include "emulator/emulatorextension.h"

namespace talvane::emulator {

// What the handset says of itself: maker, model, revision, serial number, activity and signal.
std::unique_ptr<CommandGroup> makeIdentityCommands();

} // namespace talvane::emulator
