#pragma once

#include "phonelink/records.h"
#include "phonelink2/atfields.h"
#include "platform/result.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>

namespace talvane::phonelink2 {

// Between the records of the C interface and what the handset's commands carry.

// The HandsetRecord status code (1, 3, 5, 7) of a TS 27.005 <stat> (0 to 3).
int handsetStatusFromStat(int stat);

inline std::string_view bytesView(const QByteArray &b)
{
    return std::string_view(b.constData(), size_t(b.size()));
}

// A record's 8-bit text field, written and read in the local encoding.
void copyText(char *field, size_t size, const QString &text);
QString localField(const char *field, size_t size);

// The text cut to at most `units` UTF-16 units (0: as it is), never inside a surrogate pair.
QString cutToUnits(const QString &text, int units);

// A number the way the handset takes it: dial characters only, blanks and separators dropped.
std::optional<QString> dialNumber(const QString &raw);

VendorContact vendorContact(const HandsetBookEntry &e);
void fillContact(const VendorContact &v, HandsetBookEntry &e);
VendorCalendar vendorCalendar(const CalendarEntry &e);
void fillCalendar(const VendorCalendar &v, CalendarEntry &e);

// The message record of a stored PDU; a failure when the PDU is not a message we can read.
Result<PhoneRecord> recordFromPdu(const QByteArray &pdu, int index);
// The 14-character time stamp of a record: YYMMDDhhmmss and the zone as the PDU carries it.
QByteArray timeStampText(int year, int month, int day, int hour, int minute, int second, int zoneQuarters);

} // namespace talvane::phonelink2
