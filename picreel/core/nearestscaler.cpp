#include "picreel/core/nearestscaler.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// A row gathered 16 destination bytes at a time: each chunk is one 16-byte load from the source
// row and one byte shuffle. A chunk whose source bytes do not lie within 16 bytes of each other
// (or whose load would pass the end of the source row) is done byte by byte.
struct ChunkPlan
{
    std::vector<int> starts;         // source byte of each chunk's load, -1: byte by byte
    std::vector<std::uint8_t> masks; // 16 shuffle indices per chunk
    std::vector<int> sourceBytes;    // source byte of every destination byte
    int usable = 0;
};

ChunkPlan planChunks(const int *offsets, int count, int bpp, int sourceRowBytes)
{
    ChunkPlan plan;
    const int bytes = count * 3;
    plan.sourceBytes.resize(std::size_t(bytes));
    for (int j = 0; j < bytes; ++j)
        plan.sourceBytes[std::size_t(j)] = offsets[j / 3] + (bpp == 3 ? j % 3 : 0);
    const int chunks = bytes / 16;
    plan.starts.assign(std::size_t(chunks), -1);
    plan.masks.assign(std::size_t(chunks) * 16, 0);
    for (int c = 0; c < chunks; ++c) {
        const int *src = plan.sourceBytes.data() + 16 * c;
        const int lo = *std::min_element(src, src + 16);
        const int hi = *std::max_element(src, src + 16);
        if (hi - lo >= 16 || lo + 16 > sourceRowBytes)
            continue;
        plan.starts[std::size_t(c)] = lo;
        for (int k = 0; k < 16; ++k)
            plan.masks[std::size_t(c) * 16 + std::size_t(k)] = std::uint8_t(src[k] - lo);
        ++plan.usable;
    }
    return plan;
}

void gatherBytes(const std::uint8_t *src, const int *sourceBytes, int from, int to, std::uint8_t *dst)
{
    for (int j = from; j < to; ++j)
        dst[j] = src[sourceBytes[j]];
}

#if defined(__x86_64__)
bool hasSsse3()
{
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    return ssse3;
}

__attribute__((target("ssse3"))) void gatherRowShuffled(const std::uint8_t *src, const ChunkPlan &plan,
                                                        int rowBytes, std::uint8_t *dst)
{
    const int chunks = int(plan.starts.size());
    for (int c = 0; c < chunks; ++c) {
        const int start = plan.starts[std::size_t(c)];
        if (start < 0) {
            gatherBytes(src, plan.sourceBytes.data(), 16 * c, 16 * c + 16, dst);
            continue;
        }
        const __m128i data = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + start));
        const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i *>(plan.masks.data() + 16 * c));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + 16 * c), _mm_shuffle_epi8(data, mask));
    }
    gatherBytes(src, plan.sourceBytes.data(), 16 * chunks, rowBytes, dst);
}

bool hasAvx2()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

// Two chunks at a time: their two 16-byte windows go into the two halves of one register, whose
// byte shuffle works within each half.
__attribute__((target("avx2"))) void gatherRowShuffledAvx2(const std::uint8_t *src, const ChunkPlan &plan,
                                                           int rowBytes, std::uint8_t *dst)
{
    const int chunks = int(plan.starts.size());
    int c = 0;
    for (; c + 2 <= chunks; c += 2) {
        const int s0 = plan.starts[std::size_t(c)];
        const int s1 = plan.starts[std::size_t(c + 1)];
        if (s0 < 0 || s1 < 0) {
            gatherBytes(src, plan.sourceBytes.data(), 16 * c, 16 * c + 32, dst);
            continue;
        }
        const __m256i data = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(src + s0))),
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + s1)), 1);
        const __m256i mask =
            _mm256_loadu_si256(reinterpret_cast<const __m256i *>(plan.masks.data() + 16 * c));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + 16 * c), _mm256_shuffle_epi8(data, mask));
    }
    gatherBytes(src, plan.sourceBytes.data(), 16 * c, rowBytes, dst);
}
#endif

} // namespace

bool NearestScaler::scale(const PictureView &source, int targetWidth, int targetHeight, std::uint8_t *out,
                          int outStride, int outWidth, int outHeight)
{
    if (source.isNull() || (source.bytesPerPixel != 3 && source.bytesPerPixel != 1) || !out ||
        targetWidth <= 0 || targetHeight <= 0 || outWidth <= 0 || outHeight <= 0 || outWidth > targetWidth ||
        outHeight > targetHeight || outStride < outWidth * 3)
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
    ChunkPlan plan;
    bool shuffled = false;
    bool avx2 = false;
#if defined(__x86_64__)
    // Worth it when most chunks qualify: enlarging, or shrinking by little.
    if (hasSsse3() && rowBytes >= 16) {
        plan = planChunks(offsets.data(), outWidth, bpp, source.width * bpp);
        shuffled = plan.usable * 4 >= int(plan.starts.size()) * 3;
        avx2 = hasAvx2();
    }
#endif
    const int sourceRowBytes = source.width * bpp;
    // A strong shrink still touches every cache line of the source rows it uses; fetching the
    // next of them ahead hides the wait for memory.
    const int prefetchStep = !shuffled && source.width > 2 * outWidth ? 64 : 0;
    const std::uint8_t *previous = nullptr;
    int previousSource = -1;
    for (int j = 0; j < outHeight; ++j) {
        // Destination row j from the top is stored at outHeight - 1 - j from the bottom.
        std::uint8_t *dst = out + std::size_t(outHeight - 1 - j) * std::size_t(outStride);
        const int sourceRow = rows[std::size_t(j)];
        if (prefetchStep && j + 1 < outHeight && rows[std::size_t(j + 1)] != sourceRow) {
            const std::uint8_t *next = source.rowFromTop(rows[std::size_t(j + 1)]);
            for (int b = 0; b < sourceRowBytes; b += prefetchStep)
                __builtin_prefetch(next + b);
        }
        if (sourceRow == previousSource) {
            std::memcpy(dst, previous, rowBytes);
        } else {
            const std::uint8_t *src = source.rowFromTop(sourceRow);
#if defined(__x86_64__)
            if (shuffled && avx2)
                gatherRowShuffledAvx2(src, plan, int(rowBytes), dst);
            else if (shuffled)
                gatherRowShuffled(src, plan, int(rowBytes), dst);
            else
#endif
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
