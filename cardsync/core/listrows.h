#pragma once

#include "phonelink/records.h"

#include <QString>
#include <QStringList>
#include <Qt>
#include <span>

// What the two lists of the main window show: their columns and one row per record.
namespace talvane::cardsync {

struct ListColumn
{
    unsigned headingId; // numbered text of the heading
    int width;          // pixels
    Qt::Alignment alignment;
};

std::span<const ListColumn> contactColumns();
std::span<const ListColumn> calendarColumns();

// Name (converted from UTF-16LE, at most 20 bytes), Mobile, E-mail.
QStringList handsetContactRow(const HandsetBookEntry &entry);
// Name, Number and an empty E-mail cell.
QStringList simRow(const SimBookEntry &entry);
// Name, Mobile and E-mail as stored (8-bit).
QStringList pcContactRow(const HandsetBookEntry &entry);
// Title, start date, end date, Content.
QStringList calendarRow(const CalendarEntry &entry);

} // namespace talvane::cardsync
