#pragma once

#include "picreel/core/pictureview.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace talvane::picreel {

// The window-sized picture an effect draws into and the view presents: 3 bytes a pixel (blue,
// green, red), rows of exactly width x 3 bytes, row 0 at the bottom.
class FrameBuffer
{
public:
    using Pixel = std::array<std::uint8_t, 3>;

    // Sets the size and fills the frame with black. False (and an empty frame) when the size is
    // not positive or the memory cannot be had.
    bool reset(int width, int height);
    void fillBlack();

    int width() const { return m_width; }
    int height() const { return m_height; }
    int stride() const { return m_width * 3; }
    bool isNull() const { return m_bits.empty(); }

    std::uint8_t *bits() { return m_bits.data(); }
    const std::uint8_t *bits() const { return m_bits.data(); }
    std::size_t byteCount() const { return m_bits.size(); }
    std::uint8_t *rowFromBottom(int y) { return m_bits.data() + std::size_t(y) * std::size_t(stride()); }
    const std::uint8_t *rowFromBottom(int y) const
    {
        return m_bits.data() + std::size_t(y) * std::size_t(stride());
    }

    // The pixel at (x, y), y from the bottom; nothing outside the frame.
    std::optional<Pixel> pixel(int x, int y) const;
    PictureView view() const;

    // Copies the width x height block at (sx, sy) of a 3-byte source to (dx, dy) of the frame,
    // all positions from the bottom-left; the parts outside the source or the frame are left out.
    void copyRect(const PictureView &source, int sx, int sy, int width, int height, int dx, int dy);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_bits;
};

} // namespace talvane::picreel
