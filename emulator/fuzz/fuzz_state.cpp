// Feeds arbitrary bytes to the handset state loader. A state it accepts saves to JSON that
// loads again to the same state.

#include "emulator/handsetstate.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using talvane::emulator::HandsetState;
    const auto state = HandsetState::fromJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!state)
        return 0;
    const QByteArray json = state->toJson();
    const auto again = HandsetState::fromJson(json);
    if (!again || again->toJson() != json)
        std::abort();
    return 0;
}
