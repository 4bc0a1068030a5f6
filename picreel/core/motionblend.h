#pragma once

#include <cstdint>

namespace talvane::picreel {

// The per-byte arithmetic of the Motion cross-fade for one frame i of m: division by m is done by
// an exact multiply and shift where that is exact for every byte sum, else by plain division.
class MotionBlend
{
public:
    MotionBlend(int frame, int frames);

    // out[k] = (a[k] x i + b[k] x (m - i)) div m
    void blend(const std::uint8_t *a, const std::uint8_t *b, std::uint8_t *out, int count) const;
    // out[k] = a[k] x f div m, with f = i for the new picture and m - i for the previous one
    void fadeNew(const std::uint8_t *a, std::uint8_t *out, int count) const;
    void fadeOld(const std::uint8_t *b, std::uint8_t *out, int count) const;

private:
    void scale(const std::uint8_t *a, std::uint32_t factor, std::uint8_t *out, int count) const;

    std::uint32_t m_i;
    std::uint32_t m_rest;
    std::uint32_t m_frames;
    std::uint32_t m_magic = 0; // 0: divide plainly
};

} // namespace talvane::picreel
