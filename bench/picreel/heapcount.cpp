// Counting replacements for the C library's allocation functions. The program's own definitions
// take the place of the library's for every caller in the process (the JPEG library and Qt
// included); each counts the usable size of the block and hands the work to the library's own
// allocator.
#include "bench/picreel/heapcount.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <malloc.h>

extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *pointer, std::size_t size);
void *__libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void *pointer);
}

namespace {

std::atomic<std::int64_t> g_inUse{0};
std::atomic<std::int64_t> g_peak{0};

void *counted(void *pointer)
{
    if (pointer) {
        const std::int64_t now =
            g_inUse.fetch_add(std::int64_t(malloc_usable_size(pointer)), std::memory_order_relaxed) +
            std::int64_t(malloc_usable_size(pointer));
        std::int64_t peak = g_peak.load(std::memory_order_relaxed);
        while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
        }
    }
    return pointer;
}

void uncount(void *pointer)
{
    if (pointer)
        g_inUse.fetch_sub(std::int64_t(malloc_usable_size(pointer)), std::memory_order_relaxed);
}

} // namespace

extern "C" {

void *malloc(std::size_t size)
{
    return counted(__libc_malloc(size));
}

void *calloc(std::size_t count, std::size_t size)
{
    return counted(__libc_calloc(count, size));
}

void *realloc(void *pointer, std::size_t size)
{
    uncount(pointer);
    void *moved = __libc_realloc(pointer, size);
    // A failed realloc leaves the old block in place.
    if (!moved && pointer && size != 0)
        return counted(pointer);
    return counted(moved);
}

void *reallocarray(void *pointer, std::size_t count, std::size_t size)
{
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(pointer, bytes);
}

void free(void *pointer)
{
    uncount(pointer);
    __libc_free(pointer);
}

void *memalign(std::size_t alignment, std::size_t size)
{
    return counted(__libc_memalign(alignment, size));
}

void *aligned_alloc(std::size_t alignment, std::size_t size)
{
    return counted(__libc_memalign(alignment, size));
}

int posix_memalign(void **out, std::size_t alignment, std::size_t size)
{
    if (alignment < sizeof(void *) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void *pointer = counted(__libc_memalign(alignment, size));
    if (!pointer)
        return ENOMEM;
    *out = pointer;
    return 0;
}

void *valloc(std::size_t size)
{
    return counted(__libc_memalign(4096, size));
}

void *pvalloc(std::size_t size)
{
    return counted(__libc_memalign(4096, (size + 4095) / 4096 * 4096));
}
}

namespace talvane::bench {

std::size_t heapInUse()
{
    return std::size_t(std::max<std::int64_t>(0, g_inUse.load()));
}

std::size_t heapPeakSinceLastCall()
{
    const std::int64_t peak = g_peak.exchange(g_inUse.load());
    return std::size_t(std::max<std::int64_t>(0, peak));
}

} // namespace talvane::bench
