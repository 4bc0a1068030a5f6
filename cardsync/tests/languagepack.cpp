// A language pack vhoOrvikPIM_3.so for the tests: it replaces the whole table, some texts in
// Chinese, every other id as "[id]".
#include "skinkit/tests/packtext.h"

#include <cstdio>

extern "C" int vhoLoadString(unsigned id, char *buf, int size)
{
    char own[32];
    const char *text = own;
    switch (id) {
    case 20196:
        text = "\xe5\x80\x8b\xe4\xba\xba\xe8\xb3\x87\xe8\xa8\x8a\xe7\xae\xa1\xe7\x90\x86"; // 個人資訊管理
        break;
    case 20131:
        text = "\xe6\x89\x8b\xe6\xa9\x9f\xe5\x90\x8d\xe7\xa8\xb1 :"; // 手機名稱 :
        break;
    case 20145:
        text = "\xe5\xae\x8c\xe6\x88\x90"; // 完成
        break;
    default:
        std::snprintf(own, sizeof own, "[%u]", id);
    }
    return copyPackText(text, buf, size);
}
