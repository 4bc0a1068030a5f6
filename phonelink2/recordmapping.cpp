#include "phonelink2/recordmapping.h"

#include "phonelink/slottext.h"
#include "phonelink2/smspdu.h"
#include "platform/textcodec.h"

#include <algorithm>
#include <cstring>

namespace talvane::phonelink2 {

int handsetStatusFromStat(int stat)
{
    switch (stat) {
    case 0:
        return 3;
    case 1:
        return 1;
    case 2:
        return 5;
    default:
        return 7;
    }
}

void copyText(char *field, size_t size, const QString &text)
{
    platform::copyToField(field, size, bytesView(platform::toLocal(text)));
}

QString localField(const char *field, size_t size)
{
    return platform::fromLocal(std::string_view(field, strnlen(field, size)));
}

// The text cut to at most `units` UTF-16 units (0: as it is), never inside a surrogate pair.
QString cutToUnits(const QString &text, int units)
{
    if (units <= 0 || text.size() <= units)
        return text;
    QString cut = text.left(units);
    if (cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

// A number the way the handset takes it: dial characters only, blanks and separators dropped.
std::optional<QString> dialNumber(const QString &raw)
{
    QString out;
    for (QChar c : raw) {
        if (c.isDigit() || (c == QLatin1Char('+') && out.isEmpty()) || c == QLatin1Char('*') ||
            c == QLatin1Char('#'))
            out.append(c);
        else if (!QStringLiteral(" -()./").contains(c))
            return std::nullopt;
    }
    if (out.isEmpty() || out == QLatin1String("+"))
        return std::nullopt;
    return out;
}

VendorContact vendorContact(const HandsetBookEntry &e)
{
    VendorContact v;
    v.index = 0;
    const char *fields[] = {e.name, e.mobile,  e.home,     e.business, e.other,
                            e.fax,  e.company, e.jobTitle, e.address,  e.email};
    // Records the PC sends carry 8-bit text in every field (phonelink/booktext.h).
    for (size_t i = 0; i < v.fields.size(); ++i)
        v.fields[i] = QString::fromUtf8(platform::cutToBytes(localField(fields[i], 255).toUtf8(), 254));
    if (e.birthdayYear > 0 && e.birthdayYear <= 9999 && e.birthdayMonth >= 1 && e.birthdayMonth <= 12 &&
        e.birthdayDay >= 1 && e.birthdayDay <= 31) {
        v.birthdayYear = e.birthdayYear;
        v.birthdayMonth = e.birthdayMonth;
        v.birthdayDay = e.birthdayDay;
    }
    return v;
}

void fillContact(const VendorContact &v, HandsetBookEntry &e)
{
    std::memset(&e, 0, sizeof e);
    e.index = v.index;
    char *fields[] = {e.name, e.mobile,  e.home,     e.business, e.other,
                      e.fax,  e.company, e.jobTitle, e.address,  e.email};
    for (size_t i = 0; i < v.fields.size(); ++i) {
        const bool wide = i == VendorContact::Name || i == VendorContact::Company ||
                          i == VendorContact::JobTitle || i == VendorContact::Address;
        if (wide)
            platform::toUtf16Le(v.fields[i], fields[i], 255);
        else
            copyText(fields[i], 255, v.fields[i]);
    }
    e.birthdayYear = v.birthdayYear;
    e.birthdayMonth = v.birthdayMonth;
    e.birthdayDay = v.birthdayDay;
}

VendorCalendar vendorCalendar(const CalendarEntry &e)
{
    VendorCalendar v;
    v.title = QString::fromUtf8(platform::cutToBytes(localField(e.title, 255).toUtf8(), 254));
    v.content = QString::fromUtf8(platform::cutToBytes(localField(e.content, 255).toUtf8(), 254));
    auto date = [](int y, int m, int d, int &oy, int &om, int &od) {
        const bool valid = y >= 0 && y <= 9999 && m >= 0 && m <= 12 && d >= 0 && d <= 31;
        oy = valid ? y : 0;
        om = valid ? m : 0;
        od = valid ? d : 0;
    };
    date(e.startYear, e.startMonth, e.startDay, v.startYear, v.startMonth, v.startDay);
    date(e.endYear, e.endMonth, e.endDay, v.endYear, v.endMonth, v.endDay);
    v.hour = std::min<int>(e.hour, 23);
    v.minute = std::min<int>(e.minute, 59);
    v.importance = std::min<int>(e.importance, 2);
    v.repeat = std::min<int>(e.repeat, 4);
    v.reminder = e.reminderOn ? 1 : 0;
    return v;
}

void fillCalendar(const VendorCalendar &v, CalendarEntry &e)
{
    std::memset(&e, 0, sizeof e);
    copyText(e.title, 255, v.title);
    copyText(e.content, 255, v.content);
    e.index = uint8_t(v.index);
    e.hour = uint8_t(v.hour);
    e.minute = uint8_t(v.minute);
    e.startYear = v.startYear;
    e.startMonth = v.startMonth;
    e.startDay = v.startDay;
    e.endYear = v.endYear;
    e.endMonth = v.endMonth;
    e.endDay = v.endDay;
    e.importance = uint8_t(v.importance);
    e.repeat = uint8_t(v.repeat);
    e.reminderOn = uint8_t(v.reminder);
}

QByteArray timeStampText(int year, int month, int day, int hour, int minute, int second, int zoneQuarters)
{
    auto two = [](int v) { return QByteArray::number(v % 100).rightJustified(2, '0'); };
    const int q = std::min(std::abs(zoneQuarters), 79);
    QByteArray zone;
    zone.append("0123456789ABCDEF"[q / 10 + (zoneQuarters < 0 ? 8 : 0)]);
    zone.append(char('0' + q % 10));
    return two(year) + two(month) + two(day) + two(hour) + two(minute) + two(second) + zone;
}

Result<PhoneRecord> recordFromPdu(const QByteArray &pdu, int index)
{
    PhoneRecord record;
    std::memset(&record, 0, sizeof record);
    const auto r = decodePdu(pdu);
    if (!r)
        return failure(r.error());
    const SmsMessage &m = *r;
    copyText(record.serviceCentre, sizeof record.serviceCentre, m.serviceCentre);
    copyText(record.number, sizeof record.number, m.address);
    if (m.type == SmsType::Deliver) {
        const SmsTimestamp &t = m.timestamp;
        const QByteArray stamp =
            timeStampText(t.year, t.month, t.day, t.hour, t.minute, t.second, t.zoneQuarters);
        std::memcpy(record.time, stamp.constData(), size_t(stamp.size()));
    }
    if (m.coding == SmsCoding::Data8) {
        const qsizetype n = std::min<qsizetype>(m.data.size(), phonelink::kSlotBytes);
        std::memcpy(record.text, m.data.constData(), size_t(n));
        record.coding = phonelink::SlotData8;
    } else {
        // The first form that holds the text whole, UTF-8 first, whatever coding it came in.
        phonelink::textToSlot(m.text, false, record.text, record.coding);
    }
    record.index = int16_t(std::clamp(index, -32768, 32767));
    return record;
}

} // namespace talvane::phonelink2
