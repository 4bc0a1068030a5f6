#pragma once

#include "transferkit/frame.h"
#include "transferkit/linktiming.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <map>
#include <set>

namespace talvane::transferkit {

// Receiving end of the block layer: delivers the stream in order, keeps frames that
// arrive ahead of a gap, acknowledges cumulatively and asks again for damaged or missing
// frames: at once for every damaged copy, and for a missing frame again only once enough
// frames have come for the resent copy to be among them, so that no timer has to guess the
// line's speed. It gives up after a silence that allows for a window's time on the line as it
// measures it from the sender's sound frames, never less than on the nominal line; other bytes
// (a probe knocking, noise) do not put it off. When End arrives in order the owner
// decides the status (acceptEnd); the acknowledgement carries it, and is repeated while the
// sender repeats End.
class BlockReceiver
{
public:
    enum class State
    {
        Receiving,
        EndReceived,
        Lingering,
        Done,
        Failed
    };

    BlockReceiver(const LinkTiming &timing, qint64 now);

    void onBytes(const QByteArray &bytes, qint64 now);
    QByteArray takeData();
    QByteArray takeOutput(qint64 now);
    qint64 nextDeadline() const;

    void acceptEnd(LinkStatus status, qint64 now);
    void abort(LinkStatus status);

    State state() const { return m_state; }
    QString error() const { return m_error; }
    LinkStatus peerStatus() const { return m_peerStatus; }
    QByteArray takeStrayBytes() { return m_decoder.takeStrayBytes(); }
    // Bytes per millisecond the line brings as measured lately, never above the nominal rate.
    double lineRate() const;

private:
    void measure(qsizetype bytes, qint64 now);
    qint64 silenceLimit() const;
    void handle(const FrameDecoder::Event &e);
    void ack();
    void nak(std::uint32_t seq, bool damagedCopy);
    void fail(const QString &why);

    LinkTiming m_timing;
    State m_state = State::Receiving;
    QString m_error;
    LinkStatus m_peerStatus = LinkStatus::Ok;
    FrameDecoder m_decoder;
    std::uint32_t m_expected = 0;
    std::map<std::uint32_t, Frame> m_ahead;
    std::map<std::uint32_t, qint64> m_nakSent; // frames seen when each nak went out
    qint64 m_framesSeen = 0;
    QByteArray m_data;
    QByteArray m_out;
    QByteArray m_endAck;
    qint64 m_lastHeard;
    // Bytes of the sender's blocks that arrived lately, by the moment each block ended, and what
    // came after the oldest.
    std::deque<std::pair<qint64, qint64>> m_arrivals;
    qint64 m_bytesSinceOldest = 0;
    double m_measuredRate = 0;
};

} // namespace talvane::transferkit
