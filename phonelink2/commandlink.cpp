#include "phonelink2/commandlink.h"

#include "phonelink2/atfields.h"
#include "phonelink2/recordmapping.h"
#include "platform/textcodec.h"

#include <cstring>

namespace talvane::phonelink2 {

namespace {

constexpr const char *kNoCalendar = "no calendar: a standard phone keeps none the suite can reach";

} // namespace

CommandLink::CommandLink(std::unique_ptr<Channel> channel, int quietTimeoutMs,
                         std::unique_ptr<platform::LineTrace> trace)
    : m_session(std::move(channel), quietTimeoutMs, std::move(trace))
{
}

CommandLink::~CommandLink() = default;

template <typename Entry, typename Put>
void CommandLink::putEach(const Entry *table, int count, const Progress &progress, Put put)
{
    for (int i = 0; i < count && !m_session.failed(); ++i) {
        put(table[i]);
        if (progress)
            progress((i + 1) * 100 / count);
    }
}

void CommandLink::putSimEntries(const SimBookEntry *table, int count, const Progress &progress)
{
    putEach(table, count, progress, [this](const SimBookEntry &e) { m_books.putSimEntry(e); });
}

int CommandLink::contacts(HandsetBookEntry *table, int capacity, const Progress &progress)
{
    ProgressMeter meter(progress);
    if (const auto n = m_vendorContacts.read(table, capacity, meter))
        return *n;
    return m_books.contacts(table, capacity, meter);
}

bool CommandLink::putContact(const HandsetBookEntry &entry)
{
    if (const auto put = m_vendorContacts.put(entry))
        return *put;
    return m_books.putContact(entry);
}

void CommandLink::putContacts(const HandsetBookEntry *table, int count, const Progress &progress)
{
    putEach(table, count, progress, [this](const HandsetBookEntry &e) { putContact(e); });
}

bool CommandLink::deleteContact(int index)
{
    return deleteContacts(&index, 1, nullptr) == 1;
}

int CommandLink::deleteContacts(const int *indexes, int count, const Progress &progress)
{
    if (const auto n = m_vendorContacts.remove(indexes, count, progress))
        return *n;
    return m_books.deleteContacts(indexes, count, progress);
}

int CommandLink::calendar(CalendarEntry *table, int capacity, const Progress &progress)
{
    ProgressMeter meter(progress);
    if (const auto n = m_vendorCalendar.read(table, capacity, meter))
        return *n;
    m_session.used(kNoCalendar);
    return 0;
}

bool CommandLink::putCalendarEntry(const CalendarEntry &entry)
{
    // A standard phone has no calendar to write to.
    return m_vendorCalendar.put(entry).value_or(false);
}

void CommandLink::putCalendarEntries(const CalendarEntry *table, int count, const Progress &progress)
{
    putEach(table, count, progress, [this](const CalendarEntry &e) { putCalendarEntry(e); });
}

bool CommandLink::deleteCalendarEntry(int index)
{
    return deleteCalendarEntries(&index, 1, nullptr) == 1;
}

int CommandLink::deleteCalendarEntries(const int *indexes, int count, const Progress &progress)
{
    if (const auto n = m_vendorCalendar.remove(indexes, count, progress))
        return *n;
    if (progress)
        progress(100);
    return count > 0 ? -1 : 0;
}

int CommandLink::gsmStatus(char *scratch, size_t size)
{
    const auto pas = m_session.command("+CPAS");
    if (!pas)
        return -1;
    int activity = 0;
    QByteArray text;
    for (const QByteArray &line : pas->lines)
        if (auto v = afterPrefix(line, "+CPAS")) {
            activity = v->toInt();
            text = "CPAS: " + *v;
        }
    if (const auto sq = m_session.command("+CSQ"))
        for (const QByteArray &line : sq->lines)
            if (auto v = afterPrefix(line, "+CSQ"))
                text += " CSQ: " + *v;
    if (m_session.failed())
        return -1;
    if (scratch && size > 0)
        platform::copyToField(scratch, size, bytesView(text));
    return pas->ok() ? activity : 0;
}

int CommandLink::modelName(char *name, size_t size)
{
    const auto r = m_session.command("+CGMM");
    if (!r || !r->ok() || r->lines.isEmpty())
        return 0;
    QByteArray model = r->lines.first();
    if (auto v = afterPrefix(model, "+CGMM"))
        model = *v;
    if (model.size() >= 2 && model.startsWith('"') && model.endsWith('"'))
        model = model.mid(1, model.size() - 2);
    platform::copyToField(name, size, bytesView(model));
    return int(strnlen(name, size));
}

} // namespace talvane::phonelink2
