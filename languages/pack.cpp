// A per-language resource pack: one program's texts in one language, looked up by number. The
// table (PACK_TABLE) is made at build time from the program's text table in this folder.
#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

struct PackText
{
    unsigned id;
    const char *text; // UTF-8
};

constexpr PackText kTexts[] = {
#include PACK_TABLE
};
static_assert(std::is_sorted(std::begin(kTexts), std::end(kTexts),
                             [](const PackText &a, const PackText &b) { return a.id < b.id; }));

} // namespace

// Copies the text of `id` into `buf`, cut to `size` bytes with its terminator (on a character
// boundary), and returns its length; 0 when the pack has no such text or there is no room.
extern "C" __attribute__((visibility("default"))) int vhoLoadString(unsigned id, char *buf, int size)
{
    const auto it = std::lower_bound(std::begin(kTexts), std::end(kTexts), id,
                                     [](const PackText &t, unsigned wanted) { return t.id < wanted; });
    if (it == std::end(kTexts) || it->id != id || !buf || size <= 0)
        return 0;
    std::size_t n = std::strlen(it->text);
    if (n > std::size_t(size - 1)) {
        n = std::size_t(size - 1);
        while (n > 0 && (static_cast<unsigned char>(it->text[n]) & 0xc0) == 0x80)
            --n;
    }
    std::memcpy(buf, it->text, n);
    buf[n] = '\0';
    return int(n);
}
