#include "transferkit/crc32.h"

#include <array>

namespace talvane::transferkit {

namespace {

constexpr std::array<std::uint32_t, 256> makeCrc32Table()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> makeCrc16Table()
{
    std::array<std::uint16_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint16_t c = static_cast<std::uint16_t>(i << 8);
        for (int k = 0; k < 8; ++k)
            c = static_cast<std::uint16_t>((c & 0x8000) ? (c << 1) ^ 0x1021 : c << 1);
        table[i] = c;
    }
    return table;
}

constexpr auto kCrc32Table = makeCrc32Table();
constexpr auto kCrc16Table = makeCrc16Table();

} // namespace

std::uint32_t crc32(const void *data, std::size_t size, std::uint32_t previous)
{
    const auto *p = static_cast<const unsigned char *>(data);
    std::uint32_t c = ~previous;
    for (std::size_t i = 0; i < size; ++i)
        c = kCrc32Table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}

std::uint16_t crc16(const void *data, std::size_t size)
{
    const auto *p = static_cast<const unsigned char *>(data);
    std::uint16_t c = 0xFFFF;
    for (std::size_t i = 0; i < size; ++i)
        c = static_cast<std::uint16_t>((c << 8) ^ kCrc16Table[((c >> 8) ^ p[i]) & 0xFF]);
    return c;
}

} // namespace talvane::transferkit
