// The C interface of PhoneLink2.so. One link at a time, guarded by a lock: callers use one
// thread at a time, but not always the same one.

#include "phonelink/phonelinkapi.h"
#include "phonelink2/commandlink.h"

#include <QLoggingCategory>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

using talvane::phonelink2::CommandLink;
namespace pl = talvane::phonelink;

namespace {

std::mutex g_mutex;
std::unique_ptr<CommandLink> g_link;
std::atomic<vhoProgressFunc_t> g_progress{nullptr};

int quietTimeoutMs()
{
    const QByteArray v = qgetenv("TALVANE_LINK_TIMEOUT_MS");
    bool ok = false;
    const int ms = v.toInt(&ok);
    return ok && ms > 0 ? ms : 2000;
}

CommandLink::Progress progress()
{
    const vhoProgressFunc_t fn = g_progress.load();
    if (!fn)
        return nullptr;
    return [fn](int percent) { fn(percent); };
}

template <typename Fn, typename R>
R withLink(R failure, Fn fn)
{
    std::lock_guard lock(g_mutex);
    if (!g_link || !g_link->ready())
        return failure;
    return fn(*g_link);
}

template <typename Fn>
void withLink(Fn fn)
{
    std::lock_guard lock(g_mutex);
    if (g_link && g_link->ready())
        fn(*g_link);
}

} // namespace

extern "C" {

int vhoOpenSIM(int port, int speed)
{
    std::lock_guard lock(g_mutex);
    g_link.reset();
    auto trace = talvane::platform::LineTrace::fromEnvironment("PhoneLink2");
    talvane::platform::SerialPort serial;
    const auto opened = serial.openCom(port, speed);
    if (trace)
        trace->note(QStringLiteral("COM%1 at %2 bit/s: %3")
                        .arg(port)
                        .arg(speed)
                        .arg(opened ? QStringLiteral("open") : opened.error())
                        .toUtf8());
    if (!opened)
        return 0;
    auto link =
        std::make_unique<CommandLink>(std::make_unique<talvane::phonelink2::SerialChannel>(std::move(serial)),
                                      quietTimeoutMs(), std::move(trace));
    if (!link->handshake())
        return 0;
    g_link = std::move(link);
    return 1;
}

void vhoCloseSIM(void)
{
    std::lock_guard lock(g_mutex);
    g_link.reset();
}

int vhoInitSMS(void)
{
    return withLink(0, [](CommandLink &l) { return l.initSms() ? 1 : 0; });
}

int vhoGetReceiverSMS(PhoneRecord *table)
{
    if (!table)
        return 0;
    return withLink(0,
                    [&](CommandLink &l) { return l.receivedMessages(table, pl::kMaxMessages, progress()); });
}

int vhoGetSenderSMS(PhoneRecord *table)
{
    if (!table)
        return 0;
    return withLink(0, [&](CommandLink &l) { return l.sentMessages(table, pl::kMaxMessages, progress()); });
}

int vhoGetHandSetSMS(HandsetRecord *table)
{
    if (!table)
        return -1;
    return withLink(-1,
                    [&](CommandLink &l) { return l.handsetMessages(table, pl::kMaxMessages, progress()); });
}

int vhoSendSMS(PhoneRecord record)
{
    return withLink(-1, [&](CommandLink &l) { return l.sendMessage(record); });
}

int vhoInitPB(void)
{
    return withLink(0, [](CommandLink &l) { return l.initSimBook(); });
}

int vhoGetPB(SimBookEntry *table)
{
    if (!table)
        return 0;
    return withLink(0, [&](CommandLink &l) { return l.simBook(table, pl::kMaxSimEntries, progress()); });
}

int vhoGetPB_ORVIK(HandsetBookEntry *table)
{
    if (!table)
        return -1;
    return withLink(-1,
                    [&](CommandLink &l) { return l.contacts(table, pl::kMaxHandsetContacts, progress()); });
}

int vhoGetCAL_ORVIK(CalendarEntry *table)
{
    if (!table)
        return -1;
    return withLink(-1,
                    [&](CommandLink &l) { return l.calendar(table, pl::kMaxCalendarEntries, progress()); });
}

void vhoPutPB_ORVIK(HandsetBookEntry entry)
{
    entry.index = 0;
    withLink([&](CommandLink &l) { l.putContact(entry); });
}

void vhoPutCAL_ORVIK(CalendarEntry entry)
{
    entry.index = 0;
    withLink([&](CommandLink &l) { l.putCalendarEntry(entry); });
}

void vhoDeletePB_ORVIK(int index)
{
    withLink([&](CommandLink &l) { l.deleteContact(index); });
}

void vhoDeleteCAL_ORVIK(int index)
{
    withLink([&](CommandLink &l) { l.deleteCalendarEntry(index); });
}

void vhoPutPBMost_ORVIK(const HandsetBookEntry *table, int count)
{
    if (!table || count <= 0)
        return;
    withLink([&](CommandLink &l) { l.putContacts(table, count, progress()); });
}

void vhoPutCALMost_ORVIK(const CalendarEntry *table, int count)
{
    if (!table || count <= 0)
        return;
    withLink([&](CommandLink &l) { l.putCalendarEntries(table, count, progress()); });
}

void vhoPutPBMost(const SimBookEntry *table, int count)
{
    if (!table || count <= 0)
        return;
    withLink([&](CommandLink &l) { l.putSimEntries(table, count, progress()); });
}

int vhoDeletePBMost_ORVIK(const int *indexes, int count)
{
    if (count > 0 && !indexes)
        return -1;
    return withLink(
        -1, [&](CommandLink &l) { return l.deleteContacts(indexes, std::max(count, 0), progress()); });
}

void vhoDeleteCALMost_ORVIK(const int *indexes, int count)
{
    if (count > 0 && !indexes)
        return;
    withLink([&](CommandLink &l) { l.deleteCalendarEntries(indexes, std::max(count, 0), progress()); });
}

int vhoGetGSMStatus(char *scratch640)
{
    return withLink(-1, [&](CommandLink &l) { return l.gsmStatus(scratch640, scratch640 ? 640 : 0); });
}

int vhoGetModuleName_ORVIK(char *name20)
{
    if (!name20)
        return 0;
    return withLink(0, [&](CommandLink &l) { return l.modelName(name20, 20); });
}

void vhoSetProgressFunc(vhoProgressFunc_t callback)
{
    g_progress = callback;
}

int vhoGetSMS(int location, PhoneRecord *record)
{
    if (!record)
        return 0;
    return withLink(0, [&](CommandLink &l) { return l.readSimMessage(location, *record) ? 1 : 0; });
}

int vhoPutSMS(PhoneRecord record)
{
    return withLink(-1, [&](CommandLink &l) { return l.storeSimMessage(record); });
}

int vhoDeleteSMS(int location)
{
    return withLink(0, [&](CommandLink &l) { return l.deleteSimMessage(location) ? 1 : 0; });
}

int vhoPutPB(SimBookEntry entry)
{
    return withLink(0, [&](CommandLink &l) { return l.putSimEntry(entry) ? 1 : 0; });
}

int vhoDeletePB(int location)
{
    return withLink(0, [&](CommandLink &l) { return l.deleteSimEntry(location) ? 1 : 0; });
}

int vhoReadHandSetSMS(int location, HandsetRecord *record)
{
    if (!record)
        return 0;
    return withLink(0, [&](CommandLink &l) { return l.readHandsetMessage(location, *record) ? 1 : 0; });
}

int vhoPutHandSetSMS(HandsetRecord record)
{
    return withLink(-1, [&](CommandLink &l) { return l.storeHandsetMessage(record.record, record.status); });
}

int vhoDeleteHandSetSMS(int location)
{
    return withLink(0, [&](CommandLink &l) { return l.deleteHandsetMessage(location) ? 1 : 0; });
}

int vhoGetPhoneKind(void)
{
    std::lock_guard lock(g_mutex);
    if (!g_link)
        return kPhoneKindUnknown;
    switch (g_link->kind()) {
    case CommandLink::Kind::Family:
        return kPhoneKindFamily;
    case CommandLink::Kind::Standard:
        return kPhoneKindStandard;
    default:
        return kPhoneKindUnknown;
    }
}

int vhoGetPhoneBookCapacity(void)
{
    std::lock_guard lock(g_mutex);
    return g_link && g_link->kind() == CommandLink::Kind::Standard ? g_link->phoneBookCapacity() : 0;
}
}
