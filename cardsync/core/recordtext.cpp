#include "cardsync/core/recordtext.h"

#include "platform/textcodec.h"

#include <cstring>

namespace talvane::cardsync {

QByteArray slotText(const char *slot, std::size_t size)
{
    return QByteArray(slot, qsizetype(strnlen(slot, size)));
}

QByteArray handsetText(const char *slot, std::size_t size, int maxBytes)
{
    return platform::cutToBytes(platform::toLocal(platform::fromUtf16Le(slot, size)), std::size_t(maxBytes));
}

void setSlotText(char *slot, std::size_t size, const QByteArray &text)
{
    platform::copyToField(slot, size, std::string_view(text.constData(), std::size_t(text.size())));
}

QString displayText(const QByteArray &text)
{
    return platform::fromLocal(std::string_view(text.constData(), std::size_t(text.size())));
}

QByteArray localText(const QString &text)
{
    return platform::toLocal(text);
}

HandsetBookEntry withPcText(const HandsetBookEntry &fromHandset)
{
    HandsetBookEntry e = fromHandset;
    setSlotText(e.name, handsetText(fromHandset.name, kShortTextBytes));
    setSlotText(e.company, handsetText(fromHandset.company, kShortTextBytes));
    setSlotText(e.jobTitle, handsetText(fromHandset.jobTitle, kShortTextBytes));
    setSlotText(e.address, handsetText(fromHandset.address, kAddressBytes));
    return e;
}

QString dateText(int year, int month, int day)
{
    return QStringLiteral("%1 / %2 / %3")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

bool hasNoEndDate(const CalendarEntry &entry)
{
    return entry.endYear == kNoEndYear && entry.endMonth == kNoEndMonth && entry.endDay == kNoEndDay;
}

} // namespace talvane::cardsync
