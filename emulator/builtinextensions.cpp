#include "emulator/calendarcommands.h"
#include "emulator/handsetbookcommands.h"
#include "emulator/handsetemulator.h"
#include "emulator/identitycommands.h"
#include "emulator/messagecommands.h"
#include "emulator/simbookcommands.h"
#include "emulator/transfer.h"

namespace talvane::emulator {

void registerBuiltInExtensions(HandsetEmulator &emulator)
{
    registerTransferExtension(emulator);
}

std::vector<std::unique_ptr<CommandGroup>> makeCommandGroups()
{
    std::vector<std::unique_ptr<CommandGroup>> groups;
    groups.push_back(makeIdentityCommands());
    // The message group answers every malformed "+CM..." line itself, so it comes first.
    groups.push_back(makeMessageCommands());
    groups.push_back(makeSimBookCommands());
    groups.push_back(makeHandsetBookCommands());
    groups.push_back(makeCalendarCommands());
    return groups;
}

} // namespace talvane::emulator
