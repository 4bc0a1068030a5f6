#include "nearestscaler.h"

#include <algorithm>
#include <cstring>

namespace talvane::picreel {

std::vector<int> NearestScaler::buildMap(int source, int target)
{
    std::vector<int> map;
    if (source <= 0 || target <= 0)
        return map;
    map.resize(std::size_t(target));
    const std::int64_t s = source;
    const std::int64_t t = target;
    for (std::int64_t i = 0; i < t; ++i) {
        // round(i * s / t) with halves upward, in integers.
        const std::int64_t v = (2 * i * s + t) / (2 * t);
        map[std::size_t(i)] = int(std::min<std::int64_t>(v, s - 1));
    }
    return map;
}

namespace {

// One destination row of 3-byte pixels from a 3-byte source row. The first `wide` pixels are
// moved as 4-byte words (each store's extra byte is overwritten by the next pixel); their
// sources are never the last pixel of a row, so the word read stays inside the row.
void gatherRow3(const std::uint8_t *src, const int *offsets, int wide, int count, std::uint8_t *dst)
{
    int i = 0;
    for (; i < wide; ++i) {
        std::uint32_t word;
        std::memcpy(&word, src + offsets[i], 4);
        std::memcpy(dst + 3 * i, &word, 4);
    }
    for (; i < count; ++i) {
        const std::uint8_t *p = src + offsets[i];
        dst[3 * i] = p[0];
        dst[3 * i + 1] = p[1];
        dst[3 * i + 2] = p[2];
    }
}

void gatherRowGrey(const std::uint8_t *src, const int *offsets, int count, std::uint8_t *dst)
{
    for (int i = 0; i < count; ++i) {
        const std::uint8_t v = src[offsets[i]];
        dst[3 * i] = v;
        dst[3 * i + 1] = v;
        dst[3 * i + 2] = v;
    }
}

} // namespace

bool NearestScaler::scale(const PictureView &source, int targetWidth, int targetHeight, std::uint8_t *out,
                          int outStride, int outWidth, int outHeight)
{
    if (source.isNull() || (source.bytesPerPixel != 3 && source.bytesPerPixel != 1) || !out ||
        targetWidth <= 0 || targetHeight <= 0 || outWidth <= 0 || outHeight <= 0 ||
        outWidth > targetWidth || outHeight > targetHeight || outStride < outWidth * 3)
        return false;

    const std::vector<int> columns = buildMap(source.width, targetWidth);
    const std::vector<int> rows = buildMap(source.height, targetHeight);
    const int bpp = source.bytesPerPixel;
    std::vector<int> offsets(static_cast<std::size_t>(outWidth), 0);
    int wide = 0;
    for (int i = 0; i < outWidth; ++i) {
        offsets[std::size_t(i)] = columns[std::size_t(i)] * bpp;
        if (i < outWidth - 1 && columns[std::size_t(i)] < source.width - 1)
            wide = i + 1;
    }

    const std::size_t rowBytes = std::size_t(outWidth) * 3;
    const std::uint8_t *previous = nullptr;
    int previousSource = -1;
    for (int j = 0; j < outHeight; ++j) {
        // Destination row j from the top is stored at outHeight - 1 - j from the bottom.
        std::uint8_t *dst = out + std::size_t(outHeight - 1 - j) * std::size_t(outStride);
        const int sourceRow = rows[std::size_t(j)];
        if (sourceRow == previousSource) {
            std::memcpy(dst, previous, rowBytes);
        } else {
            const std::uint8_t *src = source.rowFromTop(sourceRow);
            if (bpp == 3)
                gatherRow3(src, offsets.data(), wide, outWidth, dst);
            else
                gatherRowGrey(src, offsets.data(), outWidth, dst);
        }
        previous = dst;
        previousSource = sourceRow;
    }
    return true;
}

} // namespace talvane::picreel
