#pragma once

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <random>
#include <sys/types.h>

namespace talvane::emulator {

// Faults a test can put on the line. The handset applies them to what it sends.
struct LineFaults
{
    bool silent = false;      // read commands, answer nothing
    qint64 cutAfter = -1;     // hang the line up after this many bytes sent (-1: never)
    double corruptRate = 0.0; // chance that a byte sent is damaged
    int delayMs = 0;          // each command is answered this long after it came
    bool refuseSend = false;  // refuse to send messages
    quint32 seed = 1;         // for the corruption, so a run can be repeated
};

// The handset's end of the serial line (a pseudo-terminal master), carrying no more than the
// configured baud rate in each direction and applying the faults. Reads and writes are bounded,
// and stop() wakes any of them at once.
class EmulatorLine
{
public:
    EmulatorLine(int fd, int baud, const LineFaults &faults);
    ~EmulatorLine();
    EmulatorLine(const EmulatorLine &) = delete;
    EmulatorLine &operator=(const EmulatorLine &) = delete;

    // Bytes from the PC; 0 after timeoutMs with nothing, -1 when the line is cut or stopped.
    ssize_t read(void *buffer, size_t size, int timeoutMs);
    // Sends bytes to the PC at the line's rate. False when the line is cut or stopped, or when
    // nobody has taken a byte for kWriteStallMs (the PC went away without hanging up, and the
    // terminal's buffer is full).
    bool write(const QByteArray &bytes);
    static constexpr int kWriteStallMs = 2000;
    void stop();
    bool isCut() const { return m_cut.load(); }
    bool stopped() const { return m_stop.load(); }

    LineFaults faults() const;
    void setFaults(const LineFaults &faults);
    qint64 bytesSent() const { return m_sent.load(); }
    qint64 bytesReceived() const { return m_received.load(); }

private:
    using Clock = std::chrono::steady_clock;
    void pace(Clock::time_point &freeAt, size_t bytes);
    void cut();

    int m_fd;
    int m_wake[2] = {-1, -1};
    int m_baud;
    mutable std::mutex m_faultMutex;
    LineFaults m_faults;
    std::mt19937 m_random;
    std::atomic<bool> m_cut{false};
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    std::atomic<qint64> m_received{0};
    Clock::time_point m_inFreeAt;
    Clock::time_point m_outFreeAt;
};

} // namespace talvane::emulator
