#pragma once

#include <cstddef>
#include <cstdint>

namespace talvane::transferkit {

// CRC-32 (the IEEE polynomial, reflected, as zip and Ethernet use it). Pass the previous
// result to continue over data that arrives in pieces.
std::uint32_t crc32(const void *data, std::size_t size, std::uint32_t previous = 0);

// CRC-16/CCITT-FALSE, used for the short frame headers.
std::uint16_t crc16(const void *data, std::size_t size);

} // namespace talvane::transferkit
