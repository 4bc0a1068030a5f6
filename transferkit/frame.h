#pragma once

#include <QByteArray>
#include <cstdint>
#include <deque>
#include <optional>

namespace talvane::transferkit {

// One block on the wire. Layout (little-endian):
//   0  u8  0xA5, 1 u8 0xC3   marker
//   2  u8  type              FrameType
//   3  u8  reserved, 0
//   4  u32 sequence number
//   8  u16 payload length    at most kMaxPayload
//  10  u16 CRC-16 of bytes 0..9
//  12  payload
//  12+n u32 CRC-32 of bytes 0..11+n
// The header has its own check so that a damaged length never makes the reader wait
// for bytes that will not come; the trailing CRC covers everything.
enum class FrameType : std::uint8_t
{
    Data = 1,  // a piece of the stream, in sequence order
    Ack = 2,   // every frame before seq has arrived; payload of an End's ack: one status byte
    Nak = 3,   // frame seq arrived damaged or is missing; send it again
    End = 4,   // the stream is complete; seq is one past the last data frame
    Abort = 5, // the peer gives up; payload: one status byte
};

struct Frame
{
    FrameType type = FrameType::Data;
    std::uint32_t seq = 0;
    QByteArray payload;
};

inline constexpr int kFrameHeaderSize = 12;
inline constexpr int kFrameTrailerSize = 4;
inline constexpr int kFrameOverhead = kFrameHeaderSize + kFrameTrailerSize;
inline constexpr int kMaxPayload = 8192;
inline constexpr unsigned char kFrameMarker0 = 0xA5;
inline constexpr unsigned char kFrameMarker1 = 0xC3;

QByteArray encodeFrame(const Frame &frame);

// Finds frames in a byte stream that may hold damaged frames and other bytes. Bytes that
// belong to no frame are kept apart (strayBytes) so that a caller can read text lines
// that the peer sends between binary phases.
class FrameDecoder
{
public:
    struct Event
    {
        bool damaged = false; // the header was sound but the payload failed its check
        Frame frame;
    };

    void feed(const char *data, qsizetype size);
    void feed(const QByteArray &data) { feed(data.constData(), data.size()); }
    std::optional<Event> next();
    QByteArray takeStrayBytes();

    // A partial frame waiting for more bytes; once the peer has stopped sending, the
    // caller may treat it as stray.
    QByteArray flushPending();

private:
    void parse();

    QByteArray m_buffer;
    qsizetype m_pos = 0;
    QByteArray m_stray;
    std::deque<Event> m_events;
};

} // namespace talvane::transferkit
