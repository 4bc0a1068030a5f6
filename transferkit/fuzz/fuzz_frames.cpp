// Feeds arbitrary bytes to the block decoder, in pieces whose size the first byte sets. Every
// block it finds sound must be there, encoded byte for byte, in what it was given, and no byte
// is both a block and text.

#include "transferkit/frame.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace talvane::transferkit;
    if (size == 0)
        return 0;
    const qsizetype piece = data[0] % 200 + 1;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    FrameDecoder decoder;
    qsizetype sound = 0, stray = 0;
    for (qsizetype i = 0; i < bytes.size(); i += piece) {
        decoder.feed(bytes.mid(i, piece));
        while (auto e = decoder.next()) {
            if (e->damaged)
                continue;
            const QByteArray wire = encodeFrame(e->frame);
            if (!bytes.contains(wire))
                std::abort();
            sound += wire.size();
        }
        stray += decoder.takeStrayBytes().size();
    }
    if (sound + stray + decoder.flushPending().size() != bytes.size())
        std::abort();
    return 0;
}
