#include "emulator/emulatorline.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace talvane::emulator {

EmulatorLine::EmulatorLine(int fd, int baud, const LineFaults &faults)
    : m_fd(fd), m_baud(baud), m_faults(faults), m_random(faults.seed), m_inFreeAt(Clock::now()),
      m_outFreeAt(Clock::now())
{
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        m_wake[0] = m_wake[1] = -1;
}

EmulatorLine::~EmulatorLine()
{
    for (int fd : m_wake)
        if (fd >= 0)
            ::close(fd);
}

LineFaults EmulatorLine::faults() const
{
    std::lock_guard lock(m_faultMutex);
    return m_faults;
}

void EmulatorLine::setFaults(const LineFaults &faults)
{
    std::lock_guard lock(m_faultMutex);
    m_faults = faults;
    m_random.seed(faults.seed);
}

void EmulatorLine::stop()
{
    m_stop = true;
    if (m_wake[1] >= 0) {
        const char c = 1;
        [[maybe_unused]] auto r = ::write(m_wake[1], &c, 1);
    }
}

void EmulatorLine::cut()
{
    m_cut = true;
}

// Ten bit times per byte (start, eight data bits, stop); the next byte may go when the line is free.
void EmulatorLine::pace(Clock::time_point &freeAt, size_t bytes)
{
    if (m_baud <= 0)
        return;
    // A line idle for a while starts afresh; a few milliseconds late (a long sleep) is made up,
    // so the rate holds over a long answer.
    const auto now = Clock::now();
    if (freeAt < now - std::chrono::milliseconds(5))
        freeAt = now;
    freeAt += std::chrono::nanoseconds(qint64(bytes) * 10 * 1000000000LL / m_baud);
    std::this_thread::sleep_until(freeAt);
}

ssize_t EmulatorLine::read(void *buffer, size_t size, int timeoutMs)
{
    if (m_cut || m_stop)
        return -1;
    pollfd pfd[2] = {{m_fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    const int r = ::poll(pfd, m_wake[0] >= 0 ? 2 : 1, timeoutMs);
    if (m_stop || m_cut)
        return -1;
    if (r <= 0)
        return r < 0 && errno != EINTR ? -1 : 0;
    if (!(pfd[0].revents & POLLIN)) {
        // No PC holds the line open: wait as if it were quiet.
        if (pfd[0].revents & (POLLHUP | POLLERR))
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, 20)));
        return 0;
    }
    // Bytes are taken a few at a time, so that they arrive no faster than the line carries them.
    size_t chunk = size;
    if (m_baud > 0)
        chunk = std::min(size, std::max<size_t>(1, size_t(m_baud) / 10 / 500));
    const ssize_t n = ::read(m_fd, buffer, chunk);
    if (n < 0)
        return errno == EAGAIN || errno == EINTR || errno == EIO ? 0 : -1;
    m_received += n;
    pace(m_inFreeAt, size_t(n));
    return n;
}

bool EmulatorLine::write(const QByteArray &bytes)
{
    LineFaults faults = this->faults();
    if (faults.silent)
        return !m_cut && !m_stop;
    QByteArray out = bytes;
    if (faults.corruptRate > 0) {
        std::lock_guard lock(m_faultMutex);
        std::uniform_real_distribution<double> chance(0.0, 1.0);
        std::uniform_int_distribution<int> flip(1, 255);
        for (char &c : out)
            if (chance(m_random) < faults.corruptRate)
                c = char(uchar(c) ^ uchar(flip(m_random)));
    }
    bool cutNow = false;
    if (faults.cutAfter >= 0 && m_sent + out.size() >= faults.cutAfter) {
        out.truncate(qsizetype(std::max<qint64>(0, faults.cutAfter - m_sent)));
        cutNow = true;
    }
    const size_t chunk = m_baud > 0 ? std::max<size_t>(1, size_t(m_baud) / 10 / 500) : size_t(out.size());
    qsizetype pos = 0;
    auto stalledSince = Clock::now();
    while (pos < out.size() && !m_stop) {
        const size_t want = std::min(chunk, size_t(out.size() - pos));
        const ssize_t n = ::write(m_fd, out.constData() + pos, want);
        if (n > 0) {
            pos += n;
            m_sent += n;
            pace(m_outFreeAt, size_t(n));
            stalledSince = Clock::now();
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (Clock::now() - stalledSince >= std::chrono::milliseconds(kWriteStallMs))
            return false;
        pollfd pfd[2] = {{m_fd, POLLOUT, 0}, {m_wake[0], POLLIN, 0}};
        ::poll(pfd, 2, 100);
    }
    if (cutNow)
        cut();
    return !m_cut && !m_stop;
}

} // namespace talvane::emulator
