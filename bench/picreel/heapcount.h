#pragma once

#include <cstddef>

namespace talvane::bench {

// Bytes of heap in use by the whole program, counted by the allocation functions this program
// puts in front of the C library's (every malloc, new and library allocation goes through them).
std::size_t heapInUse();

// The most heap in use since the last call, which starts a new watch.
std::size_t heapPeakSinceLastCall();

} // namespace talvane::bench
