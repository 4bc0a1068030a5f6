#include "blocksender.h"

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
    m_out.append(encodeFrame({FrameType::Abort, m_nextSeq, QByteArray(1, char(status))}));
    fail(QStringLiteral("transfer aborted"));
}

void BlockSender::fail(const QString &why)
{
    m_state = State::Failed;
    m_error = why;
    m_unacked.clear();
    m_queue.clear();
}

void BlockSender::sendWire(const QByteArray &wire, qint64 now)
{
    m_out.append(wire);
    // Written bytes queue up in front of the line; keep track of when it will have carried them.
    const double ms = m_timing.bytesPerMs > 0 ? double(wire.size()) / m_timing.bytesPerMs : 0.0;
    m_lineFreeAt = std::max(m_lineFreeAt, now) + qint64(ms) + 1;
}

qint64 BlockSender::retransmitDeadline() const
{
    return std::max(m_lastProgress, m_lineFreeAt) + m_timing.retransmitMs;
}

void BlockSender::resend(Pending &p, qint64 now)
{
    if (++p.retries > m_timing.maxRetries) {
        fail(QStringLiteral("damaged data could not be repaired"));
        return;
    }
    ++m_retransmissions;
    p.lastSent = now;
    sendWire(p.wire, now);
}

void BlockSender::handle(const Frame &f, qint64 now)
{
    switch (f.type) {
    case FrameType::Ack: {
        if (f.seq <= m_base || f.seq > m_nextSeq)
            return;
        for (auto it = m_unacked.begin(); it != m_unacked.end() && it->first < f.seq;) {
            m_bytesAcked += it->second.dataBytes;
            it = m_unacked.erase(it);
        }
        m_base = f.seq;
        m_lastProgress = now;
        // What is acknowledged has left the line: at most the rest is still queued.
        qint64 queued = 0;
        for (const auto &[seq, p] : m_unacked)
            queued += p.wire.size();
        if (m_timing.bytesPerMs > 0)
            m_lineFreeAt = std::min(m_lineFreeAt, now + qint64(double(queued) / m_timing.bytesPerMs) + 1);
        if (m_endQueued && m_unacked.empty()) {
            m_peerStatus =
                f.payload.isEmpty() ? LinkStatus::Ok : LinkStatus(static_cast<unsigned char>(f.payload[0]));
            m_state = State::Done;
        }
        return;
    }
    case FrameType::Nak: {
        auto it = m_unacked.find(f.seq);
        // A frame resent a moment ago may be reported again before the copy arrives.
        if (it != m_unacked.end() &&
            (it->second.retries == 0 || now - it->second.lastSent >= m_timing.retransmitMs))
            resend(it->second, now);
        return;
    }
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

QByteArray BlockSender::takeOutput(qint64 now)
{
    if (m_state == State::Running) {
        if (m_unacked.empty())
            m_lastHeard = now; // nothing asked of the peer, so its silence means nothing
        if (now - std::max(m_lastHeard, m_lineFreeAt) > m_timing.silenceMs + m_timing.windowDrainMs()) {
            fail(QStringLiteral("the peer stopped answering"));
        } else if (!m_unacked.empty() && now >= retransmitDeadline()) {
            m_lastProgress = now;
            resend(m_unacked.begin()->second, now);
        }
    }
    while (m_state == State::Running && m_nextSeq - m_base < std::uint32_t(m_timing.window)) {
        const bool full = m_queue.size() >= m_timing.blockSize;
        if (!full && !(m_finished && !m_queue.isEmpty()))
            break;
        Pending p;
        const qsizetype n = std::min<qsizetype>(m_queue.size(), m_timing.blockSize);
        p.wire = encodeFrame({FrameType::Data, m_nextSeq, m_queue.left(n)});
        p.dataBytes = int(n);
        p.lastSent = now;
        m_queue.remove(0, n);
        sendWire(p.wire, now);
        if (m_unacked.empty())
            m_lastProgress = now;
        m_unacked.emplace(m_nextSeq++, std::move(p));
    }
    if (m_state == State::Running && m_finished && m_queue.isEmpty() && !m_endQueued &&
        m_nextSeq - m_base < std::uint32_t(m_timing.window)) {
        Pending p;
        p.wire = encodeFrame({FrameType::End, m_nextSeq, {}});
        p.lastSent = now;
        sendWire(p.wire, now);
        if (m_unacked.empty())
            m_lastProgress = now;
        m_unacked.emplace(m_nextSeq++, std::move(p));
        m_endQueued = true;
    }
    QByteArray out;
    out.swap(m_out);
    return out;
}

qint64 BlockSender::nextDeadline() const
{
    if (m_state != State::Running)
        return m_lastProgress;
    qint64 t = std::max(m_lastHeard, m_lineFreeAt) + m_timing.silenceMs + m_timing.windowDrainMs() + 1;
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
        if (!out.isEmpty() && !line.write(out))
            return PumpEnd::LineLost;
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
