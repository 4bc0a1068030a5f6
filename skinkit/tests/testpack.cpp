// A small per-language resource pack for the text table tests.
#include <cstring>

#ifndef TESTPACK_WITHOUT_LOOKUP
extern "C" int vhoLoadString(unsigned id, char *buf, int size)
{
    const char *text = nullptr;
    switch (id) {
    case 100:
        text = "Paquete de prueba";
        break;
    case 101:
        text = "\xe4\xb8\xad\xe6\x96\x87";
        break; // two CJK characters
    default:
        return 0;
    }
    if (size <= 0)
        return 0;
    int n = int(std::strlen(text));
    if (n > size - 1)
        n = size - 1;
    std::memcpy(buf, text, std::size_t(n));
    buf[n] = '\0';
    return n;
}
#else
extern "C" int somethingElse()
{
    return 0;
}
#endif
