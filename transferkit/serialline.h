#pragma once

#include "line.h"

#include "platform/serialport.h"

#include <QString>

namespace talvane::transferkit {

// A Line over COM port n, opened at 115200 bit/s.
class SerialLine : public Line
{
public:
    static constexpr int kBaud = 115200;

    Result<void> open(int comPort);
    void close() { m_port.close(); }
    bool isOpen() const { return m_port.isOpen(); }

    bool write(const QByteArray &bytes) override;
    bool read(QByteArray &out, int timeoutMs) override;
    void discardInput() override { m_port.discardInput(); }

private:
    platform::SerialPort m_port;
};

} // namespace talvane::transferkit
