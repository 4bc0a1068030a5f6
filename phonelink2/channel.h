#pragma once

#include "platform/serialport.h"

#include <QByteArray>
#include <sys/types.h>

namespace talvane::phonelink2 {

// The bytes under the protocol: a serial line, or a scripted transcript in tests.
class Channel
{
public:
    virtual ~Channel() = default;
    virtual bool write(const QByteArray &bytes) = 0;
    // As SerialPort::read: bytes read, 0 after timeoutMs with nothing, -1 when the line is gone.
    virtual ssize_t read(char *buffer, size_t size, int timeoutMs) = 0;
};

class SerialChannel : public Channel
{
public:
    explicit SerialChannel(platform::SerialPort port) : m_port(std::move(port)) {}
    bool write(const QByteArray &bytes) override
    {
        return m_port.writeAll(bytes.constData(), size_t(bytes.size()), 5000);
    }
    ssize_t read(char *buffer, size_t size, int timeoutMs) override
    {
        return m_port.read(buffer, size, timeoutMs);
    }

private:
    platform::SerialPort m_port;
};

} // namespace talvane::phonelink2
