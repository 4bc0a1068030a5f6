#pragma once

#include "picreel/core/showclock.h"

#include <atomic>

namespace talvane::picreel {

// A clock whose sleeps pass at once and only move its counter on, for running effects frame by
// frame without real waiting.
class VirtualClock final : public ShowClock
{
public:
    std::int64_t nowMs() override { return m_now.load(); }
    void sleepMs(int ms) override { m_now.fetch_add(ms > 0 ? ms : 0); }

private:
    std::atomic<std::int64_t> m_now{0};
};

} // namespace talvane::picreel
