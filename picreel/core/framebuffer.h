#pragma once

#include "picreel/core/pictureview.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace talvane::picreel {

// Turns count 3-byte pixels (blue, green, red) into 32-bit words 0xffRRGGBB, the form the screen
// takes.
void bgrToRgb32(const std::uint8_t *in, std::uint32_t *out, int count);

// A block of a frame in its own coordinates: x from the left, y from the bottom.
struct FrameRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const FrameRect &) const = default;
};

// The window-sized picture an effect draws into and the view presents: 3 bytes a pixel (blue,
// green, red), rows of exactly width x 3 bytes, row 0 at the bottom. It keeps the blocks written
// since they were last presented, so that only what a step changed goes to the screen.
class FrameBuffer
{
public:
    // More blocks than this are kept as the one block that holds them all.
    static constexpr std::size_t kMaxChanges = 128;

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

    // What was drawn since the last clearChanges(): when cleared(), the whole frame was set black
    // (by reset() or fillBlack()) and then the blocks of changes() were written; else only those
    // blocks changed. Each block lies inside the frame; one lying wholly in an earlier one is not
    // added.
    bool cleared() const { return m_cleared; }
    const std::vector<FrameRect> &changes() const { return m_changes; }
    void clearChanges()
    {
        m_cleared = false;
        m_changes.clear();
    }
    // Records a block written through bits() or rowFromBottom(); clipped to the frame.
    void markChanged(int x, int y, int width, int height);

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
    std::vector<FrameRect> m_changes;
    bool m_cleared = false;
};

} // namespace talvane::picreel
