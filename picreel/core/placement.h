#pragma once

namespace talvane::picreel {

class RandomSource;

// Where a picture's lower-left corner goes in its window (y from the bottom).
struct Placement
{
    int x = 0;
    int y = 0;
    bool operator==(const Placement &) const = default;
};

// A w x h picture in a W x H window: centred along each side it does not fill, else at 0. With
// random placement a picture that fits both ways goes to a random place inside the window; one
// that fits only one way is centred along that side and put at 0 along the other.
Placement placePicture(int w, int h, int windowWidth, int windowHeight, bool randomPlacement,
                       RandomSource &random);

// The previous picture's place before a cross-fade: centred along each side it does not fill,
// kept as it was along a side it fills.
Placement centredPlacement(int w, int h, int windowWidth, int windowHeight, Placement current);

} // namespace talvane::picreel
