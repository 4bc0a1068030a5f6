#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace talvane::picreel {

// The random numbers of one show thread: effect choice, placement, and the Drop and Random
// effects. Without a seed every restart seeds from the clock; with one, every restart gives the
// same sequence, so a run can be repeated.
class RandomSource
{
public:
    RandomSource();
    explicit RandomSource(std::uint32_t seed);

    void restart();
    std::uint32_t next();
    // Uniform in 0 .. n - 1; 0 when n < 1.
    int below(int n);

private:
    std::optional<std::uint32_t> m_seed;
    std::mt19937 m_engine;
};

} // namespace talvane::picreel
