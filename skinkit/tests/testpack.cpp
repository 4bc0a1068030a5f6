// A small per-language resource pack for the text table tests.
#include "skinkit/tests/packtext.h"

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
    return copyPackText(text, buf, size);
}
#else
extern "C" int somethingElse()
{
    return 0;
}
#endif
