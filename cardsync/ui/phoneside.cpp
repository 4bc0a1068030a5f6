#include "cardsync/ui/phoneside.h"

#include "cardsync/core/cardtexts.h"
#include "cardsync/core/phoneconnection.h"
#include "cardsync/core/synctables.h"
#include "cardsync/core/transferjob.h"
#include "cardsync/ui/transferprogressdialog.h"
#include "platform/prompt.h"
#include "skinkit/texttable.h"

#include <utility>

namespace talvane::cardsync {

PhoneSide::PhoneSide(PhoneConnection &connection, const skinkit::TextTable &texts, const CardSkin &skin,
                     QWidget *window, WorkerStart startWorker)
    : m_connection(connection), m_texts(texts), m_skin(skin), m_window(window),
      m_startWorker(std::move(startWorker))
{
}

int PhoneSide::run(TransferJob &job)
{
    TransferProgressDialog dialog(job, m_texts, m_skin, m_window, m_startWorker);
    dialog.exec();
    return job.result;
}

void PhoneSide::reportNoConnection()
{
    platform::showMessage(m_texts.text(TxtCannotConnect), m_texts.text(TxtCaption),
                          platform::PromptButtons::YesNo);
}

int PhoneSide::readHandsetContacts(std::vector<HandsetBookEntry> &table)
{
    zeroTable(table);
    TransferJob job{TransferJob::Get, TransferJob::HandsetContacts, table.data(), 0, 0};
    const int count = run(job);
    if (count < 0) {
        reportNoConnection();
        return 0;
    }
    return std::min(count, int(table.size()));
}

int PhoneSide::readHandsetCalendar(std::vector<CalendarEntry> &table)
{
    zeroTable(table);
    TransferJob job{TransferJob::Get, TransferJob::HandsetCalendar, table.data(), 0, 0};
    const int count = run(job);
    if (count < 0) {
        reportNoConnection();
        return 0;
    }
    return std::min(count, int(table.size()));
}

std::optional<int> PhoneSide::readSimBook(std::vector<SimBookEntry> &table)
{
    if (m_connection.initSimBook() == 0) {
        reportNoConnection();
        return std::nullopt;
    }
    zeroTable(table);
    TransferJob job{TransferJob::Get, TransferJob::SimBook, table.data(), 0, 0};
    const int count = run(job);
    return std::clamp(count, 0, int(table.size()));
}

void PhoneSide::sendContacts(std::vector<HandsetBookEntry> &table, int count)
{
    TransferJob job{TransferJob::Put, TransferJob::HandsetContacts, table.data(), count, 0};
    run(job);
}

void PhoneSide::sendCalendarEntries(std::vector<CalendarEntry> &table, int count)
{
    TransferJob job{TransferJob::Put, TransferJob::HandsetCalendar, table.data(), count, 0};
    run(job);
}

int PhoneSide::deleteContacts(std::vector<int> &locations, int count)
{
    TransferJob job{TransferJob::Delete, TransferJob::HandsetContacts, locations.data(), count, 0};
    return run(job);
}

void PhoneSide::deleteCalendarEntries(std::vector<int> &locations, int count)
{
    TransferJob job{TransferJob::Delete, TransferJob::HandsetCalendar, locations.data(), count, 0};
    run(job);
}

} // namespace talvane::cardsync
