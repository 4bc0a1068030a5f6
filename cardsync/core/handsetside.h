#pragma once

#include "cardsync/core/transferjob.h"
#include "phonelink/records.h"
#include "platform/result.h"

#include <functional>
#include <vector>

namespace talvane::cardsync {

class PhoneConnection;

// The handset's batch reads and writes, as jobs handed to `run` (which the window backs with a
// modal progress window) and their results checked: a read that fails reports "no connection"
// through `noConnection` and counts nothing, a count is never more than the table holds.
class HandsetSide
{
public:
    // Runs one job to its end and gives what the library returned, -1 when it could not run.
    using RunJob = std::function<int(TransferJob &)>;

    HandsetSide(PhoneConnection &connection, RunJob run, std::function<void()> noConnection);

    // Refill the table; the count read, 0 after a failure (which is reported).
    int readHandsetContacts(std::vector<HandsetBookEntry> &table);
    int readHandsetCalendar(std::vector<CalendarEntry> &table);
    // The SIM book opened and read: its count (0 or more). A failure when the SIM book cannot be
    // opened (reported); the table then keeps what it held.
    Result<int> readSimBook(std::vector<SimBookEntry> &table);

    void sendContacts(std::vector<HandsetBookEntry> &table, int count);
    void sendCalendarEntries(std::vector<CalendarEntry> &table, int count);
    // What the library returned; a failure (which the runner has reported) when it returned -1.
    Result<int> deleteContacts(std::vector<int> &locations, int count);
    void deleteCalendarEntries(std::vector<int> &locations, int count);

private:
    template <typename Record>
    int readTable(TransferJob::Store store, std::vector<Record> &table);

    PhoneConnection &m_connection;
    RunJob m_run;
    std::function<void()> m_noConnection;
};

} // namespace talvane::cardsync
