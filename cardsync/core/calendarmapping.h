#pragma once

#include "phonelink/records.h"
#include "platform/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstddef>
#include <limits>
#include <vector>

// How the events of an iCalendar file of the PC store become CalendarEntry records, and a handset
// entry a new event, through libical. The rules are written down in docs/cardsync-mapping.md.
namespace talvane::cardsync {

// The entries of one file's events, in file order: every VEVENT with a summary that is not an
// instance override; to-dos and journal entries are not events. Times are read in local time. At
// most `room` entries are made: the events after them are not looked at, since each may cost a
// recurrence walk. A file that holds no calendar fails.
Result<std::vector<CalendarEntry>>
entriesFromCalendar(const QByteArray &ics, std::size_t room = std::numeric_limits<std::size_t>::max());

// A calendar with one event for the entry, in floating local time: SUMMARY, DESCRIPTION, DTSTART
// and DTEND at the entry's hour (its minute is not carried), for a repeating entry an RRULE with
// UNTIL, PRIORITY for importance 0 to 2 and a VALARM when the reminder is on. `stamp` is the
// DTSTAMP. Fails when the start or end is not a date.
Result<QByteArray> calendarFromEntry(const CalendarEntry &entry, const QString &uid, const QDateTime &stamp);

// The longest recurrence walk that is made to find the last of a counted series.
inline constexpr int kMaxRecurrenceSteps = 20000;

} // namespace talvane::cardsync
