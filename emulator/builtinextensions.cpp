#include "emulator/handsetemulator.h"
#include "emulator/transfer.h"

namespace talvane::emulator {

void registerBuiltInExtensions(HandsetEmulator &emulator)
{
    registerTransferExtension(emulator);
}

} // namespace talvane::emulator
