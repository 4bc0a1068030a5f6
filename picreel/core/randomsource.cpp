#include "picreel/core/randomsource.h"

#include <chrono>

namespace talvane::picreel {

RandomSource::RandomSource()
{
    restart();
}

RandomSource::RandomSource(std::uint32_t seed) : m_seed(seed)
{
    restart();
}

void RandomSource::restart()
{
    if (m_seed) {
        m_engine.seed(*m_seed);
        return;
    }
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    m_engine.seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

std::uint32_t RandomSource::next()
{
    return static_cast<std::uint32_t>(m_engine());
}

int RandomSource::below(int n)
{
    if (n < 1)
        return 0;
    std::uniform_int_distribution<int> pick(0, n - 1);
    return pick(m_engine);
}

} // namespace talvane::picreel
