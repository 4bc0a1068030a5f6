#include "picreel/core/framebuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace talvane::picreel {

bool FrameBuffer::reset(int width, int height)
{
    if (width <= 0 || height <= 0) {
        m_width = m_height = 0;
        m_bits.clear();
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
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

void FrameBuffer::fillBlack()
{
    if (!m_bits.empty())
        std::memset(m_bits.data(), 0, m_bits.size());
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
    const std::size_t bytes = std::size_t(width) * 3;
    for (int r = 0; r < height; ++r)
        std::memcpy(rowFromBottom(dy + r) + std::size_t(dx) * 3,
                    source.rowFromBottom(sy + r) + std::size_t(sx) * 3, bytes);
}

} // namespace talvane::picreel
