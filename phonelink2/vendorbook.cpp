#include "phonelink2/vendorbook.h"

#include "phonelink2/recordmapping.h"

#include <algorithm>

namespace talvane::phonelink2 {

namespace {

constexpr int kDeletesPerLine = 32;

} // namespace

std::optional<VendorContact> ContactBook::parse(const QList<AtParam> &params)
{
    return parseContact(params);
}

QByteArray ContactBook::params(const Entry &entry)
{
    return contactParams(vendorContact(entry));
}

void ContactBook::fill(const Vendor &vendor, Entry &entry)
{
    fillContact(vendor, entry);
}

std::optional<VendorCalendar> CalendarBook::parse(const QList<AtParam> &params)
{
    auto entry = parseCalendar(params);
    if (entry && (entry->index < 0 || entry->index > 255))
        return std::nullopt;
    return entry;
}

QByteArray CalendarBook::params(const Entry &entry)
{
    return calendarParams(vendorCalendar(entry));
}

void CalendarBook::fill(const Vendor &vendor, Entry &entry)
{
    fillCalendar(vendor, entry);
}

template <typename Traits>
std::optional<int> VendorBook<Traits>::read(Entry *table, int capacity, ProgressMeter &meter)
{
    if (m_session.kind() == AtSession::Kind::Standard)
        return std::nullopt;
    const QByteArray list = Traits::kList;
    const auto used = meter.on() ? m_session.announced(list + "=?", list, 0) : std::nullopt;
    const auto r = m_session.command(list, meter.listing(used));
    if (!r)
        return -1;
    if (!r->ok()) {
        if (m_session.vendorRefused(*r, list))
            return std::nullopt;
        return -1;
    }
    m_session.vendorRefused(*r, list);
    int n = 0;
    for (const QByteArray &line : r->lines) {
        const auto v = afterPrefix(line, list);
        if (!v)
            continue;
        const auto params = parseParams(*v);
        const auto entry = params ? Traits::parse(*params) : std::nullopt;
        if (!entry)
            return -1;
        if (n < capacity)
            Traits::fill(*entry, table[n++]);
    }
    return n;
}

template <typename Traits>
std::optional<bool> VendorBook<Traits>::put(const Entry &entry)
{
    if (m_session.kind() == AtSession::Kind::Standard)
        return std::nullopt;
    const QByteArray write = Traits::kWrite;
    const auto r = m_session.command(write + '=' + Traits::params(entry));
    if (!r)
        return false;
    if (!r->ok()) {
        if (m_session.vendorRefused(*r, write))
            return std::nullopt;
        return false;
    }
    m_session.vendorRefused(*r, write);
    return true;
}

template <typename Traits>
std::optional<int> VendorBook<Traits>::remove(const int *indexes, int count, const Progress &progress)
{
    if (m_session.kind() == AtSession::Kind::Standard)
        return std::nullopt;
    // Many indexes a command, as many as a line takes.
    int deleted = 0;
    bool allOk = true;
    for (int start = 0; start < count; start += kDeletesPerLine) {
        QList<QByteArray> list;
        for (int i = start; i < std::min(count, start + kDeletesPerLine); ++i)
            list.append(QByteArray::number(indexes[i]));
        const auto r = m_session.command(Traits::kDelete + ('=' + list.join(',')));
        if (r && r->ok())
            deleted += int(list.size());
        else
            allOk = false;
        if (progress)
            progress(std::min(count, start + kDeletesPerLine) * 100 / count);
        if (m_session.failed())
            return -1;
    }
    if (count <= 0 && progress)
        progress(100);
    return allOk ? deleted : -1;
}

template class VendorBook<ContactBook>;
template class VendorBook<CalendarBook>;

} // namespace talvane::phonelink2
