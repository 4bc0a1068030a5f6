#include "serialline.h"

namespace talvane::transferkit {

Result<void> SerialLine::open(int comPort)
{
    return m_port.openCom(comPort, kBaud);
}

bool SerialLine::write(const QByteArray &bytes)
{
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
    return true;
}

} // namespace talvane::transferkit
