#include "picreel/core/framebuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace talvane::picreel {

namespace {

void bgrToRgb32Plain(const std::uint8_t *in, std::uint32_t *out, int count)
{
    for (int x = 0; x < count; ++x, in += 3)
        out[x] = 0xff000000u | std::uint32_t(in[2]) << 16 | std::uint32_t(in[1]) << 8 | std::uint32_t(in[0]);
}

#if defined(__x86_64__)
// Four pixels a step: one 16-byte load (its last 4 bytes unused), one byte shuffle, the alpha
// byte set. The loads stay inside the input: each step starts 6 pixels or more before its end.
__attribute__((target("ssse3"))) void bgrToRgb32Shuffled(const std::uint8_t *in, std::uint32_t *out,
                                                         int count)
{
    const __m128i mask = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
    int x = 0;
    for (; x + 6 <= count; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 3 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x),
                         _mm_or_si128(_mm_shuffle_epi8(pixels, mask), alpha));
    }
    bgrToRgb32Plain(in + 3 * x, out + x, count - x);
}
#endif

} // namespace

void bgrToRgb32(const std::uint8_t *in, std::uint32_t *out, int count)
{
#if defined(__x86_64__)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3) {
        bgrToRgb32Shuffled(in, out, count);
        return;
    }
#endif
    bgrToRgb32Plain(in, out, count);
}

bool FrameBuffer::reset(int width, int height)
{
    if (width <= 0 || height <= 0) {
        m_width = m_height = 0;
        m_bits.clear();
        clearChanges();
        return false;
    }
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 3;
    try {
        if (m_bits.size() != bytes)
            m_bits.assign(bytes, 0);
        else
            std::memset(m_bits.data(), 0, bytes);
    } catch (const std::bad_alloc &) {
        m_width = m_height = 0;
        m_bits.clear();
        clearChanges();
        return false;
    }
    m_width = width;
    m_height = height;
    m_changes.clear();
    m_cleared = true;
    return true;
}

void FrameBuffer::fillBlack()
{
    if (m_bits.empty())
        return;
    std::memset(m_bits.data(), 0, m_bits.size());
    m_changes.clear();
    m_cleared = true;
}

void FrameBuffer::markChanged(int x, int y, int width, int height)
{
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = int(std::min<std::int64_t>(std::int64_t(x) + width, m_width));
    const int y1 = int(std::min<std::int64_t>(std::int64_t(y) + height, m_height));
    if (x1 <= x0 || y1 <= y0)
        return;
    const FrameRect block{x0, y0, x1 - x0, y1 - y0};
    for (const FrameRect &r : m_changes)
        if (block.x >= r.x && block.y >= r.y && x1 <= r.x + r.width && y1 <= r.y + r.height)
            return;
    if (m_changes.size() < kMaxChanges) {
        m_changes.push_back(block);
        return;
    }
    // Too many blocks: the one block that holds them all.
    int bx0 = x0, by0 = y0, bx1 = x1, by1 = y1;
    for (const FrameRect &r : m_changes) {
        bx0 = std::min(bx0, r.x);
        by0 = std::min(by0, r.y);
        bx1 = std::max(bx1, r.x + r.width);
        by1 = std::max(by1, r.y + r.height);
    }
    m_changes.assign(1, FrameRect{bx0, by0, bx1 - bx0, by1 - by0});
}

std::optional<FrameBuffer::Pixel> FrameBuffer::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return std::nullopt;
    const std::uint8_t *p = rowFromBottom(y) + std::size_t(x) * 3;
    return Pixel{p[0], p[1], p[2]};
}

PictureView FrameBuffer::view() const
{
    return PictureView{m_bits.data(), m_width, m_height, stride(), 3};
}

void FrameBuffer::copyRect(const PictureView &source, int sx, int sy, int width, int height, int dx, int dy)
{
    if (source.isNull() || source.bytesPerPixel != 3 || m_bits.empty())
        return;
    // Clip against the source, then against the frame, moving both corners together.
    if (sx < 0) {
        width += sx;
        dx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        height += sy;
        dy -= sy;
        sy = 0;
    }
    if (dx < 0) {
        width += dx;
        sx -= dx;
        dx = 0;
    }
    if (dy < 0) {
        height += dy;
        sy -= dy;
        dy = 0;
    }
    width = std::min({width, source.width - sx, m_width - dx});
    height = std::min({height, source.height - sy, m_height - dy});
    if (width <= 0 || height <= 0)
        return;
    markChanged(dx, dy, width, height);
    const std::size_t bytes = std::size_t(width) * 3;
    if (width == 1) {
        // A one-pixel column (VLine draws thousands a frame): three bytes a row, no call.
        for (int r = 0; r < height; ++r) {
            std::uint8_t *d = rowFromBottom(dy + r) + std::size_t(dx) * 3;
            const std::uint8_t *s = source.rowFromBottom(sy + r) + std::size_t(sx) * 3;
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
        return;
    }
    for (int r = 0; r < height; ++r)
        std::memcpy(rowFromBottom(dy + r) + std::size_t(dx) * 3,
                    source.rowFromBottom(sy + r) + std::size_t(sx) * 3, bytes);
}

} // namespace talvane::picreel
