#include "transferkit/serialline.h"

#include "transferkit/frame.h"

namespace talvane::transferkit {

Result<void> SerialLine::open(int comPort)
{
    // The trace cuts the binary blocks (frame.h) out of the stream; the payload length sits at
    // offset 8 of the header.
    const char marker[] = {char(kFrameMarker0), char(kFrameMarker1)};
    m_trace = platform::LineTrace::fromEnvironment(
        "TransferKit", {QByteArray(marker, 2), kFrameHeaderSize, 8, kFrameTrailerSize, kMaxPayload});
    auto opened = m_port.openCom(comPort, kBaud);
    if (m_trace)
        m_trace->note(QStringLiteral("COM%1: %2")
                          .arg(comPort)
                          .arg(opened ? QStringLiteral("open") : opened.error())
                          .toUtf8());
    return opened;
}

bool SerialLine::write(const QByteArray &bytes)
{
    if (m_trace)
        m_trace->sent(bytes);
    // Enough for a full window to drain at the line's speed, with room to spare.
    return m_port.writeAll(bytes.constData(), size_t(bytes.size()), 10000);
}

bool SerialLine::read(QByteArray &out, int timeoutMs)
{
    char buf[8192];
    const ssize_t n = m_port.read(buf, sizeof buf, timeoutMs);
    if (n < 0)
        return false;
    out = QByteArray(buf, qsizetype(n));
    if (m_trace && n > 0)
        m_trace->received(out);
    return true;
}

} // namespace talvane::transferkit
