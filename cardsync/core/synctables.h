#pragma once

#include "phonelink/records.h"

#include <cstring>
#include <vector>

// The fixed tables CardSync keeps for the life of its main window. Each is allocated once, with
// its full number of slots, since the phone link fills a whole table in one call, and is
// zero-filled before it is refilled.
namespace talvane::cardsync {

inline constexpr int kTableSlots = 300;
inline constexpr int kSimSlots = 255;
// What the handset holds at most, as the window shows it.
inline constexpr int kHandsetContactCapacity = 300;
inline constexpr int kHandsetCalendarCapacity = 100;

template <typename Record>
void zeroTable(std::vector<Record> &table)
{
    std::memset(static_cast<void *>(table.data()), 0, table.size() * sizeof(Record));
}

struct SyncTables
{
    SyncTables();

    std::vector<HandsetBookEntry> handsetContacts;
    std::vector<SimBookEntry> simEntries;
    std::vector<CalendarEntry> handsetCalendar;
    std::vector<HandsetBookEntry> pcContacts;
    std::vector<CalendarEntry> pcAppointments;
    std::vector<HandsetBookEntry> contactsToSend;
    std::vector<CalendarEntry> calendarToSend;
    std::vector<int> locationsToDelete;
};

} // namespace talvane::cardsync
