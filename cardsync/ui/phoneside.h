#pragma once

#include "cardsync/core/handsetside.h"
#include "cardsync/ui/transferprogressdialog.h"
#include "phonelink/records.h"

#include <vector>

class QWidget;

namespace talvane::skinkit {
class TextTable;
}

namespace talvane::cardsync {

class CardSkin;
class PhoneConnection;
struct TransferJob;

// The handset's reads and batch writes as the main window uses them: each runs behind a modal
// progress window, and a failed read is reported with "Can't Connect to Mobile". The checks of
// what comes back are the core's (HandsetSide).
class PhoneSide
{
public:
    PhoneSide(PhoneConnection &connection, const skinkit::TextTable &texts, const CardSkin &skin,
              QWidget *window, WorkerStart startWorker = startWorkerThread);

    // Refill the table; the count read, 0 after a failure (which is reported).
    int readHandsetContacts(std::vector<HandsetBookEntry> &table);
    int readHandsetCalendar(std::vector<CalendarEntry> &table);
    // The SIM book opened and read: its count (0 or more). A failure when the SIM book cannot be
    // opened (reported); the table then keeps what it held.
    Result<int> readSimBook(std::vector<SimBookEntry> &table);

    void sendContacts(std::vector<HandsetBookEntry> &table, int count);
    void sendCalendarEntries(std::vector<CalendarEntry> &table, int count);
    // What the library returned; a failure (which the progress window has reported) when it
    // returned -1.
    Result<int> deleteContacts(std::vector<int> &locations, int count);
    void deleteCalendarEntries(std::vector<int> &locations, int count);

    HandsetSide &handset() { return m_handset; }

private:
    int run(TransferJob &job);
    void reportNoConnection();

    const skinkit::TextTable &m_texts;
    const CardSkin &m_skin;
    QWidget *m_window;
    WorkerStart m_startWorker;
    HandsetSide m_handset;
};

} // namespace talvane::cardsync
