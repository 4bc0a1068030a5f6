// A MailBridge.so for the tests: its Exporter hands over two contacts in the HandsetBookEntry
// layout. Built a second time without Exporter.
#include "phonelink/records.h"

#include <cstring>

#ifndef MAILBRIDGE_WITHOUT_EXPORTER
extern "C" int Exporter(HandsetBookEntry *table)
{
    std::memset(table, 0, 2 * sizeof(HandsetBookEntry));
    std::strcpy(table[0].name, "Bridged One");
    std::strcpy(table[0].mobile, "+4930111");
    std::strcpy(table[1].name, "Bridged Two");
    std::strcpy(table[1].email, "two@example.org");
    return 2;
}
#else
extern "C" int SomethingElse()
{
    return 0;
}
#endif
