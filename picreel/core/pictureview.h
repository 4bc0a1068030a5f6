#pragma once

#include <cstddef>
#include <cstdint>

namespace talvane::picreel {

// A read-only look at picture pixels stored bottom-up (row 0 is the lowest row), 3 bytes a
// pixel in blue, green, red order, or 1 byte a pixel for grey.
struct PictureView
{
    const std::uint8_t *bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    int bytesPerPixel = 3;

    bool isNull() const { return bits == nullptr || width <= 0 || height <= 0; }
    // Row y counted from the bottom.
    const std::uint8_t *rowFromBottom(int y) const { return bits + std::size_t(y) * std::size_t(stride); }
    const std::uint8_t *rowFromTop(int y) const { return rowFromBottom(height - 1 - y); }
};

} // namespace talvane::picreel
