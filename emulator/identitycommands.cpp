#include "emulator/identitycommands.h"

namespace talvane::emulator {

namespace {

// What the standard phone says it is.
constexpr char kStandardMaker[] = "Emulated", kStandardModel[] = "Standard GSM phone";

class IdentityCommands : public CommandGroup
{
public:
    bool handle(const AtCommand &command, EmulatorSession &session) override
    {
        const QByteArray &name = command.name;
        if (name == "I" || name == "+CGMM" || name == "+GMM") {
            session.reply(session.standard() ? QByteArray(kStandardModel) : session.state().model.toUtf8());
        } else if (name == "+CGMI" || name == "+GMI") {
            session.reply(session.standard() ? kStandardMaker : "Orvik");
        } else if (name == "+CGMR" || name == "+GMR") {
            session.reply("1.00");
        } else if (name == "+CGSN" || name == "+GSN") {
            session.reply("350000000000001");
        } else if (name == "+CPAS") {
            session.reply("+CPAS: 0");
        } else if (name == "+CSQ") {
            session.reply("+CSQ: 21,99");
        } else {
            return false;
        }
        session.ok();
        return true;
    }
};

} // namespace

std::unique_ptr<CommandGroup> makeIdentityCommands()
{
    return std::make_unique<IdentityCommands>();
}

} // namespace talvane::emulator
