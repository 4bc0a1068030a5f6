#include "cardsync/core/listrows.h"

#include "cardsync/core/cardtexts.h"
#include "cardsync/core/recordtext.h"

namespace talvane::cardsync {

namespace {

const ListColumn kContactColumns[] = {
    {TxtContactName, 100, Qt::AlignHCenter},
    {TxtContactTelephone, 100, Qt::AlignHCenter},
    {TxtContactEmail, 200, Qt::AlignLeft},
};

const ListColumn kCalendarColumns[] = {
    {TxtCalendarName, 100, Qt::AlignHCenter},
    {TxtCalendarStart, 100, Qt::AlignHCenter},
    {TxtCalendarEnd, 100, Qt::AlignHCenter},
    {TxtCalendarContent, 200, Qt::AlignLeft},
};

} // namespace

std::span<const ListColumn> contactColumns()
{
    return kContactColumns;
}

std::span<const ListColumn> calendarColumns()
{
    return kCalendarColumns;
}

QStringList handsetContactRow(const HandsetBookEntry &entry)
{
    return {displayText(handsetText(entry.name, kShortTextBytes)), displayText(slotText(entry.mobile)),
            displayText(slotText(entry.email))};
}

QStringList simRow(const SimBookEntry &entry)
{
    return {displayText(slotText(entry.name)), displayText(slotText(entry.number)), QString()};
}

QStringList pcContactRow(const HandsetBookEntry &entry)
{
    return {displayText(slotText(entry.name)), displayText(slotText(entry.mobile)),
            displayText(slotText(entry.email))};
}

QStringList calendarRow(const CalendarEntry &entry)
{
    return {displayText(slotText(entry.title)), dateText(entry.startYear, entry.startMonth, entry.startDay),
            dateText(entry.endYear, entry.endMonth, entry.endDay), displayText(slotText(entry.content))};
}

} // namespace talvane::cardsync
