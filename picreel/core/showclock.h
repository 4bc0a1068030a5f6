#pragma once

#include <cstdint>

namespace talvane::picreel {

// The time a show thread waits by: a millisecond counter that does not wrap, and a sleep.
class ShowClock
{
public:
    virtual ~ShowClock() = default;
    virtual std::int64_t nowMs() = 0;
    // The same counter in microseconds, for pauses that end as soon as their time is up rather
    // than at the next whole millisecond.
    virtual std::int64_t nowUs() { return nowMs() * 1000; }
    virtual void sleepMs(int ms) = 0;
    // A sleep of us microseconds, for the rest of a poll; whole milliseconds unless overridden.
    virtual void sleepUs(int us) { sleepMs((us + 999) / 1000); }

    // The steady clock of the system.
    static ShowClock &steady();
};

} // namespace talvane::picreel
