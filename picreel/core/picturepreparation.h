#pragma once

#include "picreel/core/pictureview.h"
#include "picreel/core/showsettings.h"

#include "skinkit/pictureimage.h"

#include <QString>
#include <optional>

namespace talvane::picreel {

// The sizes a picture gets on its way to a window: the size it is scaled to (fitted, sized and
// widened to a multiple of 4) and the part of it that is kept after cutting to the window.
struct PreparedSize
{
    int scaledWidth = 0;
    int scaledHeight = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PreparedSize &) const = default;
};

// The sizes for a picture of pictureWidth x pictureHeight in a window of windowWidth x
// windowHeight on a screen of screenWidth x screenHeight. Nothing when a size is not positive or
// the window is narrower than 4 pixels. Every intermediate size is kept at 1 pixel or more, so
// a picture that would shrink to nothing in a miniature window stays a single pixel.
std::optional<PreparedSize> preparedSize(int pictureWidth, int pictureHeight, int windowWidth,
                                         int windowHeight, int screenWidth, int screenHeight,
                                         const ShowSettings &settings);

// The size a picture is shown at in the window before cutting (the scaled size above), for a
// load that decodes no more than that needs.
skinkit::PictureImage::ShownSize shownSizeFor(int windowWidth, int windowHeight, int screenWidth,
                                              int screenHeight, const ShowSettings &settings);

// Loads the JPEG at path for preparePicture() with the same window, screen and settings: where
// the picture is at least twice the size it is shown at, the library decodes it reduced. False,
// and picture empty, when it cannot be loaded.
bool loadForWindow(skinkit::PictureImage &picture, const QString &path, int windowWidth, int windowHeight,
                   int screenWidth, int screenHeight, const ShowSettings &settings);

// Replaces picture with its 24-bit form scaled and cut for the window. Every size and place is
// worked out from the picture's full size, so a picture loaded reduced by loadForWindow()
// comes out as large as the whole one would; only its pixels are taken from the smaller decode.
// False (and picture left as it was) when the picture is empty or memory fails.
bool preparePicture(skinkit::PictureImage &picture, int windowWidth, int windowHeight, int screenWidth,
                    int screenHeight, const ShowSettings &settings);

// loadForWindow() and preparePicture() in one: the picture at path ready for the window. False,
// and picture empty, when it cannot be loaded or prepared.
bool loadPreparedPicture(skinkit::PictureImage &picture, const QString &path, int windowWidth,
                         int windowHeight, int screenWidth, int screenHeight, const ShowSettings &settings);

// A 24-bit copy scaled to width x height by nearest pixel; a plain (24-bit) copy when the size
// is unchanged. Nothing for an empty picture or a size that is not positive.
std::optional<skinkit::PictureImage> scaledCopy(const skinkit::PictureImage &picture, int width, int height);

// A 24-bit width x height picture holding the top-left part of picture; what lies beyond the
// source stays white.
std::optional<skinkit::PictureImage> cutPicture(const skinkit::PictureImage &picture, int width, int height);

// The pixels of a picture as the effects and the scaler read them.
PictureView viewOf(const skinkit::PictureImage &picture);

} // namespace talvane::picreel
