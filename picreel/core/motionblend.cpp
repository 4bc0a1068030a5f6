#include "picreel/core/motionblend.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace talvane::picreel {

MotionBlend::MotionBlend(int frame, int frames)
{
    m_frames = std::uint32_t(std::max(frames, 1));
    m_i = std::uint32_t(std::clamp(frame, 0, int(m_frames)));
    m_rest = m_frames - m_i;
    // A 16-bit reciprocal (the multiply-high of 16-bit lanes followed by a shift) that gives the
    // exact quotient of every sum up to 255 x m.
    const std::uint32_t top = 255 * m_frames;
    if (top > 0xffff)
        return;
    for (int shift = 20; shift >= 16; --shift) {
        const std::uint64_t magic = ((std::uint64_t(1) << shift) + m_frames - 1) / m_frames;
        if (magic > 0xffff)
            continue;
        bool exact = true;
        for (std::uint32_t x = 0; x <= top && exact; ++x)
            exact = std::uint32_t((x * magic) >> shift) == x / m_frames;
        if (exact) {
            m_magic = std::uint32_t(magic);
            m_shift = shift;
            return;
        }
    }
}

#if defined(__x86_64__)
namespace {

bool hasAvx2()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

// 32 bytes at a time; returns how many bytes it did.
__attribute__((target("avx2"))) int mixAvx2(const std::uint8_t *a, std::uint32_t fa, const std::uint8_t *b,
                                            std::uint32_t fb, std::uint8_t *out, int count,
                                            std::uint32_t magic, int shift)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i va = _mm256_set1_epi16(short(fa));
    const __m256i vb = _mm256_set1_epi16(short(fb));
    const __m256i vm = _mm256_set1_epi16(short(std::uint16_t(magic)));
    const __m128i vs = _mm_cvtsi32_si128(shift - 16);
    int k = 0;
    for (; k + 32 <= count; k += 32) {
        const __m256i pa = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(a + k));
        __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(pa, zero), va);
        __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(pa, zero), va);
        if (b) {
            const __m256i pb = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(b + k));
            lo = _mm256_add_epi16(lo, _mm256_mullo_epi16(_mm256_unpacklo_epi8(pb, zero), vb));
            hi = _mm256_add_epi16(hi, _mm256_mullo_epi16(_mm256_unpackhi_epi8(pb, zero), vb));
        }
        lo = _mm256_srl_epi16(_mm256_mulhi_epu16(lo, vm), vs);
        hi = _mm256_srl_epi16(_mm256_mulhi_epu16(hi, vm), vs);
        // Unpacking and packing both work within 128-bit lanes, so the bytes keep their order.
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + k), _mm256_packus_epi16(lo, hi));
    }
    return k;
}

} // namespace
#endif

// out[k] = (a[k] x fa + b[k] x fb) div m; b may be null (fb is then 0).
void MotionBlend::mix(const std::uint8_t *a, std::uint32_t fa, const std::uint8_t *b, std::uint32_t fb,
                      std::uint8_t *out, int count) const
{
    int k = 0;
#if defined(__x86_64__)
    if (m_magic && hasAvx2())
        k = mixAvx2(a, fa, b, fb, out, count, m_magic, m_shift);
    if (m_magic) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i va = _mm_set1_epi16(short(fa));
        const __m128i vb = _mm_set1_epi16(short(fb));
        const __m128i magic = _mm_set1_epi16(short(std::uint16_t(m_magic)));
        const __m128i shift = _mm_cvtsi32_si128(m_shift - 16);
        for (; k + 16 <= count; k += 16) {
            const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + k));
            __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), va);
            __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), va);
            if (b) {
                const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + k));
                lo = _mm_add_epi16(lo, _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), vb));
                hi = _mm_add_epi16(hi, _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), vb));
            }
            lo = _mm_srl_epi16(_mm_mulhi_epu16(lo, magic), shift);
            hi = _mm_srl_epi16(_mm_mulhi_epu16(hi, magic), shift);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; k < count; ++k)
        out[k] = std::uint8_t(divide(std::uint32_t(a[k]) * fa + (b ? std::uint32_t(b[k]) * fb : 0)));
}

void MotionBlend::blend(const std::uint8_t *a, const std::uint8_t *b, std::uint8_t *out, int count) const
{
    mix(a, m_i, b, m_rest, out, count);
}

void MotionBlend::fadeNew(const std::uint8_t *a, std::uint8_t *out, int count) const
{
    mix(a, m_i, nullptr, 0, out, count);
}

void MotionBlend::fadeOld(const std::uint8_t *b, std::uint8_t *out, int count) const
{
    mix(b, m_rest, nullptr, 0, out, count);
}

} // namespace talvane::picreel
