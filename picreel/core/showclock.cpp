#include "picreel/core/showclock.h"

#include <chrono>
#include <thread>

namespace talvane::picreel {

namespace {

class SteadyClock final : public ShowClock
{
public:
    std::int64_t nowMs() override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    std::int64_t nowUs() override
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void sleepUs(int us) override { std::this_thread::sleep_for(std::chrono::microseconds(us)); }
    void sleepMs(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

} // namespace

ShowClock &ShowClock::steady()
{
    static SteadyClock clock;
    return clock;
}

} // namespace talvane::picreel
