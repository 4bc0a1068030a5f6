#pragma once

#include "emulator/emulatorextension.h"

namespace talvane::emulator {

// The 3GPP message commands in PDU mode (+CMGF, +CPMS, +CMGL, +CMGR, +CMGD, +CMGS, +CMGW) and the handset's
// listing of its own messages, *OMGL.
std::unique_ptr<CommandGroup> makeMessageCommands();

} // namespace talvane::emulator
