#pragma once

#include "emulator/emulatorextension.h"

#include <memory>

namespace talvane::emulator {

class HandsetEmulator;

// The file transfer commands of docs/transfer-protocol.md: identification, backup of every
// folder or of the contacts, and writing files into the folders. Claims "+TK".
std::shared_ptr<EmulatorExtension> makeTransferExtension();
void registerTransferExtension(HandsetEmulator &emulator);

} // namespace talvane::emulator
