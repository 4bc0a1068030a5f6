#pragma once

#include <QByteArray>

namespace talvane::transferkit {

// The byte line to the handset as the transfer code sees it: a serial port in use, an
// in-memory peer in tests.
class Line
{
public:
    virtual ~Line() = default;
    // Writes all bytes; false when the line failed.
    virtual bool write(const QByteArray &bytes) = 0;
    // Waits at most timeoutMs for bytes and returns what came: empty on timeout,
    // nothing (false) when the line failed or hung up.
    virtual bool read(QByteArray &out, int timeoutMs) = 0;
    // Drops what has arrived and not been read.
    virtual void discardInput() {}
};

} // namespace talvane::transferkit
