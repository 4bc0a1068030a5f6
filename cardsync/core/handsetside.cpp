#include "cardsync/core/handsetside.h"

#include "cardsync/core/phoneconnection.h"
#include "cardsync/core/synctables.h"

#include <algorithm>
#include <utility>

namespace talvane::cardsync {

HandsetSide::HandsetSide(PhoneConnection &connection, RunJob run, std::function<void()> noConnection)
    : m_connection(connection), m_run(std::move(run)), m_noConnection(std::move(noConnection))
{
}

template <typename Record>
int HandsetSide::readTable(TransferJob::Store store, std::vector<Record> &table)
{
    zeroTable(table);
    TransferJob job{TransferJob::Get, store, table.data(), 0, 0};
    const int count = m_run(job);
    if (count < 0) {
        m_noConnection();
        return 0;
    }
    return std::min(count, int(table.size()));
}

int HandsetSide::readHandsetContacts(std::vector<HandsetBookEntry> &table)
{
    return readTable(TransferJob::HandsetContacts, table);
}

int HandsetSide::readHandsetCalendar(std::vector<CalendarEntry> &table)
{
    return readTable(TransferJob::HandsetCalendar, table);
}

Result<int> HandsetSide::readSimBook(std::vector<SimBookEntry> &table)
{
    if (m_connection.initSimBook() == 0) {
        m_noConnection();
        return failure(QStringLiteral("the SIM book cannot be opened"));
    }
    zeroTable(table);
    TransferJob job{TransferJob::Get, TransferJob::SimBook, table.data(), 0, 0};
    // A failed SIM read counts nothing and is not reported: the SIM book did open.
    return std::clamp(m_run(job), 0, int(table.size()));
}

void HandsetSide::sendContacts(std::vector<HandsetBookEntry> &table, int count)
{
    TransferJob job{TransferJob::Put, TransferJob::HandsetContacts, table.data(), count, 0};
    m_run(job);
}

void HandsetSide::sendCalendarEntries(std::vector<CalendarEntry> &table, int count)
{
    TransferJob job{TransferJob::Put, TransferJob::HandsetCalendar, table.data(), count, 0};
    m_run(job);
}

Result<int> HandsetSide::deleteContacts(std::vector<int> &locations, int count)
{
    TransferJob job{TransferJob::Delete, TransferJob::HandsetContacts, locations.data(), count, 0};
    const int result = m_run(job);
    if (result == -1)
        return failure(QStringLiteral("the handset's contacts could not be deleted"));
    return result;
}

void HandsetSide::deleteCalendarEntries(std::vector<int> &locations, int count)
{
    TransferJob job{TransferJob::Delete, TransferJob::HandsetCalendar, locations.data(), count, 0};
    m_run(job);
}

} // namespace talvane::cardsync
