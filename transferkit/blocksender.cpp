#include "transferkit/blocksender.h"

#include "platform/clock.h"

#include <algorithm>

namespace talvane::transferkit {

BlockSender::BlockSender(const LinkTiming &timing, qint64 now)
    : m_timing(timing), m_lastHeard(now), m_lastProgress(now)
{
    m_timing.blockSize = std::clamp(m_timing.blockSize, 1, kMaxPayload);
    m_timing.window = std::max(1, m_timing.window);
}

qsizetype BlockSender::room() const
{
    if (m_state != State::Running || m_finished)
        return 0;
    const qsizetype cap = qsizetype(m_timing.blockSize) * m_timing.window;
    return std::max<qsizetype>(0, cap - m_queue.size());
}

void BlockSender::push(const QByteArray &data)
{
    if (m_state == State::Running && !m_finished)
        m_queue.append(data);
}

void BlockSender::finish()
{
    m_finished = true;
}

void BlockSender::abort(LinkStatus status)
{
    if (m_state != State::Running)
        return;
    giveUp(QStringLiteral("transfer aborted"), status);
}

// Tells the receiver, so that it ends at once instead of waiting out its silence.
void BlockSender::giveUp(const QString &why, LinkStatus status)
{
    m_out.append(encodeFrame({FrameType::Abort, m_nextSeq, QByteArray(1, char(status))}));
    fail(why);
}

void BlockSender::fail(const QString &why)
{
    m_state = State::Failed;
    m_error = why;
    m_unacked.clear();
    m_queue.clear();
}

double BlockSender::lineRate() const
{
    const std::size_t n = std::min(m_rateCount, m_rates.size());
    if (n == 0)
        return m_timing.bytesPerMs;
    return *std::max_element(m_rates.begin(), m_rates.begin() + qsizetype(n));
}

void BlockSender::addRate(double bytesPerMs)
{
    m_rates[m_rateCount++ % m_rates.size()] = bytesPerMs;
}

// The receiver acknowledges every sound data frame the moment it has arrived, so the times of
// the acknowledgements tell how fast the line carries frames. Those handled at one moment are
// counted together: the ones at the oldest moment kept arrived before it, every later one in
// the span since. Damaged frames, which nobody acknowledges, make the figure lower, never higher.
void BlockSender::measure(qint64 now)
{
    if (!m_acks.empty() && m_acks.back().first == now)
        ++m_acks.back().second;
    else
        m_acks.emplace_back(now, 1);
    const int enough = m_timing.window;
    auto since = [this] {
        int n = 0;
        for (auto it = std::next(m_acks.begin()); it != m_acks.end(); ++it)
            n += it->second;
        return n;
    };
    while (m_acks.size() > 2 && since() - m_acks[1].second >= enough)
        m_acks.pop_front();
    const int frames = since();
    if (frames < enough)
        return;
    const double bytes = double(frames) * (m_timing.blockSize + kFrameOverhead);
    addRate(bytes / double(now - m_acks.front().first));
}

void BlockSender::sendWire(const QByteArray &wire, qint64 now)
{
    m_out.append(wire);
    // Written bytes queue up in front of the line; keep track of when it will have carried them.
    const double rate = lineRate();
    const double ms = rate > 0 ? double(wire.size()) / rate : 0.0;
    m_lineFreeAt = std::max(m_lineFreeAt, now) + qint64(ms) + 1;
}

// The wait beyond the line's own time: retransmitMs on a line as slow as assumed, less on a
// faster one (a window's time there), never so little that an answer on its way is missed.
qint64 BlockSender::retransmitDeadline() const
{
    const qint64 margin =
        std::clamp<qint64>(m_timing.windowDrainMs(lineRate()), std::min<qint64>(150, m_timing.retransmitMs),
                           m_timing.retransmitMs);
    return std::max(m_lastProgress, m_lineFreeAt) + margin;
}

// The peer answers every frame that reaches it, so once the line has carried the last new frame
// it has no reason to stay quiet. Frames sent again do not put this off: they are sent because
// the peer is quiet, and a peer that is gone would otherwise be given up only when they run out.
qint64 BlockSender::silenceDeadline() const
{
    return std::max(m_lastHeard, m_newFramesFreeAt) + m_timing.silenceMs +
           m_timing.windowDrainMs(lineRate()) + 1;
}

void BlockSender::resend(Pending &p, qint64 now)
{
    if (++p.retries > m_timing.maxRetries) {
        giveUp(QStringLiteral("damaged data could not be repaired"));
        return;
    }
    ++m_retransmissions;
    sendWire(p.wire, now);
}

void BlockSender::handle(const Frame &f, qint64 now)
{
    switch (f.type) {
    case FrameType::Ack: {
        measure(now);
        if (f.seq <= m_base || f.seq > m_nextSeq)
            return;
        qint64 wire = 0;
        for (auto it = m_unacked.begin(); it != m_unacked.end() && it->first < f.seq; ++it) {
            m_bytesAcked += it->second.dataBytes;
            wire += it->second.wire.size();
        }
        // A frame sent onto an idle line and acknowledged: the line carried what was acknowledged
        // since it was first sent (at least; the way back, the peer's work and any copy sent again
        // take time too), so a line slower than assumed is known from its first acknowledgement.
        // Not when the write itself held the acknowledgement up for most of that time.
        if (const Pending &first = m_unacked.begin()->second;
            first.ontoIdleLine && first.writtenAt >= 0 &&
            2 * (first.writtenAt - first.firstSent) < now - first.firstSent)
            addRate(double(wire) / double(std::max<qint64>(1, now - first.firstSent)));
        m_unacked.erase(m_unacked.begin(), m_unacked.lower_bound(f.seq));
        m_base = f.seq;
        m_lastProgress = now;
        // What is acknowledged has left the line; the rest takes its time at the rate now known,
        // which may be slower than the rate its sending was reckoned at.
        qint64 queued = 0;
        for (const auto &[seq, p] : m_unacked)
            queued += p.wire.size();
        m_lineFreeAt = now + qint64(double(queued) / lineRate()) + 1;
        if (m_endQueued && m_unacked.empty()) {
            m_peerStatus =
                f.payload.isEmpty() ? LinkStatus::Ok : LinkStatus(static_cast<unsigned char>(f.payload[0]));
            m_state = State::Done;
        }
        return;
    }
    case FrameType::Nak:
        // The receiver asks once for each damaged copy it sees and again only when a resent
        // copy had time to arrive, so every request is answered.
        if (auto it = m_unacked.find(f.seq); it != m_unacked.end())
            resend(it->second, now);
        return;
    case FrameType::Abort:
        m_peerStatus =
            f.payload.isEmpty() ? LinkStatus::Failed : LinkStatus(static_cast<unsigned char>(f.payload[0]));
        fail(QStringLiteral("the receiver gave up"));
        return;
    case FrameType::Data:
    case FrameType::End:
        return; // not ours to receive
    }
}

void BlockSender::onBytes(const QByteArray &bytes, qint64 now)
{
    if (m_state != State::Running)
        return;
    m_decoder.feed(bytes);
    while (auto e = m_decoder.next()) {
        if (e->damaged)
            continue;
        m_lastHeard = now;
        handle(e->frame, now);
        if (m_state != State::Running)
            return;
    }
}

void BlockSender::queueFrame(const Frame &frame, int dataBytes, qint64 now)
{
    Pending p;
    p.wire = encodeFrame(frame);
    p.dataBytes = dataBytes;
    p.firstSent = now;
    p.ontoIdleLine = m_unacked.empty() && now >= m_lineFreeAt;
    sendWire(p.wire, now);
    m_newFramesFreeAt = m_lineFreeAt;
    if (m_unacked.empty())
        m_lastProgress = now;
    m_unacked.emplace(frame.seq, std::move(p));
    ++m_nextSeq;
}

QByteArray BlockSender::takeOutput(qint64 now)
{
    if (m_state == State::Running) {
        if (m_unacked.empty())
            m_lastHeard = now; // nothing asked of the peer, so its silence means nothing
        if (now >= silenceDeadline()) {
            giveUp(QStringLiteral("the peer stopped answering"));
        } else if (!m_unacked.empty() && now >= retransmitDeadline()) {
            m_lastProgress = now;
            resend(m_unacked.begin()->second, now);
        }
    }
    while (m_state == State::Running && m_nextSeq - m_base < std::uint32_t(m_timing.window)) {
        const bool full = m_queue.size() >= m_timing.blockSize;
        if (!full && !(m_finished && !m_queue.isEmpty()))
            break;
        const qsizetype n = std::min<qsizetype>(m_queue.size(), m_timing.blockSize);
        queueFrame({FrameType::Data, m_nextSeq, m_queue.left(n)}, int(n), now);
        m_queue.remove(0, n);
    }
    if (m_state == State::Running && m_finished && m_queue.isEmpty() && !m_endQueued &&
        m_nextSeq - m_base < std::uint32_t(m_timing.window)) {
        queueFrame({FrameType::End, m_nextSeq, {}}, 0, now);
        m_endQueued = true;
    }
    m_outputAt = now;
    QByteArray out;
    out.swap(m_out);
    return out;
}

void BlockSender::written(qint64 now)
{
    // A write of new frames that returns only once the line has carried them shows the line busy
    // until now, however fast it was reckoned: the peer's answers to them come from here on. Its
    // bytes took that long at most, so a line slower than assumed is known from the first write.
    qint64 bytes = 0;
    for (auto &[seq, p] : m_unacked)
        if (p.writtenAt < 0) {
            p.writtenAt = now;
            bytes += p.wire.size();
        }
    if (bytes == 0)
        return;
    m_newFramesFreeAt = std::max(m_newFramesFreeAt, now);
    m_lineFreeAt = std::max(m_lineFreeAt, now);
    const double rate = double(bytes) / double(std::max<qint64>(1, now - m_outputAt));
    if (rate < m_timing.bytesPerMs / 2)
        addRate(rate);
}

qint64 BlockSender::nextDeadline() const
{
    if (m_state != State::Running)
        return m_lastProgress;
    qint64 t = silenceDeadline();
    if (!m_unacked.empty())
        t = std::min(t, retransmitDeadline());
    return t;
}

PumpEnd pumpStream(BlockSender &sender, const QByteArray &stream, Line &line,
                   const std::function<void(qint64)> &progress,
                   const std::function<bool(const QByteArray &)> &answered)
{
    qsizetype offset = 0;
    QByteArray input;
    QByteArray text;
    for (;;) {
        const qint64 now = platform::steadyMs();
        sender.onBytes(input, now);
        if (answered && sender.state() != BlockSender::State::Done) {
            text += sender.takeStrayBytes();
            if (answered(text))
                return PumpEnd::Answered;
        }
        while (sender.room() > 0 && offset < stream.size()) {
            const qsizetype n = std::min<qsizetype>(sender.room(), stream.size() - offset);
            sender.push(stream.mid(offset, n));
            offset += n;
        }
        if (offset == stream.size())
            sender.finish();
        const QByteArray out = sender.takeOutput(now);
        if (!out.isEmpty()) {
            if (!line.write(out))
                return PumpEnd::LineLost;
            sender.written(platform::steadyMs());
        }
        if (sender.state() == BlockSender::State::Failed)
            return PumpEnd::Failed;
        if (sender.state() == BlockSender::State::Done)
            return PumpEnd::Delivered;
        if (progress)
            progress(sender.bytesAcknowledged());
        const qint64 wait = std::clamp<qint64>(sender.nextDeadline() - platform::steadyMs(), 1, 200);
        input.clear();
        if (!line.read(input, int(wait)))
            return PumpEnd::LineLost;
    }
}

} // namespace talvane::transferkit
