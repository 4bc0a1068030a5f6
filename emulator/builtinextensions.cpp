#include "emulator/handsetemulator.h"

#ifdef TALVANE_EMULATOR_TRANSFER
#include "emulator/transfer.h"
#endif

namespace talvane::emulator {

void registerBuiltInExtensions([[maybe_unused]] HandsetEmulator &emulator)
{
#ifdef TALVANE_EMULATOR_TRANSFER
    registerTransferExtension(emulator);
#endif
}

} // namespace talvane::emulator
