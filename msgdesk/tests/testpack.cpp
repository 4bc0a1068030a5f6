// A German resource pack for MsgDesk's text tests: a few texts, so that the others show whether
// the pack replaced the built-in table as a whole.
#include <algorithm>
#include <cstring>

extern "C" int vhoLoadString(unsigned id, char *buf, int size)
{
    const char *text = nullptr;
    switch (id) {
    case 61452:
        text = "Handy";
        break;
    case 61481:
        text = "Nachrichten";
        break;
    case 57344:
        text = "Falscher Titel";
        break;
    default:
        return 0;
    }
    if (size <= 0)
        return 0;
    const int n = std::min(int(std::strlen(text)), size - 1);
    std::memcpy(buf, text, std::size_t(n));
    buf[n] = '\0';
    return n;
}
