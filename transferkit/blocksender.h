#pragma once

#include "transferkit/frame.h"
#include "transferkit/line.h"
#include "transferkit/linktiming.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <deque>
#include <functional>
#include <map>

namespace talvane::transferkit {

// Sending end of the block layer: cuts a byte stream into numbered frames, keeps up to a
// window of them unacknowledged, resends what the receiver reports damaged or missing (every
// time it is asked) or what is not acknowledged in time, and ends with End. Its timers follow
// the rate at which the receiver acknowledges, so they fit a line of any speed. It takes and
// returns bytes and the time; the caller owns the line.
class BlockSender
{
public:
    enum class State
    {
        Running,
        Done,
        Failed
    };

    BlockSender(const LinkTiming &timing, qint64 now);

    // Bytes the caller may push now without growing the queue past one window.
    qsizetype room() const;
    void push(const QByteArray &data);
    void finish();                 // everything is pushed; End follows the last frame
    void abort(LinkStatus status); // tell the receiver to give up

    void onBytes(const QByteArray &bytes, qint64 now);
    QByteArray takeOutput(qint64 now);
    // The write of what takeOutput gave has returned. A writer that blocks while the line carries
    // its bytes (a paced line) reads the acknowledgements only afterwards, so their timing then
    // says nothing about the line, and the peer's silence counts from then.
    void written(qint64 now);
    qint64 nextDeadline() const; // when takeOutput should be called again at the latest

    State state() const { return m_state; }
    QString error() const { return m_error; }
    LinkStatus peerStatus() const { return m_peerStatus; }
    qint64 bytesAcknowledged() const { return m_bytesAcked; }
    qint64 retransmissions() const { return m_retransmissions; }
    // Bytes per millisecond the line carries as measured so far; the nominal rate until then.
    double lineRate() const;
    QByteArray takeStrayBytes() { return m_decoder.takeStrayBytes(); }

private:
    struct Pending
    {
        QByteArray wire;
        int dataBytes = 0;
        int retries = 0;
        qint64 firstSent = 0;
        bool ontoIdleLine = false; // nothing else was on its way when it was first sent
        qint64 writtenAt = -1;     // when the write that first carried it returned
    };

    void queueFrame(const Frame &frame, int dataBytes, qint64 now);
    void measure(qint64 now);
    void addRate(double bytesPerMs);
    void fail(const QString &why);
    void giveUp(const QString &why, LinkStatus status = LinkStatus::Failed);
    void resend(Pending &p, qint64 now);
    void handle(const Frame &f, qint64 now);
    void sendWire(const QByteArray &wire, qint64 now);
    qint64 retransmitDeadline() const;
    qint64 silenceDeadline() const;

    LinkTiming m_timing;
    State m_state = State::Running;
    QString m_error;
    LinkStatus m_peerStatus = LinkStatus::Ok;
    FrameDecoder m_decoder;
    QByteArray m_queue; // pushed, not yet framed
    bool m_finished = false;
    bool m_endQueued = false;
    std::uint32_t m_nextSeq = 0;
    std::uint32_t m_base = 0; // oldest unacknowledged
    std::map<std::uint32_t, Pending> m_unacked;
    QByteArray m_out;
    qint64 m_lastHeard;
    qint64 m_lastProgress;
    qint64 m_lineFreeAt = 0;
    qint64 m_newFramesFreeAt = 0; // when the line will have carried the last frame sent the first time
    qint64 m_outputAt = 0;        // when takeOutput last gave bytes to write
    qint64 m_bytesAcked = 0;
    qint64 m_retransmissions = 0;
    // Acknowledgements heard lately, counted by the moment they were handled, and the latest
    // rates measured from them; the line carries at least the largest of those.
    std::deque<std::pair<qint64, int>> m_acks;
    std::array<double, 8> m_rates{};
    std::size_t m_rateCount = 0;
};

// How a stream sent by pumpStream ended: delivered (the peer's verdict is in the sender's
// peerStatus), failed (retries used up, or the peer gave up), the line is gone, or the
// peer answered in text (see pumpStream).
enum class PumpEnd
{
    Delivered,
    Failed,
    LineLost,
    Answered
};

// Sends `stream` through `sender` over `line`: pushes it as the window opens, ends it, and
// feeds back what the line brings until the end is acknowledged. `progress`, when given, is
// told the bytes acknowledged so far. `answered`, when given, sees every byte the peer has
// sent outside blocks; when it returns true the peer has closed the transfer with a text
// answer (its acknowledgement of the end was lost), and the pump stops.
PumpEnd pumpStream(BlockSender &sender, const QByteArray &stream, Line &line,
                   const std::function<void(qint64 acknowledged)> &progress = {},
                   const std::function<bool(const QByteArray &text)> &answered = {});

} // namespace talvane::transferkit
