#include "cardsync/core/synctables.h"

namespace talvane::cardsync {

namespace {

template <typename Record>
std::vector<Record> zeroed(int count)
{
    std::vector<Record> table(static_cast<size_t>(count));
    zeroTable(table);
    return table;
}

} // namespace

SyncTables::SyncTables()
    : handsetContacts(zeroed<HandsetBookEntry>(kTableSlots)), simEntries(zeroed<SimBookEntry>(kSimSlots)),
      handsetCalendar(zeroed<CalendarEntry>(kTableSlots)), pcContacts(zeroed<HandsetBookEntry>(kTableSlots)),
      pcAppointments(zeroed<CalendarEntry>(kTableSlots)),
      contactsToSend(zeroed<HandsetBookEntry>(kTableSlots)),
      calendarToSend(zeroed<CalendarEntry>(kTableSlots)), locationsToDelete(size_t(kTableSlots), 0)
{
}

} // namespace talvane::cardsync
