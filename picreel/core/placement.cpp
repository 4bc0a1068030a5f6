#include "picreel/core/placement.h"

#include "picreel/core/randomsource.h"

namespace talvane::picreel {

Placement placePicture(int w, int h, int windowWidth, int windowHeight, bool randomPlacement,
                       RandomSource &random)
{
    const bool narrower = w < windowWidth;
    const bool lower = h < windowHeight;
    Placement at{narrower ? (windowWidth - w) / 2 : 0, lower ? (windowHeight - h) / 2 : 0};
    if (!randomPlacement)
        return at;
    if (narrower && lower)
        return {random.below(windowWidth - w), random.below(windowHeight - h)};
    if (narrower)
        return {(windowWidth - w) / 2, 0};
    if (lower)
        return {0, (windowHeight - h) / 2};
    return {0, 0};
}

Placement centredPlacement(int w, int h, int windowWidth, int windowHeight, Placement current)
{
    if (w < windowWidth)
        current.x = (windowWidth - w) / 2;
    if (h < windowHeight)
        current.y = (windowHeight - h) / 2;
    return current;
}

} // namespace talvane::picreel
