#pragma once

#include <QtGlobal>

namespace talvane::transferkit {

// Timing and window of the block layer. Both ends must agree on blockSize and window.
struct LinkTiming
{
    int blockSize = 4096;      // payload bytes per data frame
    int window = 8;            // data frames that may be unacknowledged at once
    qint64 retransmitMs = 700; // wait for progress beyond the time the line needs to drain
    qint64 silenceMs = 3000;   // nothing sound from the peer for this long: the line is dead
    qint64 lingerMs = 300;     // the receiver keeps answering a repeated End for this long
    int maxRetries = 10;       // sends of one frame after the first before giving up
    // The line rate assumed until the sender has measured it (115200 bit/s, 8N1): a serial
    // adapter may carry far more than the speed it was set to, a pseudo-terminal has no limit.
    double bytesPerMs = 11.52;

    // How long a full window takes to cross a line carrying bytesPerMs (the nominal rate unless
    // another is given): a resent frame may wait that long behind the ones already written.
    qint64 windowDrainMs(double rate = 0) const
    {
        const double r = rate > 0 ? rate : bytesPerMs;
        return r > 0 ? qint64(double(window) * (blockSize + 16) / r) : 0;
    }
};

// Status byte carried by the acknowledgement of End and by Abort.
enum class LinkStatus : unsigned char
{
    Ok = 0,
    Failed = 1,
    MemoryFull = 2,
};

} // namespace talvane::transferkit
