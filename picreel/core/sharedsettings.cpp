#include "picreel/core/sharedsettings.h"

namespace talvane::picreel {

namespace {

// Bit fields of the packed word: hold time 7 bits, size 7, style 4, direction 2, four flags.
constexpr int kHoldShift = 0;
constexpr int kSizeShift = 7;
constexpr int kStyleShift = 14;
constexpr int kDirectionShift = 18;
constexpr int kRandomBit = 20;
constexpr int kFitLargeBit = 21;
constexpr int kFitSmallBit = 22;
constexpr int kRepeatBit = 23;

static_assert(ShowSettings::kMaxHoldTime < (1 << 7) && ShowSettings::kMaxSize < (1 << 7));
static_assert(kEffectStyleCount <= (1 << 4) && kDirectionCount <= (1 << 2));

std::uint32_t field(std::uint32_t word, int shift, int bits)
{
    return (word >> shift) & ((1u << bits) - 1);
}

} // namespace

SharedSettings::SharedSettings(const ShowSettings &initial) : m_word(pack(initial)) {}

std::uint32_t SharedSettings::pack(const ShowSettings &settings)
{
    const ShowSettings s = settings.clamped();
    return std::uint32_t(s.holdTime) << kHoldShift | std::uint32_t(s.size) << kSizeShift |
           std::uint32_t(s.effectStyle) << kStyleShift | std::uint32_t(s.direction) << kDirectionShift |
           std::uint32_t(s.randomPlacement) << kRandomBit | std::uint32_t(s.fitLarge) << kFitLargeBit |
           std::uint32_t(s.fitSmall) << kFitSmallBit | std::uint32_t(s.repeat) << kRepeatBit;
}

ShowSettings SharedSettings::unpack(std::uint32_t word)
{
    ShowSettings s;
    s.holdTime = int(field(word, kHoldShift, 7));
    s.size = int(field(word, kSizeShift, 7));
    s.effectStyle = EffectStyle(field(word, kStyleShift, 4));
    s.direction = Direction(field(word, kDirectionShift, 2));
    s.randomPlacement = field(word, kRandomBit, 1) != 0;
    s.fitLarge = field(word, kFitLargeBit, 1) != 0;
    s.fitSmall = field(word, kFitSmallBit, 1) != 0;
    s.repeat = field(word, kRepeatBit, 1) != 0;
    return s.clamped();
}

ShowSettings SharedSettings::load() const
{
    return unpack(m_word.load());
}

void SharedSettings::store(const ShowSettings &settings)
{
    m_word.store(pack(settings));
}

void SharedSettings::update(const std::function<void(ShowSettings &)> &change)
{
    std::uint32_t expected = m_word.load();
    for (;;) {
        ShowSettings s = unpack(expected);
        change(s);
        if (m_word.compare_exchange_weak(expected, pack(s)))
            return;
    }
}

} // namespace talvane::picreel
