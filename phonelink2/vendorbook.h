#pragma once

#include "phonelink/records.h"
#include "phonelink2/atfields.h"
#include "phonelink2/atsession.h"

#include <optional>

namespace talvane::phonelink2 {

// What tells the vendor contact book from the vendor calendar: their commands, their records and
// the mapping between the two.
struct ContactBook
{
    using Entry = HandsetBookEntry;
    using Vendor = VendorContact;
    static constexpr const char *kList = "*OPBR";
    static constexpr const char *kWrite = "*OPBW";
    static constexpr const char *kDelete = "*OPBD";
    static std::optional<Vendor> parse(const QList<AtParam> &params);
    static QByteArray params(const Entry &entry);
    static void fill(const Vendor &vendor, Entry &entry);
};

struct CalendarBook
{
    using Entry = CalendarEntry;
    using Vendor = VendorCalendar;
    static constexpr const char *kList = "*OCAR";
    static constexpr const char *kWrite = "*OCAW";
    static constexpr const char *kDelete = "*OCAD";
    // An entry whose index the record cannot hold is no entry.
    static std::optional<Vendor> parse(const QList<AtParam> &params);
    static QByteArray params(const Entry &entry);
    static void fill(const Vendor &vendor, Entry &entry);
};

// A book of a handset of the family, reached through its vendor commands. Each operation gives
// nothing when the phone is, or turns out to be, a standard phone: the caller then takes the
// standard way, or has none.
template <typename Traits>
class VendorBook
{
public:
    using Entry = typename Traits::Entry;

    explicit VendorBook(AtSession &session) : m_session(session) {}

    // The entries, -1 when the listing cannot be read whole.
    std::optional<int> read(Entry *table, int capacity, ProgressMeter &meter);
    std::optional<bool> put(const Entry &entry);
    // The count deleted, -1 when one of them was not.
    std::optional<int> remove(const int *indexes, int count, const Progress &progress);

private:
    AtSession &m_session;
};

extern template class VendorBook<ContactBook>;
extern template class VendorBook<CalendarBook>;

} // namespace talvane::phonelink2
