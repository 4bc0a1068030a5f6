#pragma once

namespace talvane::skinkit {

// Insets, in pixels, of the frames inside a picture strip. Strips made for the skinned buttons carry
// none; the value is kept with the strip for its owner.
struct CBorder
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const CBorder &) const = default;
};

} // namespace talvane::skinkit
