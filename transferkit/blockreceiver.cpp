#include "transferkit/blockreceiver.h"

namespace talvane::transferkit {

BlockReceiver::BlockReceiver(const LinkTiming &timing, qint64 now) : m_timing(timing), m_lastHeard(now)
{
    m_timing.window = std::max(1, m_timing.window);
}

double BlockReceiver::lineRate() const
{
    return m_measuredRate > 0 ? std::min(m_measuredRate, m_timing.bytesPerMs) : m_timing.bytesPerMs;
}

// The blocks that ended at one moment arrived before it, those that ended later in the span since:
// over the last block's worth of bytes that gives the rate the line brings them. Pauses of the
// sender make the figure lower, and so the wait for the sender longer, never shorter.
void BlockReceiver::measure(qsizetype bytes, qint64 now)
{
    if (bytes <= 0)
        return;
    if (!m_arrivals.empty() && m_arrivals.back().first == now) {
        m_arrivals.back().second += bytes;
        if (m_arrivals.size() > 1)
            m_bytesSinceOldest += bytes;
    } else {
        if (!m_arrivals.empty())
            m_bytesSinceOldest += bytes;
        m_arrivals.emplace_back(now, bytes);
    }
    const qint64 enough = m_timing.blockSize + kFrameOverhead;
    while (m_arrivals.size() > 2 && m_bytesSinceOldest - m_arrivals[1].second >= enough) {
        m_bytesSinceOldest -= m_arrivals[1].second;
        m_arrivals.pop_front();
    }
    if (m_bytesSinceOldest >= enough)
        m_measuredRate = double(m_bytesSinceOldest) / double(now - m_arrivals.front().first);
}

// Nothing sound for this long: the sender is gone. A block resent at once may still wait behind a
// window of blocks already on the line, so a slower line than assumed waits longer.
qint64 BlockReceiver::silenceLimit() const
{
    return m_timing.silenceMs + m_timing.windowDrainMs(lineRate());
}

void BlockReceiver::fail(const QString &why)
{
    m_state = State::Failed;
    m_error = why;
    m_ahead.clear();
}

void BlockReceiver::ack()
{
    m_out.append(encodeFrame({FrameType::Ack, m_expected, {}}));
}

void BlockReceiver::nak(std::uint32_t seq, bool damagedCopy)
{
    // The sender answers a nak at once, behind at most a window of frames (and their resent
    // copies) already on the line.
    const qint64 resentWithin = 2 * qint64(m_timing.window) + 2;
    auto it = m_nakSent.find(seq);
    if (!damagedCopy && it != m_nakSent.end() && m_framesSeen - it->second <= resentWithin)
        return;
    m_nakSent[seq] = m_framesSeen;
    m_out.append(encodeFrame({FrameType::Nak, seq, {}}));
}

void BlockReceiver::handle(const FrameDecoder::Event &e)
{
    const Frame &f = e.frame;
    const bool inWindow = f.seq >= m_expected && f.seq - m_expected < std::uint32_t(m_timing.window) + 1;

    if (m_state == State::Lingering) {
        if (!e.damaged && f.type == FrameType::End && f.seq + 1 == m_expected)
            m_out.append(m_endAck);
        return;
    }
    if (e.damaged) {
        if (inWindow && !m_ahead.count(f.seq))
            nak(f.seq, true);
        return;
    }
    switch (f.type) {
    case FrameType::Abort:
        m_peerStatus =
            f.payload.isEmpty() ? LinkStatus::Failed : LinkStatus(static_cast<unsigned char>(f.payload[0]));
        fail(QStringLiteral("the sender gave up"));
        return;
    case FrameType::Ack:
    case FrameType::Nak:
        return;
    case FrameType::Data:
    case FrameType::End:
        break;
    }
    if (m_state != State::Receiving)
        return;
    if (f.seq < m_expected) {
        ack(); // our acknowledgement was lost
        return;
    }
    if (!inWindow)
        return;
    m_ahead.emplace(f.seq, f);
    for (auto it = m_ahead.begin(); it != m_ahead.end() && it->first == m_expected; it = m_ahead.erase(it)) {
        m_nakSent.erase(m_expected);
        ++m_expected;
        if (it->second.type == FrameType::End) {
            m_state = State::EndReceived;
            m_ahead.clear();
            return;
        }
        m_data.append(it->second.payload);
    }
    // Frames before the first one held here are missing.
    for (std::uint32_t s = m_expected; !m_ahead.empty() && s < m_ahead.begin()->first; ++s)
        nak(s, false);
    ack();
}

void BlockReceiver::onBytes(const QByteArray &bytes, qint64 now)
{
    if (m_state == State::Done || m_state == State::Failed)
        return;
    m_decoder.feed(bytes);
    while (auto e = m_decoder.next()) {
        ++m_framesSeen;
        if (!e->damaged) {
            m_lastHeard = now;
            // Only the sender's sound blocks tell the line's rate: what a gone sender leaves the
            // line to (a probe knocking every second, noise) would otherwise stretch the silence
            // without end.
            if (e->frame.type == FrameType::Data || e->frame.type == FrameType::End)
                measure(kFrameOverhead + e->frame.payload.size(), now);
        }
        handle(*e);
        if (m_state == State::Failed)
            return;
    }
}

QByteArray BlockReceiver::takeData()
{
    QByteArray out;
    out.swap(m_data);
    return out;
}

void BlockReceiver::acceptEnd(LinkStatus status, qint64 now)
{
    if (m_state != State::EndReceived)
        return;
    m_endAck = encodeFrame({FrameType::Ack, m_expected, QByteArray(1, char(status))});
    m_out.append(m_endAck);
    m_state = State::Lingering;
    m_lastHeard = now;
}

void BlockReceiver::abort(LinkStatus status)
{
    if (m_state == State::Done || m_state == State::Failed)
        return;
    m_out.append(encodeFrame({FrameType::Abort, m_expected, QByteArray(1, char(status))}));
    fail(QStringLiteral("transfer aborted"));
}

QByteArray BlockReceiver::takeOutput(qint64 now)
{
    if (m_state == State::Lingering && now - m_lastHeard >= m_timing.lingerMs)
        m_state = State::Done;
    else if (m_state == State::Receiving && now - m_lastHeard > silenceLimit()) {
        m_out.append(encodeFrame({FrameType::Abort, m_expected, QByteArray(1, char(LinkStatus::Failed))}));
        fail(QStringLiteral("the peer stopped sending"));
    }
    QByteArray out;
    out.swap(m_out);
    return out;
}

qint64 BlockReceiver::nextDeadline() const
{
    if (m_state == State::Lingering)
        return m_lastHeard + m_timing.lingerMs;
    return m_lastHeard + silenceLimit() + 1;
}

} // namespace talvane::transferkit
