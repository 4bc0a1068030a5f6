// Feeds arbitrary bytes to the emulated handset's command parser, in pieces whose size the first
// byte sets: command lines, PDUs after AT+CMGS and AT+CMGW, noise. The handset holds a few
// messages, entries and events to begin with. Whatever the commands did, the state it would save
// keeps within its capacities and loads again to the same state, as the next start reads it.

#include "emulator/handsetemulator.h"
#include "emulator/handsetsession.h"

#include <QLoggingCategory>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace talvane::emulator;

HandsetState startingState()
{
    static const auto state = HandsetState::fromJson(R"({
      "sim": {"messageCapacity": 5, "messages": [{"status": 1, "number": "+491711234567", "text": "Hi"}],
              "phonebookCapacity": 4, "phonebook": [{"number": "+4930", "name": "Anna"}]},
      "handset": {"messageCapacity": 6, "contacts": [{"name": "Bo", "mobile": "0123", "birthday": "1990-01-31"}],
                  "contactCapacity": 3,
                  "calendar": [{"title": "T", "start": "2005-03-07", "end": "2005-03-08", "time": "09:30"}],
                  "calendarCapacity": 3}
    })");
    if (!state)
        std::abort(); // the starting state itself is wrong
    return *state;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("talvane.*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const int sink = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    EmulatorOptions options;
    options.builtInExtensions = false;
    HandsetEmulator handset(options);
    handset.setState(startingState());
    EmulatorLine line(sink, 0, {});
    {
        HandsetSession session(handset, line);
        const qsizetype piece = data[0] % 64 + 1;
        const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
        for (qsizetype i = 0; i < bytes.size(); i += piece)
            session.feed(bytes.mid(i, piece));
    }
    const HandsetState s = handset.state();
    if (int(s.simMessages.size()) > s.simMessageCapacity ||
        int(s.handsetMessages.size()) > s.handsetMessageCapacity ||
        int(s.simBook.size()) > s.simBookCapacity || int(s.contacts.size()) > s.contactCapacity ||
        int(s.calendar.size()) > s.calendarCapacity)
        std::abort();
    const QByteArray json = s.toJson();
    const auto again = HandsetState::fromJson(json);
    if (!again || again->toJson() != json)
        std::abort();
    return 0;
}
