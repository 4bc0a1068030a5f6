#pragma once

#include "transferkit/line.h"

#include "platform/linetrace.h"
#include "platform/serialport.h"

#include <QString>
#include <memory>

namespace talvane::transferkit {

// A Line over COM port n, opened at 115200 bit/s.
class SerialLine : public Line
{
public:
    static constexpr int kBaud = 115200;

    // With TALVANE_LINE_TRACE set, everything that crosses the line is traced (platform/linetrace.h).
    Result<void> open(int comPort);
    void close()
    {
        m_port.close();
        m_trace.reset();
    }
    bool isOpen() const { return m_port.isOpen(); }

    bool write(const QByteArray &bytes) override;
    bool read(QByteArray &out, int timeoutMs) override;
    void discardInput() override { m_port.discardInput(); }

private:
    platform::SerialPort m_port;
    std::unique_ptr<platform::LineTrace> m_trace;
};

} // namespace talvane::transferkit
