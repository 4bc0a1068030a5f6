#include "cardsync/core/transferjob.h"

#include "cardsync/core/cardtexts.h"

namespace talvane::cardsync {

int runTransferCall(const phonelink::PhoneLinkBinder &link, const TransferJob &job)
{
    switch (job.kind) {
    case TransferJob::Get:
        switch (job.store) {
        case TransferJob::HandsetContacts:
            return link.getPbOrvik(static_cast<HandsetBookEntry *>(job.table));
        case TransferJob::HandsetCalendar:
            return link.getCalOrvik(static_cast<CalendarEntry *>(job.table));
        case TransferJob::SimBook:
            return link.getPb(static_cast<SimBookEntry *>(job.table));
        }
        break;
    case TransferJob::Put:
        if (job.store == TransferJob::HandsetContacts)
            link.putPbMostOrvik(static_cast<const HandsetBookEntry *>(job.table), job.count);
        else if (job.store == TransferJob::HandsetCalendar)
            link.putCalMostOrvik(static_cast<const CalendarEntry *>(job.table), job.count);
        break;
    case TransferJob::Delete:
        if (job.store == TransferJob::HandsetContacts)
            return link.deletePbMostOrvik(static_cast<const int *>(job.table), job.count);
        if (job.store == TransferJob::HandsetCalendar)
            link.deleteCalMostOrvik(static_cast<const int *>(job.table), job.count);
        break;
    }
    return 0;
}

unsigned transferStatusText(TransferJob::Kind kind)
{
    switch (kind) {
    case TransferJob::Put:
        return TxtPutToMobile;
    case TransferJob::Delete:
        return TxtDeleteFromMobile;
    case TransferJob::Get:
        break;
    }
    return TxtGetFromMobile;
}

} // namespace talvane::cardsync
