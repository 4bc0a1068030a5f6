// A resource pack of the hub's texts in Chinese, for the tests: it holds two texts only.
#include "skinkit/tests/packtext.h"

extern "C" int vhoLoadString(unsigned id, char *buf, int size)
{
    const char *text = nullptr;
    switch (id) {
    case 25001:
        text = "\xe6\xac\xa7\xe7\xbb\xb4\xe5\x85\x8b Talvane"; // 欧维克 Talvane
        break;
    case 24006:
        text = "\xe8\xaf\xb7\xe4\xbd\xbf\xe7\x94\xa8 800x600 "
               "\xe4\xbb\xa5\xe4\xb8\x8a\xe7\x9a\x84\xe5\x88\x86\xe8\xbe\xa8"
               "\xe7\x8e\x87\xe3\x80\x82"; // 请使用 800x600 以上的分辨率。
        break;
    default:
        return 0;
    }
    return copyPackText(text, buf, size);
}
