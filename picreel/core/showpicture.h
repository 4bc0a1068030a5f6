#pragma once

#include "picreel/core/showsettings.h"

#include "skinkit/pictureimage.h"

#include <QString>

namespace talvane::picreel {

// Loads one picture of a show ready for its window: decoded no larger than the window needs,
// turned as its EXIF orientation says, then fitted, sized and cut as the preparation does for
// the picture's whole (turned) size. False, and an empty picture, when it cannot be read.
bool loadShowPicture(skinkit::PictureImage &picture, const QString &path, int windowWidth, int windowHeight,
                     int screenWidth, int screenHeight, const ShowSettings &settings);

} // namespace talvane::picreel
