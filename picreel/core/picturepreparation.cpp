#include "picreel/core/picturepreparation.h"

#include "picreel/core/nearestscaler.h"

#include <algorithm>
#include <cstring>

namespace talvane::picreel {

using skinkit::PictureImage;

namespace {

struct Size
{
    std::int64_t w;
    std::int64_t h;
};

// Scales (w, h) so that the height becomes target, or the width, keeping the proportions.
Size byHeight(Size s, std::int64_t target)
{
    return {std::max<std::int64_t>(1, target * s.w / s.h), target};
}

Size byWidth(Size s, std::int64_t target)
{
    return {target, std::max<std::int64_t>(1, target * s.h / s.w)};
}

bool heightRules(Size s, std::int64_t windowW, std::int64_t windowH)
{
    return float(s.h) / float(windowH) > float(s.w) / float(windowW);
}

// The top-left outWidth x outHeight part of picture scaled to targetWidth x targetHeight.
std::optional<PictureImage> scaledPart(const PictureImage &picture, int targetWidth, int targetHeight,
                                       int outWidth, int outHeight)
{
    PictureImage result;
    // The scaler writes every pixel.
    if (!result.allocate(outWidth, outHeight, 24))
        return std::nullopt;
    if (!NearestScaler::scale(viewOf(picture), targetWidth, targetHeight, result.bits(), result.stride(),
                              outWidth, outHeight))
        return std::nullopt;
    return result;
}

} // namespace

PictureView viewOf(const PictureImage &picture)
{
    return PictureView{picture.bits(), picture.width(), picture.height(), picture.stride(),
                       picture.bitsPerPixel() / 8};
}

std::optional<PreparedSize> preparedSize(int pictureWidth, int pictureHeight, int windowWidth,
                                         int windowHeight, int screenWidth, int screenHeight,
                                         const ShowSettings &settings)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || windowWidth < 4 || windowHeight <= 0 || screenWidth <= 0 ||
        screenHeight <= 0)
        return std::nullopt;
    const std::int64_t W = windowWidth;
    const std::int64_t H = windowHeight;
    // As the picture would look on the full screen, in this window.
    Size s{std::max<std::int64_t>(1, W * pictureWidth / screenWidth),
           std::max<std::int64_t>(1, H * pictureHeight / screenHeight)};

    if (settings.fitLarge) {
        const bool tall = s.h > H;
        const bool wide = s.w > W;
        if (tall && !wide)
            s = byHeight(s, H);
        else if (wide && !tall)
            s = byWidth(s, W);
        else if (tall && wide)
            s = heightRules(s, W, H) ? byHeight(s, H) : byWidth(s, W);
    }
    if (settings.fitSmall && s.h < H && s.w < W)
        s = heightRules(s, W, H) ? byHeight(s, H) : byWidth(s, W);

    const int size = std::clamp(settings.size, ShowSettings::kMinSize, ShowSettings::kMaxSize);
    s.w = std::max<std::int64_t>(1, s.w * size / 100);
    s.h = std::max<std::int64_t>(1, s.h * size / 100);
    s.w = (s.w + 3) / 4 * 4;
    if (s.w > std::int64_t(1) << 30 || s.h > std::int64_t(1) << 30)
        return std::nullopt;

    PreparedSize result{int(s.w), int(s.h), int(s.w), int(s.h)};
    const int cutWidth = windowWidth / 4 * 4;
    if (s.w > W)
        result.width = cutWidth;
    if (s.h > H)
        result.height = windowHeight;
    return result;
}

PictureImage::ShownSize shownSizeFor(int windowWidth, int windowHeight, int screenWidth, int screenHeight,
                                     const ShowSettings &settings)
{
    return [=](QSize full) {
        const std::optional<PreparedSize> size = preparedSize(
            full.width(), full.height(), windowWidth, windowHeight, screenWidth, screenHeight, settings);
        return size ? QSize(size->scaledWidth, size->scaledHeight) : QSize();
    };
}

bool loadForWindow(PictureImage &picture, const QString &path, int windowWidth, int windowHeight,
                   int screenWidth, int screenHeight, const ShowSettings &settings)
{
    return picture.load(path, shownSizeFor(windowWidth, windowHeight, screenWidth, screenHeight, settings));
}

bool loadPreparedPicture(PictureImage &picture, const QString &path, int windowWidth, int windowHeight,
                         int screenWidth, int screenHeight, const ShowSettings &settings)
{
    if (loadForWindow(picture, path, windowWidth, windowHeight, screenWidth, screenHeight, settings) &&
        preparePicture(picture, windowWidth, windowHeight, screenWidth, screenHeight, settings))
        return true;
    picture.clear();
    return false;
}

bool preparePicture(PictureImage &picture, int windowWidth, int windowHeight, int screenWidth,
                    int screenHeight, const ShowSettings &settings)
{
    if (picture.isNull())
        return false;
    const std::optional<PreparedSize> size =
        preparedSize(picture.fullWidth(), picture.fullHeight(), windowWidth, windowHeight, screenWidth,
                     screenHeight, settings);
    if (!size)
        return false;
    // Scaling and then cutting keeps the top-left part of the scaled picture; only that part is
    // computed.
    std::optional<PictureImage> prepared =
        scaledPart(picture, size->scaledWidth, size->scaledHeight, size->width, size->height);
    if (!prepared)
        return false;
    picture = std::move(*prepared);
    return true;
}

std::optional<PictureImage> scaledCopy(const PictureImage &picture, int width, int height)
{
    if (picture.isNull() || width <= 0 || height <= 0)
        return std::nullopt;
    return scaledPart(picture, width, height, width, height);
}

std::optional<PictureImage> cutPicture(const PictureImage &picture, int width, int height)
{
    if (picture.isNull() || width <= 0 || height <= 0)
        return std::nullopt;
    PictureImage result;
    if (!result.create(width, height))
        return std::nullopt;
    const int keepWidth = std::min(width, picture.width());
    const int keepHeight = std::min(height, picture.height());
    if (picture.bitsPerPixel() == 24) {
        for (int y = 0; y < keepHeight; ++y)
            std::memcpy(result.row(y), picture.row(y), std::size_t(keepWidth) * 3);
    } else {
        for (int y = 0; y < keepHeight; ++y) {
            const std::uint8_t *src = picture.row(y);
            std::uint8_t *dst = result.row(y);
            for (int x = 0; x < keepWidth; ++x)
                dst[3 * x] = dst[3 * x + 1] = dst[3 * x + 2] = src[x];
        }
    }
    return result;
}

} // namespace talvane::picreel
