// A PhoneLink2.so for the tests: it hands every call on to the real library and keeps a log of
// what CardSync called, in order, with the arguments that matter. Built three times: whole, and
// each time without one name, for the binding tests.

#include "phonelink/phonelinkapi.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <string>

namespace {

std::mutex g_mutex;
std::string g_log;

void note(const std::string &line)
{
    std::lock_guard lock(g_mutex);
    g_log += line;
    g_log += '\n';
}

void *real()
{
    static void *handle = dlopen(REAL_PHONELINK, RTLD_NOW | RTLD_LOCAL);
    return handle;
}

template <typename Fn>
Fn forward(const char *name)
{
    return reinterpret_cast<Fn>(dlsym(real(), name));
}

std::string text(const char *field)
{
    return std::string(field, strnlen(field, 255));
}

} // namespace

extern "C" {

// The log since the last clear, one call a line; returns its length.
int spyLog(char *buffer, int size)
{
    std::lock_guard lock(g_mutex);
    if (size > 0) {
        const size_t n = std::min(g_log.size(), size_t(size - 1));
        std::memcpy(buffer, g_log.data(), n);
        buffer[n] = '\0';
    }
    return int(g_log.size());
}

void spyClear()
{
    std::lock_guard lock(g_mutex);
    g_log.clear();
}

int vhoOpenSIM(int port, int speed)
{
    note("vhoOpenSIM(" + std::to_string(port) + "," + std::to_string(speed) + ")");
    return forward<vhoOpenSIM_t>("vhoOpenSIM")(port, speed);
}

#ifndef SPY_LACKS_CLOSESIM
void vhoCloseSIM(void)
{
    note("vhoCloseSIM()");
    forward<vhoCloseSIM_t>("vhoCloseSIM")();
}
#endif

// The message functions CardSync never calls, there so that the binder finds every name.
int vhoInitSMS(void)
{
    note("vhoInitSMS()");
    return forward<vhoInitSMS_t>("vhoInitSMS")();
}

int vhoGetReceiverSMS(PhoneRecord *table)
{
    note("vhoGetReceiverSMS()");
    return forward<vhoGetReceiverSMS_t>("vhoGetReceiverSMS")(table);
}

int vhoGetSenderSMS(PhoneRecord *table)
{
    note("vhoGetSenderSMS()");
    return forward<vhoGetSenderSMS_t>("vhoGetSenderSMS")(table);
}

int vhoGetHandSetSMS(HandsetRecord *table)
{
    note("vhoGetHandSetSMS()");
    return forward<vhoGetHandSetSMS_t>("vhoGetHandSetSMS")(table);
}

int vhoSendSMS(PhoneRecord record)
{
    note("vhoSendSMS()");
    return forward<vhoSendSMS_t>("vhoSendSMS")(record);
}

int vhoGetSMS(int location, PhoneRecord *record)
{
    note("vhoGetSMS()");
    return forward<vhoGetSMS_t>("vhoGetSMS")(location, record);
}

int vhoPutSMS(PhoneRecord record)
{
    note("vhoPutSMS()");
    return forward<vhoPutSMS_t>("vhoPutSMS")(record);
}

int vhoDeleteSMS(int location)
{
    note("vhoDeleteSMS()");
    return forward<vhoDeleteSMS_t>("vhoDeleteSMS")(location);
}

int vhoInitPB(void)
{
    note("vhoInitPB()");
    return forward<vhoInitPB_t>("vhoInitPB")();
}

int vhoGetPB(SimBookEntry *table)
{
    note("vhoGetPB()");
    return forward<vhoGetPB_t>("vhoGetPB")(table);
}

int vhoPutPB(SimBookEntry entry)
{
    note("vhoPutPB()");
    return forward<vhoPutPB_t>("vhoPutPB")(entry);
}

int vhoDeletePB(int location)
{
    note("vhoDeletePB(" + std::to_string(location) + ")");
    return forward<vhoDeletePB_t>("vhoDeletePB")(location);
}

#ifndef SPY_LACKS_PUTPBMOST
void vhoPutPBMost(const SimBookEntry *table, int count)
{
    note("vhoPutPBMost(" + std::to_string(count) + ")");
    forward<vhoPutPBMost_t>("vhoPutPBMost")(table, count);
}
#endif

int vhoGetGSMStatus(char *scratch640)
{
    note("vhoGetGSMStatus()");
    return forward<vhoGetGSMStatus_t>("vhoGetGSMStatus")(scratch640);
}

int vhoGetPB_ORVIK(HandsetBookEntry *table)
{
    note("vhoGetPB_ORVIK()");
    return forward<vhoGetPB_ORVIK_t>("vhoGetPB_ORVIK")(table);
}

int vhoGetCAL_ORVIK(CalendarEntry *table)
{
    note("vhoGetCAL_ORVIK()");
    return forward<vhoGetCAL_ORVIK_t>("vhoGetCAL_ORVIK")(table);
}

void vhoPutPB_ORVIK(HandsetBookEntry entry)
{
    note("vhoPutPB_ORVIK(" + text(entry.name) + ")");
    forward<vhoPutPB_ORVIK_t>("vhoPutPB_ORVIK")(entry);
}

void vhoPutCAL_ORVIK(CalendarEntry entry)
{
    note("vhoPutCAL_ORVIK(" + text(entry.title) + ")");
    forward<vhoPutCAL_ORVIK_t>("vhoPutCAL_ORVIK")(entry);
}

void vhoDeletePB_ORVIK(int index)
{
    note("vhoDeletePB_ORVIK(" + std::to_string(index) + ")");
    forward<vhoDeletePB_ORVIK_t>("vhoDeletePB_ORVIK")(index);
}

void vhoDeleteCAL_ORVIK(int index)
{
    note("vhoDeleteCAL_ORVIK(" + std::to_string(index) + ")");
    forward<vhoDeleteCAL_ORVIK_t>("vhoDeleteCAL_ORVIK")(index);
}

void vhoPutPBMost_ORVIK(const HandsetBookEntry *table, int count)
{
    note("vhoPutPBMost_ORVIK(" + std::to_string(count) + ")");
    forward<vhoPutPBMost_ORVIK_t>("vhoPutPBMost_ORVIK")(table, count);
}

void vhoPutCALMost_ORVIK(const CalendarEntry *table, int count)
{
    note("vhoPutCALMost_ORVIK(" + std::to_string(count) + ")");
    forward<vhoPutCALMost_ORVIK_t>("vhoPutCALMost_ORVIK")(table, count);
}

int vhoDeletePBMost_ORVIK(const int *indexes, int count)
{
    std::string line = "vhoDeletePBMost_ORVIK(" + std::to_string(count);
    for (int i = 0; i < count; ++i)
        line += "," + std::to_string(indexes[i]);
    note(line + ")");
    return forward<vhoDeletePBMost_ORVIK_t>("vhoDeletePBMost_ORVIK")(indexes, count);
}

void vhoDeleteCALMost_ORVIK(const int *indexes, int count)
{
    std::string line = "vhoDeleteCALMost_ORVIK(" + std::to_string(count);
    for (int i = 0; i < count; ++i)
        line += "," + std::to_string(indexes[i]);
    note(line + ")");
    forward<vhoDeleteCALMost_ORVIK_t>("vhoDeleteCALMost_ORVIK")(indexes, count);
}

int vhoGetModuleName_ORVIK(char *name20)
{
    note("vhoGetModuleName_ORVIK()");
    return forward<vhoGetModuleName_ORVIK_t>("vhoGetModuleName_ORVIK")(name20);
}

void vhoSetProgressFunc(vhoProgressFunc_t callback)
{
    note(callback ? "vhoSetProgressFunc(callback)" : "vhoSetProgressFunc(none)");
    forward<vhoSetProgressFunc_t>("vhoSetProgressFunc")(callback);
}

// A question about the phone, not an action on it: not logged.
int vhoGetPhoneKind(void)
{
    const auto fn = forward<vhoGetPhoneKind_t>("vhoGetPhoneKind");
    return fn ? fn() : kPhoneKindUnknown;
}

int vhoGetPhoneBookCapacity(void)
{
    const auto fn = forward<vhoGetPhoneBookCapacity_t>("vhoGetPhoneBookCapacity");
    return fn ? fn() : 0;
}

} // extern "C"
