#pragma once

#include "cardsync/core/recordtext.h"

#include <QDate>

// A calendar entry as the handset holds it, for the tests that build one.
inline CalendarEntry calendarEntry(const char *title, QDate start, QDate end, int hour, int minute,
                                   int repeat, int importance, int reminder)
{
    CalendarEntry e = talvane::cardsync::zeroRecord<CalendarEntry>();
    talvane::cardsync::setSlotText(e.title, title);
    e.startYear = start.year();
    e.startMonth = start.month();
    e.startDay = start.day();
    e.endYear = end.year();
    e.endMonth = end.month();
    e.endDay = end.day();
    e.hour = uint8_t(hour);
    e.minute = uint8_t(minute);
    e.repeat = uint8_t(repeat);
    e.importance = uint8_t(importance);
    e.reminderOn = uint8_t(reminder);
    return e;
}
