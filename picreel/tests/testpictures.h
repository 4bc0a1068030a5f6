#pragma once

#include "skinkit/pictureimage.h"

#include <QString>

namespace talvane::picreel::testing {

// A 24-bit picture whose every pixel differs from its neighbours and has no zero byte, so that a
// pixel in the wrong place or a black one shows.
skinkit::PictureImage patternedPicture(int width, int height, int salt = 0);

// Writes picture (24-bit colour or 8-bit grey) as a JPEG file of the given quality.
bool writeJpeg(const QString &path, const skinkit::PictureImage &picture, int quality = 90);

} // namespace talvane::picreel::testing
