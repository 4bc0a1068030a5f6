// Feeds arbitrary bytes to the calendar reader (libical and the mapping onto the handset's
// entries), as the PC store reads each file, with room for a full table. Beyond not crashing:
// every entry's texts end inside their slots and its dates are days the handset holds, and an
// entry written back as CardSync writes it reads again as the same entry (the minute aside, which
// is not carried).
#include "cardsync/core/calendarmapping.h"
#include "cardsync/core/recordtext.h"

#include <QDate>
#include <QDateTime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace talvane::cardsync;

namespace {

constexpr std::size_t kRoom = 300;

template <std::size_t N>
void mustEndInSlot(const char (&slot)[N])
{
    if (strnlen(slot, N) >= N)
        std::abort();
}

void mustBeADay(int year, int month, int day)
{
    if (!QDate(year, month, day).isValid() || year > kNoEndYear)
        std::abort();
}

} // namespace

// libical writes a warning on stderr for every damaged line, through the C library's stream: that
// stream goes nowhere here, while libFuzzer (its own copy of the stream) and the sanitizers (the
// descriptor) still report.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (FILE *nowhere = std::fopen("/dev/null", "w"))
        stderr = nowhere;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto entries =
        entriesFromCalendar(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), kRoom);
    if (!entries)
        return 0;
    if (entries->size() > kRoom)
        std::abort();
    const QDateTime stamp(QDate(2005, 3, 1), QTime(12, 0), Qt::UTC);
    for (const CalendarEntry &e : *entries) {
        mustEndInSlot(e.title);
        mustEndInSlot(e.content);
        mustBeADay(e.startYear, e.startMonth, e.startDay);
        mustBeADay(e.endYear, e.endMonth, e.endDay);
        if (e.hour > 23 || e.minute > 59 || e.repeat > 4 || e.importance > 2 || e.reminderOn > 1)
            std::abort();

        const auto written = calendarFromEntry(e, QStringLiteral("fuzz"), stamp);
        if (!written)
            std::abort();
        const auto again = entriesFromCalendar(*written);
        if (!again || again->size() != 1)
            std::abort();
        CalendarEntry expected = e;
        expected.minute = 0;
        const CalendarEntry &back = again->front();
        if (std::strcmp(back.title, expected.title) != 0 ||
            std::strcmp(back.content, expected.content) != 0 || back.startYear != expected.startYear ||
            back.startMonth != expected.startMonth || back.startDay != expected.startDay ||
            back.hour != expected.hour || back.minute != 0 || back.repeat != expected.repeat ||
            back.importance != expected.importance || back.reminderOn != expected.reminderOn)
            std::abort();
        // An end before the start is written as no end: it reads back as the start.
        const QDate start(e.startYear, e.startMonth, e.startDay), end(e.endYear, e.endMonth, e.endDay);
        const QDate endBack(back.endYear, back.endMonth, back.endDay);
        if (endBack != (e.repeat == 0 ? std::max(start, end) : end))
            std::abort();
    }
    return 0;
}
