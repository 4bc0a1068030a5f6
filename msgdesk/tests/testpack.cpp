// A German resource pack for MsgDesk's text tests: a few texts, so that the others show whether
// the pack replaced the built-in table as a whole.
#include "skinkit/tests/packtext.h"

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
    return copyPackText(text, buf, size);
}
