#pragma once

#include "skinkit/pictureimage.h"

#include <QSize>

namespace talvane::picreel {

// The size of a stored picture once turned by an orientation (5 to 8 swap width and height).
QSize orientedSize(int width, int height, int orientation);

// Turns or mirrors the picture as the EXIF orientation says (1 to 8, of either pixel format);
// 1 and values outside the range leave it as it is. False, and the picture unchanged, when the
// memory for the turned picture cannot be had.
bool applyOrientation(skinkit::PictureImage &picture, int orientation);

} // namespace talvane::picreel
