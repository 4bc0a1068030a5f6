#include "motionblend.h"

#include <algorithm>

namespace talvane::picreel {

namespace {
constexpr int kShift = 20;
}

MotionBlend::MotionBlend(int frame, int frames)
{
    m_frames = std::uint32_t(std::max(frames, 1));
    m_i = std::uint32_t(std::clamp(frame, 0, int(m_frames)));
    m_rest = m_frames - m_i;
    // The reciprocal is used only when it gives the exact quotient of every possible sum.
    const std::uint64_t magic = ((std::uint64_t(1) << kShift) + m_frames - 1) / m_frames;
    const std::uint64_t top = 255ull * m_frames;
    if (top * magic < (std::uint64_t(1) << 32)) {
        bool exact = true;
        for (std::uint64_t x = 0; x <= top && exact; ++x)
            exact = ((x * magic) >> kShift) == x / m_frames;
        if (exact)
            m_magic = std::uint32_t(magic);
    }
}

void MotionBlend::blend(const std::uint8_t *a, const std::uint8_t *b, std::uint8_t *out, int count) const
{
    const std::uint32_t i = m_i;
    const std::uint32_t rest = m_rest;
    if (m_magic) {
        const std::uint32_t magic = m_magic;
        for (int k = 0; k < count; ++k)
            out[k] = std::uint8_t(((std::uint32_t(a[k]) * i + std::uint32_t(b[k]) * rest) * magic) >> kShift);
    } else {
        for (int k = 0; k < count; ++k)
            out[k] = std::uint8_t((std::uint32_t(a[k]) * i + std::uint32_t(b[k]) * rest) / m_frames);
    }
}

void MotionBlend::scale(const std::uint8_t *a, std::uint32_t factor, std::uint8_t *out, int count) const
{
    if (m_magic) {
        const std::uint32_t magic = m_magic;
        for (int k = 0; k < count; ++k)
            out[k] = std::uint8_t(((std::uint32_t(a[k]) * factor) * magic) >> kShift);
    } else {
        for (int k = 0; k < count; ++k)
            out[k] = std::uint8_t((std::uint32_t(a[k]) * factor) / m_frames);
    }
}

void MotionBlend::fadeNew(const std::uint8_t *a, std::uint8_t *out, int count) const
{
    scale(a, m_i, out, count);
}

void MotionBlend::fadeOld(const std::uint8_t *b, std::uint8_t *out, int count) const
{
    scale(b, m_rest, out, count);
}

} // namespace talvane::picreel
