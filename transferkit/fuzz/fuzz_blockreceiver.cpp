// Plays arbitrary bytes as the sender a block receiver hears: a script of steps, each four bytes
// (what, a sequence number, an argument, a pause of up to 2.55 s). A step sends a data block
// carrying its part of a fixed stream, End, an acknowledgement, request or Abort, a damaged or a
// cut block, or noise. The time is the script's own.
//
// Whatever the script, the receiver delivers a true prefix of the stream, acknowledges exactly
// what it delivered, asks only for blocks it has not got, takes End only once everything before
// it arrived, and once the script is over ends within its silence: 3 s and a window's time at
// the rate the sender's blocks arrived, whatever else the line brought.

#include "transferkit/blockreceiver.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace talvane::transferkit;

constexpr int kBlock = 64;
constexpr int kBlocks = 64;

QByteArray stream()
{
    // No marker byte inside, so a block's payload never holds the start of another.
    QByteArray s(kBlock * kBlocks, '\0');
    for (qsizetype i = 0; i < s.size(); ++i)
        s[i] = char(i * 7 % 160);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QByteArray kStream = stream();
    LinkTiming timing;
    timing.blockSize = kBlock;
    std::int64_t now = 0;
    BlockReceiver receiver(timing, now);
    QByteArray delivered;
    std::int64_t lastHeard = 0;
    FrameDecoder heard;
    std::int64_t lastBlock = -1; // when the last sound block or End was heard
    std::int64_t longestGap = 0; // between two of them
    qsizetype deliveredBefore = 0;
    std::int64_t endSeq = -1; // the End the receiver took, if any

    const auto check = [&] {
        delivered += receiver.takeData();
        if (!kStream.startsWith(delivered))
            std::abort();
        if (receiver.state() == BlockReceiver::State::EndReceived) {
            endSeq = std::int64_t(delivered.size() / kBlock);
            receiver.acceptEnd(LinkStatus::Ok, now);
        }
        FrameDecoder out;
        out.feed(receiver.takeOutput(now));
        while (auto e = out.next()) {
            const Frame &f = e->frame;
            if (e->damaged)
                std::abort();
            // Acknowledged: what was delivered, counting what this step delivered.
            if (f.type == FrameType::Ack && f.payload.isEmpty() &&
                (std::int64_t(f.seq) * kBlock < deliveredBefore ||
                 std::int64_t(f.seq) * kBlock > delivered.size()))
                std::abort();
            if (f.type == FrameType::Ack && !f.payload.isEmpty() &&
                (endSeq < 0 || std::int64_t(f.seq) != endSeq + 1 || delivered.size() != endSeq * kBlock))
                std::abort();
            if (f.type == FrameType::Nak && std::int64_t(f.seq) * kBlock < deliveredBefore)
                std::abort();
            if (f.type == FrameType::Data || f.type == FrameType::End)
                std::abort();
        }
    };

    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        const std::uint8_t what = data[i] % 8;
        const std::uint32_t seq = data[i + 1];
        const std::uint8_t arg = data[i + 2];
        QByteArray wire;
        switch (what) {
        case 0:
        case 1:
        case 2:
            wire = encodeFrame(
                {FrameType::Data, seq % kBlocks, kStream.mid(qsizetype(seq % kBlocks) * kBlock, kBlock)});
            break;
        case 3:
            wire = encodeFrame({FrameType::End, seq, {}});
            break;
        case 4:
            wire = encodeFrame({FrameType(2 + arg % 4), seq, QByteArray(arg % 2, char(arg % 3))});
            break;
        case 5: // damaged
            wire = encodeFrame(
                {FrameType::Data, seq % kBlocks, kStream.mid(qsizetype(seq % kBlocks) * kBlock, kBlock)});
            wire[kFrameHeaderSize + arg % kBlock] = char(wire[kFrameHeaderSize + arg % kBlock] ^ 0x5A);
            break;
        case 6: // cut short
            wire = encodeFrame({FrameType::Data, seq % kBlocks,
                                kStream.mid(qsizetype(seq % kBlocks) * kBlock, kBlock)})
                       .left(arg % (kBlock + kFrameOverhead));
            break;
        default: // noise: what a probe or a line sends, never a marker
            wire = QByteArray(arg % 32 + 1, char(seq % 0xA5));
            break;
        }
        now += std::int64_t(data[i + 3]) * 10;
        // What the receiver hears when: a block held up behind a cut one is heard only with the
        // bytes that end the cut one.
        if (receiver.state() != BlockReceiver::State::Done &&
            receiver.state() != BlockReceiver::State::Failed) {
            heard.feed(wire);
            while (auto e = heard.next()) {
                if (e->damaged)
                    continue;
                lastHeard = now;
                if (e->frame.type == FrameType::Data || e->frame.type == FrameType::End) {
                    if (lastBlock >= 0)
                        longestGap = std::max(longestGap, now - lastBlock);
                    lastBlock = now;
                }
            }
        }
        deliveredBefore = delivered.size();
        receiver.onBytes(wire, now);
        check();
    }
    // The sender is gone: only time passes.
    // The rate counts blocks only, and no more than seven of them (the last block's worth of bytes
    // after the oldest, End being the smallest), so at most six gaps between blocks.
    const std::int64_t limit = lastHeard + timing.silenceMs +
                               std::max<std::int64_t>(timing.windowDrainMs(), 8 * 6 * longestGap) + 100;
    while (receiver.state() != BlockReceiver::State::Done &&
           receiver.state() != BlockReceiver::State::Failed) {
        if (now > limit)
            std::abort();
        now += 10;
        check();
    }
    return 0;
}
