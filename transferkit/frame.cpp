#include "transferkit/frame.h"

#include "transferkit/crc32.h"

#include <algorithm>

namespace talvane::transferkit {

namespace {

void putU16(char *p, std::uint16_t v)
{
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}

void putU32(char *p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint16_t getU16(const char *p)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) |
                                      (static_cast<unsigned char>(p[1]) << 8));
}

std::uint32_t getU32(const char *p)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

bool knownType(unsigned char t)
{
    return t >= static_cast<unsigned char>(FrameType::Data) &&
           t <= static_cast<unsigned char>(FrameType::Abort);
}

} // namespace

QByteArray encodeFrame(const Frame &frame)
{
    const auto n = std::min<qsizetype>(frame.payload.size(), kMaxPayload);
    QByteArray out(kFrameOverhead + n, '\0');
    char *p = out.data();
    p[0] = static_cast<char>(kFrameMarker0);
    p[1] = static_cast<char>(kFrameMarker1);
    p[2] = static_cast<char>(frame.type);
    p[3] = 0;
    putU32(p + 4, frame.seq);
    putU16(p + 8, static_cast<std::uint16_t>(n));
    putU16(p + 10, crc16(p, 10));
    std::copy_n(frame.payload.constData(), n, p + kFrameHeaderSize);
    putU32(p + kFrameHeaderSize + n, crc32(p, static_cast<std::size_t>(kFrameHeaderSize + n)));
    return out;
}

void FrameDecoder::feed(const char *data, qsizetype size)
{
    if (m_pos > 0 && m_pos >= m_buffer.size() / 2) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    m_buffer.append(data, size);
    parse();
}

std::optional<FrameDecoder::Event> FrameDecoder::next()
{
    if (m_events.empty())
        return std::nullopt;
    Event e = std::move(m_events.front());
    m_events.pop_front();
    return e;
}

QByteArray FrameDecoder::takeStrayBytes()
{
    QByteArray out;
    out.swap(m_stray);
    return out;
}

QByteArray FrameDecoder::flushPending()
{
    QByteArray rest = m_buffer.mid(m_pos);
    m_buffer.clear();
    m_pos = 0;
    return rest;
}

void FrameDecoder::parse()
{
    const char *b = m_buffer.constData();
    const qsizetype end = m_buffer.size();
    while (m_pos < end) {
        // Hunt for the marker; everything before it is stray.
        if (static_cast<unsigned char>(b[m_pos]) != kFrameMarker0) {
            qsizetype q = m_pos;
            while (q < end && static_cast<unsigned char>(b[q]) != kFrameMarker0)
                ++q;
            m_stray.append(b + m_pos, q - m_pos);
            m_pos = q;
            continue;
        }
        if (end - m_pos < 2)
            return;
        if (static_cast<unsigned char>(b[m_pos + 1]) != kFrameMarker1) {
            m_stray.append(b[m_pos]);
            ++m_pos;
            continue;
        }
        if (end - m_pos < kFrameHeaderSize)
            return;
        const char *h = b + m_pos;
        const std::uint16_t len = getU16(h + 8);
        if (getU16(h + 10) != crc16(h, 10) || len > kMaxPayload ||
            !knownType(static_cast<unsigned char>(h[2]))) {
            m_stray.append(b[m_pos]);
            ++m_pos;
            continue;
        }
        const qsizetype total = kFrameOverhead + len;
        if (end - m_pos < total)
            return;
        Event e;
        e.frame.type = static_cast<FrameType>(h[2]);
        e.frame.seq = getU32(h + 4);
        e.damaged =
            getU32(h + kFrameHeaderSize + len) != crc32(h, static_cast<std::size_t>(kFrameHeaderSize + len));
        if (e.damaged) {
            // Bytes may have been lost inside this frame, so what follows its header can be
            // the start of the next one: report the damage and look again one byte on.
            m_events.push_back(std::move(e));
            m_stray.append(b[m_pos]);
            ++m_pos;
            continue;
        }
        e.frame.payload = QByteArray(h + kFrameHeaderSize, len);
        m_events.push_back(std::move(e));
        m_pos += total;
    }
}

} // namespace talvane::transferkit
