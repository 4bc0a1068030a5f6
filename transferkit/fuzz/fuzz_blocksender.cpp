// Plays arbitrary bytes as the receiver a block sender hears while it sends a fixed stream: a
// script of steps, each four bytes (what, a sequence number, an argument, a pause of up to
// 2.55 s). A step acknowledges (with or without a status byte), asks for a block again, aborts,
// sends a damaged acknowledgement or noise, or acknowledges everything sent so far. The time is
// the script's own.
//
// Whatever the script, every block the sender writes is its own part of the stream, End follows
// the last block, it never counts more acknowledged than it sent, it is done only once its End
// was acknowledged (with the status that acknowledgement carried), and once the script is over
// it ends within its silence.

#include "transferkit/blocksender.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace talvane::transferkit;

constexpr int kBlock = 64;
constexpr int kBlocks = 20;

QByteArray stream()
{
    QByteArray s(kBlock * kBlocks, '\0');
    for (qsizetype i = 0; i < s.size(); ++i)
        s[i] = char(i * 13 % 251);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QByteArray kStream = stream();
    LinkTiming timing;
    timing.blockSize = kBlock;
    std::int64_t now = 0;
    BlockSender sender(timing, now);
    qsizetype pushed = 0;
    std::uint32_t sent = 0; // one past the highest block written
    bool endSent = false;
    int endStatus = -1; // the status of the acknowledgement of End fed, -1 for none yet
    std::int64_t lastStep = 0;

    const auto pump = [&] {
        while (sender.room() > 0 && pushed < kStream.size()) {
            const qsizetype n = std::min<qsizetype>(sender.room(), kStream.size() - pushed);
            sender.push(kStream.mid(pushed, n));
            pushed += n;
        }
        if (pushed == kStream.size())
            sender.finish();
        FrameDecoder out;
        out.feed(sender.takeOutput(now));
        sender.written(now);
        while (auto e = out.next()) {
            const Frame &f = e->frame;
            if (e->damaged)
                std::abort();
            if (f.type == FrameType::Data && (f.seq >= std::uint32_t(kBlocks) ||
                                              f.payload != kStream.mid(qsizetype(f.seq) * kBlock, kBlock)))
                std::abort();
            if (f.type == FrameType::End && f.seq != std::uint32_t(kBlocks))
                std::abort();
            if (f.type == FrameType::Ack || f.type == FrameType::Nak)
                std::abort();
            if (f.type == FrameType::Data || f.type == FrameType::End) {
                sent = std::max(sent, f.seq + 1);
                endSent = endSent || f.type == FrameType::End;
            }
        }
        if (sender.bytesAcknowledged() > qint64(sent) * kBlock || sender.bytesAcknowledged() > kStream.size())
            std::abort();
        if (sender.state() == BlockSender::State::Done &&
            (endStatus < 0 || int(sender.peerStatus()) != endStatus))
            std::abort();
    };

    pump();
    for (std::size_t i = 0; i + 4 <= size && sender.state() == BlockSender::State::Running; i += 4) {
        const std::uint8_t what = data[i] % 8;
        const std::uint32_t seq = data[i + 1] % 32;
        const std::uint8_t arg = data[i + 2];
        QByteArray wire;
        Frame ack{FrameType::Ack, seq, {}};
        switch (what) {
        case 0:
        case 1:
            if (arg % 4)
                ack.payload = QByteArray(1, char(arg % 4 - 1));
            wire = encodeFrame(ack);
            break;
        case 2:
            wire = encodeFrame({FrameType::Nak, seq, {}});
            break;
        case 3:
            wire = encodeFrame({FrameType::Abort, seq, QByteArray(arg % 2, char(arg % 3))});
            break;
        case 4: // damaged
            wire = encodeFrame(ack);
            wire[arg % wire.size()] = char(wire[arg % wire.size()] ^ 0x24);
            break;
        case 5: // noise
            wire = QByteArray(arg % 32 + 1, char(seq));
            break;
        default: // everything written so far has arrived
            ack.seq = sent;
            if (endSent && arg % 4)
                ack.payload = QByteArray(1, char(arg % 4 - 1));
            wire = encodeFrame(ack);
            break;
        }
        // What an acknowledgement of End would tell the sender.
        FrameDecoder mine;
        mine.feed(wire);
        if (auto e = mine.next(); e && !e->damaged && e->frame.type == FrameType::Ack && endSent &&
                                  e->frame.seq == std::uint32_t(kBlocks) + 1 && endStatus < 0)
            endStatus = e->frame.payload.isEmpty() ? 0 : static_cast<unsigned char>(e->frame.payload[0]);
        now += std::int64_t(data[i + 3]) * 10;
        lastStep = now;
        sender.onBytes(wire, now);
        pump();
    }
    // The receiver is gone: only time passes, and the sender gives up on its own. It waits
    // longer for a line it measured slower, but no acknowledgement took longer than the whole
    // script: the rate is at least a block in that time, so its queue drains within two windows
    // of such blocks, and its silence is 3 s and one window more.
    const std::int64_t limit =
        lastStep + timing.silenceMs + 3 * timing.window * std::max<std::int64_t>(lastStep, 1) + 1000;
    while (sender.state() == BlockSender::State::Running) {
        if (now > limit)
            std::abort();
        now += 10;
        pump();
    }
    return 0;
}
