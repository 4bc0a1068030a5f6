#pragma once

#include <cstdint>

namespace talvane::picreel {

// The per-byte arithmetic of the Motion cross-fade for frame i of m. The division by m is an
// exact multiply and shift where one exists for every possible byte sum (done 16 bytes at a time
// where the processor allows), else a plain division.
class MotionBlend
{
public:
    MotionBlend(int frame, int frames);

    // out[k] = (a[k] x i + b[k] x (m - i)) div m
    void blend(const std::uint8_t *a, const std::uint8_t *b, std::uint8_t *out, int count) const;
    // out[k] = a[k] x i div m (the new picture alone)
    void fadeNew(const std::uint8_t *a, std::uint8_t *out, int count) const;
    // out[k] = b[k] x (m - i) div m (the previous picture alone)
    void fadeOld(const std::uint8_t *b, std::uint8_t *out, int count) const;

private:
    void mix(const std::uint8_t *a, std::uint32_t fa, const std::uint8_t *b, std::uint32_t fb,
             std::uint8_t *out, int count) const;
    std::uint32_t divide(std::uint32_t x) const { return m_magic ? (x * m_magic) >> m_shift : x / m_frames; }

    std::uint32_t m_i;
    std::uint32_t m_rest;
    std::uint32_t m_frames;
    std::uint32_t m_magic = 0; // 0: divide plainly
    int m_shift = 0;
};

} // namespace talvane::picreel
