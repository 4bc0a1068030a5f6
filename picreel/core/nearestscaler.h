#pragma once

#include "picreel/core/pictureview.h"

#include <cstdint>
#include <vector>

namespace talvane::picreel {

// Nearest-pixel scaling with precomputed column and row maps, so that each destination pixel
// costs one lookup.
class NearestScaler
{
public:
    // map[i] = i x source / target, rounded to the nearest whole number (halves upward) and
    // limited to the last source index. Empty when either size is not positive.
    static std::vector<int> buildMap(int source, int target);

    // Scales source (3-byte or grey) to a targetWidth x targetHeight picture and writes its
    // top-left outWidth x outHeight part as 3-byte pixels to out (bottom-up rows of outStride
    // bytes). outWidth and outHeight must not exceed the target size. Rows are counted from the
    // top for the maps. False when a size is not positive or out is too small.
    static bool scale(const PictureView &source, int targetWidth, int targetHeight, std::uint8_t *out,
                      int outStride, int outWidth, int outHeight);
};

} // namespace talvane::picreel
