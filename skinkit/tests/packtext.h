#pragma once

#include <cstring>

// What a test resource pack's vhoLoadString does with the text it found: copies it, cut to the
// buffer and terminated, and returns its length; 0 for no text or no room.
inline int copyPackText(const char *text, char *buf, int size)
{
    if (!text || size <= 0)
        return 0;
    int n = int(std::strlen(text));
    if (n > size - 1)
        n = size - 1;
    std::memcpy(buf, text, std::size_t(n));
    buf[n] = '\0';
    return n;
}
