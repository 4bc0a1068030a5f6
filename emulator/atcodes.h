#pragma once

namespace talvane::emulator {

// 27.007 / 27.005 error codes the handset answers with.
constexpr int kCmeNotSupported = 4, kCmeMemoryFull = 20, kCmeInvalidIndex = 21, kCmeNotFound = 22,
              kCmeTextTooLong = 24, kCmeDialTooLong = 26, kCmeUnknown = 100;
constexpr int kCmsUnknown = 500, kCmsNotSupported = 303, kCmsInvalidPdu = 304, kCmsInvalidIndex = 321,
              kCmsMemoryFull = 322;

} // namespace talvane::emulator
