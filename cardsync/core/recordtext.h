#pragma once

#include "phonelink/records.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstring>

// How CardSync reads and fills the text slots of its records. 8-bit text is the locale's (UTF-8);
// the name, company, job title and address of an entry read from the handset are UTF-16LE and are
// shown and passed on cut to a few bytes of 8-bit text.
namespace talvane::cardsync {

// The 8-bit text a converted handset name, company or job title keeps, and an address.
inline constexpr int kShortTextBytes = 20;
inline constexpr int kAddressBytes = 60;
// The text a calendar title or remark keeps when it comes from the PC store.
inline constexpr int kPcCalendarTextBytes = 250;

// The 8-bit text of a slot, up to its terminator (never past the slot).
QByteArray slotText(const char *slot, std::size_t size);
template <std::size_t N>
QByteArray slotText(const char (&slot)[N])
{
    return slotText(slot, N);
}

// A UTF-16LE slot as 8-bit text of at most maxBytes, cut on a character boundary.
QByteArray handsetText(const char *slot, std::size_t size, int maxBytes);
template <std::size_t N>
QByteArray handsetText(const char (&slot)[N], int maxBytes)
{
    return handsetText(slot, N, maxBytes);
}

// Fills a slot (zero-filled first) with 8-bit text cut to the slot less its terminator, on a
// character boundary.
void setSlotText(char *slot, std::size_t size, const QByteArray &text);
template <std::size_t N>
void setSlotText(char (&slot)[N], const QByteArray &text)
{
    setSlotText(slot, N, text);
}

// 8-bit text for the screen, and back.
QString displayText(const QByteArray &text);
QByteArray localText(const QString &text);

// An entry read from the handset with its UTF-16LE fields turned into 8-bit text, as the list,
// the editor and the PC store show them: name, company and job title at most 20 bytes, the
// address at most 60. Every other byte stays as it was.
HandsetBookEntry withPcText(const HandsetBookEntry &fromHandset);

// A date as the lists show it: "2005 / 03 / 07", an all-zero date "0 / 00 / 00".
QString dateText(int year, int month, int day);

// The end date that means a series has no end.
inline constexpr int kNoEndYear = 2099;
inline constexpr int kNoEndMonth = 12;
inline constexpr int kNoEndDay = 31;
bool hasNoEndDate(const CalendarEntry &entry);

// A record zero-filled, as every record starts.
template <typename Record>
Record zeroRecord()
{
    Record r;
    std::memset(&r, 0, sizeof r);
    return r;
}

} // namespace talvane::cardsync
