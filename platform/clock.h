#pragma once

#include <QDateTime>
#include <cstdint>

namespace talvane::platform {

// Milliseconds from a steady clock (never goes back, never wraps).
std::int64_t steadyMs();
// The local date and time (time stamps of messages made on the PC).
QDateTime localNow();

// Tests replace the clocks with their own functions; nullptr restores the real ones.
using SteadyClockFn = std::int64_t (*)();
using LocalClockFn = QDateTime (*)();
void setSteadyClock(SteadyClockFn fn);
void setLocalClock(LocalClockFn fn);

} // namespace talvane::platform
