#include "platform/clock.h"

#include <atomic>
#include <chrono>

namespace talvane::platform {

namespace {
std::atomic<SteadyClockFn> g_steady{nullptr};
std::atomic<LocalClockFn> g_local{nullptr};
} // namespace

std::int64_t steadyMs()
{
    if (SteadyClockFn fn = g_steady.load())
        return fn();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QDateTime localNow()
{
    if (LocalClockFn fn = g_local.load())
        return fn();
    return QDateTime::currentDateTime();
}

void setSteadyClock(SteadyClockFn fn)
{
    g_steady.store(fn);
}

void setLocalClock(LocalClockFn fn)
{
    g_local.store(fn);
}

} // namespace talvane::platform
