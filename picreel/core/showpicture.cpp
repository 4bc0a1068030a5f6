#include "picreel/core/showpicture.h"

#include "picreel/core/exiforientation.h"
#include "picreel/core/pictureorientation.h"
#include "picreel/core/picturepreparation.h"

namespace talvane::picreel {

using skinkit::PictureImage;

namespace {

bool failed(PictureImage &picture)
{
    picture.clear();
    return false;
}

} // namespace

bool loadShowPicture(PictureImage &picture, const QString &path, int windowWidth, int windowHeight,
                     int screenWidth, int screenHeight, const ShowSettings &settings)
{
    const int orientation = exifOrientationOfFile(path);
    if (orientation == kOrientationAsStored)
        return loadPreparedPicture(picture, path, windowWidth, windowHeight, screenWidth, screenHeight,
                                   settings);

    // The decoder sees the stored size, the window the turned one.
    const bool swaps = orientedSize(1, 2, orientation) != QSize(1, 2);
    const PictureImage::ShownSize shown =
        shownSizeFor(windowWidth, windowHeight, screenWidth, screenHeight, settings);
    const auto storedShown = [&](QSize stored) {
        const QSize size = shown(swaps ? stored.transposed() : stored);
        return swaps ? size.transposed() : size;
    };
    if (!picture.load(path, storedShown))
        return failed(picture);
    // The turned picture goes on standing for the whole picture, turned.
    const QSize whole = orientedSize(picture.fullWidth(), picture.fullHeight(), orientation);
    if (!applyOrientation(picture, orientation))
        return failed(picture);
    picture.setFullSize(whole.width(), whole.height());
    if (!preparePicture(picture, windowWidth, windowHeight, screenWidth, screenHeight, settings))
        return failed(picture);
    return true;
}

} // namespace talvane::picreel
