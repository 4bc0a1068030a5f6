#pragma once

#include "skinkit/pictureimage.h"

#include <QString>
#include <cstdint>

namespace talvane::picreel::testing {

// A 24-bit picture whose every pixel differs from its neighbours and has no zero byte, so that a
// pixel in the wrong place or a black one shows.
skinkit::PictureImage patternedPicture(int width, int height, int salt = 0);

// A 24-bit picture of slow colour waves with no edges, on which a decode at a reduced scale
// stays close to the whole one sampled at the same places.
skinkit::PictureImage smoothPicture(int width, int height);

// A 24-bit picture that compresses and decodes like a photograph: broad shapes of colour, fine
// texture and per-pixel noise, the same for the same seed.
skinkit::PictureImage photoLikePicture(int width, int height, std::uint32_t seed = 1);

// Writes picture (24-bit colour or 8-bit grey) as a JPEG file of the given quality.
bool writeJpeg(const QString &path, const skinkit::PictureImage &picture, int quality = 90);

// Writes a 24-bit picture as a four-component JPEG in the inverted CMYK form Adobe files use:
// the components are red, green, blue and a black of 255, so the colours read back unchanged.
bool writeCmykJpeg(const QString &path, const skinkit::PictureImage &picture, int quality = 90);

} // namespace talvane::picreel::testing
