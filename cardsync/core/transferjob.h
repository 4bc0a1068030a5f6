#pragma once

#include "phonelink/phonelinkbinder.h"

// One batch call to the handset, handed by the main window to a progress window, which runs it on
// its worker thread. Only one exists at a time, since the progress window is modal.
namespace talvane::cardsync {

struct TransferJob
{
    // The numbers the main window passes.
    enum Kind
    {
        Put = 0,
        Get = 1,
        Delete = 2
    };
    enum Store
    {
        HandsetContacts = 0,
        HandsetCalendar = 1,
        SimBook = 2
    };

    Kind kind = Get;
    Store store = HandsetContacts;
    // The table to fill (get) or to send (put), or the locations to delete: HandsetBookEntry,
    // CalendarEntry or SimBookEntry records, or 32-bit location numbers.
    void *table = nullptr;
    // Records to send or locations to delete; not used by a get.
    int count = 0;
    // What the library call returned; -1 when the progress window could not run it.
    int result = 0;
};

// The one library call a job makes, chosen by kind and store; runs on the worker. A job no call
// serves (a put or delete of the SIM book) makes none and gives 0.
int runTransferCall(const phonelink::PhoneLinkBinder &link, const TransferJob &job);

// The numbered status text a progress window shows for a kind of job.
unsigned transferStatusText(TransferJob::Kind kind);

} // namespace talvane::cardsync
