#pragma once

#include "phonelink/records.h"

#include <QString>

// A record of the PC store as text, one "Field: value" line each, as pim-dump prints it: what
// CardSync will show of it. Line breaks inside a value are written \n, so each field keeps to one line.
namespace talvane::cardsync {

QString contactDump(const HandsetBookEntry &entry);
QString calendarDump(const CalendarEntry &entry);

} // namespace talvane::cardsync
