#include "cardsync/core/calendarmapping.h"

#include "cardsync/core/legacytext.h"
#include "cardsync/core/recordtext.h"
#include "platform/textcodec.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cstring>
#include <libical/ical.h>
#include <memory>
#include <time.h>
#include <vector>

namespace talvane::cardsync {

namespace {

constexpr int kReminderMinutes = 15;

// Frees a tree of components one by one: libical frees the children of a component by calling
// itself, which a deeply nested file would follow until the stack runs out.
struct ComponentDeleter
{
    void operator()(icalcomponent *root) const
    {
        std::vector<icalcomponent *> pending{root};
        while (!pending.empty()) {
            icalcomponent *c = pending.back();
            pending.pop_back();
            while (icalcomponent *child = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT)) {
                icalcomponent_remove_component(c, child);
                pending.push_back(child);
            }
            icalcomponent_free(c);
        }
    }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

struct LocalMoment
{
    QDate date;
    int hour = 0;
    int minute = 0;
};

// A time of the file in this computer's local time: a date stands at 00:00, a floating time as it
// is written, a time in UTC or in a zone the file (or the system) knows is converted. Nothing for a
// time that is none.
std::optional<LocalMoment> localMoment(const icaltimetype &t)
{
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return std::nullopt;
    // libical takes any two digits for the hour and the minute (T900000); such a time is damaged.
    if (!icaltime_is_date(t) &&
        (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 60))
        return std::nullopt;
    if (icaltime_is_date(t))
        return LocalMoment{QDate(t.year, t.month, t.day), 0, 0};
    if (!t.zone)
        return LocalMoment{QDate(t.year, t.month, t.day), t.hour, t.minute};
    const time_t seconds = icaltime_as_timet_with_zone(t, t.zone);
    struct tm local;
    if (!localtime_r(&seconds, &local))
        return std::nullopt;
    return LocalMoment{QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday), local.tm_hour,
                       local.tm_min};
}

bool present(const short *by)
{
    return by[0] != ICAL_RECURRENCE_ARRAY_MAX;
}

int count(const short *by, int size)
{
    int n = 0;
    while (n < size && by[n] != ICAL_RECURRENCE_ARRAY_MAX)
        ++n;
    return n;
}

// The handset's repeat kind of a rule: 1 daily, 2 weekly, 3 monthly, 4 yearly, or 0 for every
// other pattern (the second Tuesday of a month, every hour, twice a month ...).
uint8_t repeatKind(const icalrecurrencetype &r)
{
    if (present(r.by_second) || present(r.by_minute) || present(r.by_hour) || present(r.by_year_day) ||
        present(r.by_week_no) || present(r.by_set_pos))
        return 0;
    const bool byDay = present(r.by_day);
    const bool byMonthDay = present(r.by_month_day);
    const bool byMonth = present(r.by_month);
    const bool oneMonthDay = count(r.by_month_day, ICAL_BY_MONTHDAY_SIZE) == 1 && r.by_month_day[0] > 0;
    switch (r.freq) {
    case ICAL_DAILY_RECURRENCE:
        return byDay || byMonthDay || byMonth ? 0 : 1;
    case ICAL_WEEKLY_RECURRENCE: {
        if (byMonthDay || byMonth)
            return 0;
        for (int i = 0; i < ICAL_BY_DAY_SIZE && r.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
            if (icalrecurrencetype_day_position(r.by_day[i]) != 0)
                return 0;
        }
        return 2;
    }
    case ICAL_MONTHLY_RECURRENCE:
        return byDay || byMonth || (byMonthDay && !oneMonthDay) ? 0 : 3;
    case ICAL_YEARLY_RECURRENCE:
        if (byDay || (byMonthDay && !oneMonthDay) || count(r.by_month, ICAL_BY_MONTH_SIZE) > 1)
            return 0;
        return 4;
    default:
        return 0;
    }
}

// The last day on which a counted series occurs; nothing when the walk gives no occurrence. A
// series the walk cannot finish ends after 2099, which is no end for the handset.
std::optional<QDate> lastOfCount(const icalrecurrencetype &rule, const icaltimetype &start)
{
    icalrecur_iterator *walk = icalrecur_iterator_new(rule, start);
    if (!walk)
        return std::nullopt;
    std::optional<QDate> last;
    for (int i = 0; i < rule.count; ++i) {
        if (i == kMaxRecurrenceSteps) {
            last = QDate(kNoEndYear + 1, 1, 1);
            break;
        }
        const icaltimetype next = icalrecur_iterator_next(walk);
        if (icaltime_is_null_time(next))
            break;
        const auto moment = localMoment(next);
        if (!moment)
            break;
        last = moment->date;
        if (last->year() > kNoEndYear)
            break;
    }
    icalrecur_iterator_free(walk);
    return last;
}

void setDate(const QDate &date, int32_t &year, int32_t &month, int32_t &day)
{
    // Beyond the handset's last day a series has no end.
    const QDate shown =
        date > QDate(kNoEndYear, kNoEndMonth, kNoEndDay) ? QDate(kNoEndYear, kNoEndMonth, kNoEndDay) : date;
    year = shown.year();
    month = shown.month();
    day = shown.day();
}

// The end of an event that does not repeat (or of a series' first occurrence): the day of its end
// as the calendar program has it, DTEND (or DTSTART plus DURATION). For an all-day event that is the
// midnight after its last day, which one without either has after its start day (RFC 5545); a
// timed event without either ends when it starts.
QDate endDay(icalcomponent *event, const icaltimetype &start, const LocalMoment &localStart)
{
    icaltimetype end = icaltime_null_time();
    if (icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY))
        end = icalcomponent_get_dtend(event);
    else if (icalproperty *d = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY))
        end = icaltime_add(start, icalproperty_get_duration(d));
    const auto localEnd = localMoment(end);
    if (!localEnd)
        return icaltime_is_date(start) ? localStart.date.addDays(1) : localStart.date;
    return std::max(localEnd->date, localStart.date);
}

// A title or content as an iCalendar value holds it: line breaks as LF, no other control character
// but the tab, and trimmed. libical writes a CR unescaped and drops the rest, and reads a value
// without its leading blanks; yet a file may carry them, and a handset's text may end its lines
// with CR LF.
QString plainText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.removeIf([](QChar c) {
        return (c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\t')) ||
               c.unicode() == 0x7F;
    });
    return text.trimmed();
}

QByteArray cutText(const char *text)
{
    // Trimmed again: the cut may end on a blank.
    return platform::cutToBytes(localText(plainText(QString::fromUtf8(text ? text : ""))),
                                kPcCalendarTextBytes)
        .trimmed();
}

std::optional<CalendarEntry> entryFromEvent(icalcomponent *event)
{
    if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY))
        return std::nullopt;
    const char *summary = icalcomponent_get_summary(event);
    if (!summary || !*summary)
        return std::nullopt;
    if (!icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY))
        return std::nullopt;
    const icaltimetype start = icalcomponent_get_dtstart(event);
    const auto localStart = localMoment(start);
    if (!localStart || !localStart->date.isValid())
        return std::nullopt;

    CalendarEntry e = zeroRecord<CalendarEntry>();
    setSlotText(e.title, cutText(summary));
    setSlotText(e.content, cutText(icalcomponent_get_description(event)));
    setDate(localStart->date, e.startYear, e.startMonth, e.startDay);
    e.hour = uint8_t(localStart->hour);
    e.minute = uint8_t(localStart->minute);

    QDate end;
    if (icalproperty *rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(rrule);
        e.repeat = repeatKind(rule);
        if (e.repeat != 0) {
            if (!icaltime_is_null_time(rule.until)) {
                if (const auto until = localMoment(rule.until))
                    end = until->date;
            } else if (rule.count > 0) {
                end = lastOfCount(rule, start).value_or(localStart->date);
            }
            if (!end.isValid())
                end = QDate(kNoEndYear, kNoEndMonth, kNoEndDay);
        }
    }
    if (e.repeat == 0)
        end = endDay(event, start, *localStart);
    setDate(end, e.endYear, e.endMonth, e.endDay);

    // RFC 5545's three levels: 1-4 high, 5 (or none) normal, 6-9 low.
    e.importance = 1;
    if (icalproperty *p = icalcomponent_get_first_property(event, ICAL_PRIORITY_PROPERTY)) {
        const int priority = icalproperty_get_priority(p);
        e.importance = priority >= 1 && priority <= 4 ? 2 : priority >= 6 && priority <= 9 ? 0 : 1;
    }
    e.reminderOn = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT) ? 1 : 0;
    e.reserved = 0xFF;
    return e;
}

// How deep calendars inside calendars are followed: a file holds one calendar, or several under
// the parser's root.
constexpr int kMaxCalendarNesting = 4;

void collectEvents(icalcomponent *c, std::vector<CalendarEntry> &entries, std::size_t room,
                   bool &calendarSeen, int depth = 0)
{
    if (depth > kMaxCalendarNesting)
        return;
    switch (icalcomponent_isa(c)) {
    case ICAL_VEVENT_COMPONENT:
        calendarSeen = true;
        if (entries.size() >= room)
            return;
        if (auto e = entryFromEvent(c))
            entries.push_back(*e);
        return;
    case ICAL_VCALENDAR_COMPONENT:
    case ICAL_XROOT_COMPONENT:
        if (icalcomponent_isa(c) == ICAL_VCALENDAR_COMPONENT)
            calendarSeen = true;
        for (icalcomponent *child = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT);
             child && entries.size() < room;
             child = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
            const icalcomponent_kind kind = icalcomponent_isa(child);
            if (kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VCALENDAR_COMPONENT)
                collectEvents(child, entries, room, calendarSeen, depth + 1);
        }
        return;
    default:
        return;
    }
}

// The file's bytes, handed to the parser a line at a time as fgets() would. libical's own string
// reader looks for each line's end with strchr() over the whole rest of the text, which the
// sanitizers' strict string checks turn into a scan of all of it for every line.
struct LineSource
{
    const char *pos;
    const char *end;
};

char *nextLine(char *out, size_t size, void *data)
{
    auto *source = static_cast<LineSource *>(data);
    if (source->pos >= source->end || size < 2)
        return nullptr;
    const size_t room = std::min(size - 1, size_t(source->end - source->pos));
    const auto *newline = static_cast<const char *>(std::memchr(source->pos, '\n', room));
    const size_t n = newline ? size_t(newline - source->pos) + 1 : room;
    std::memcpy(out, source->pos, n);
    out[n] = '\0';
    source->pos += n;
    return out;
}

icaltimetype floating(int year, int month, int day, int hour)
{
    icaltimetype t = icaltime_null_time();
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    return t;
}

} // namespace

Result<std::vector<CalendarEntry>> entriesFromCalendar(const QByteArray &ics, std::size_t room)
{
    icalerror_set_errors_are_fatal(0);
    // libical takes UTF-8; an old export in the Windows code page is converted first.
    const QByteArray text = utf8OrWindows1252(ics);
    // The text up to a NUL, as the parser would take a string.
    const qsizetype nul = text.indexOf('\0');
    LineSource source{text.constData(), text.constData() + (nul < 0 ? text.size() : nul)};
    icalparser *parser = icalparser_new();
    if (!parser)
        return failure(QStringLiteral("libical could not start a parser"));
    icalparser_set_gen_data(parser, &source);
    const Component root(icalparser_parse(parser, &nextLine));
    icalparser_free(parser);
    if (!root)
        return failure(QStringLiteral("no calendar"));
    std::vector<CalendarEntry> entries;
    bool calendarSeen = false;
    collectEvents(root.get(), entries, room, calendarSeen);
    if (!calendarSeen)
        return failure(QStringLiteral("no calendar"));
    return entries;
}

Result<QByteArray> calendarFromEntry(const CalendarEntry &entry, const QString &uid, const QDateTime &stamp)
{
    const QDate startDate(entry.startYear, entry.startMonth, entry.startDay);
    const QDate endDate(entry.endYear, entry.endMonth, entry.endDay);
    if (!startDate.isValid())
        return failure(QStringLiteral("the entry's start is not a date"));
    if (!endDate.isValid())
        return failure(QStringLiteral("the entry's end is not a date"));
    const int hour = std::min<int>(entry.hour, 23);
    const icaltimetype start = floating(entry.startYear, entry.startMonth, entry.startDay, hour);
    const icaltimetype endValue = floating(entry.endYear, entry.endMonth, entry.endDay, hour);

    icalerror_set_errors_are_fatal(0);
    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Talvane//CardSync 1.0//EN"));
    icalcomponent *event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_component(calendar.get(), event);
    icalcomponent_add_property(event, icalproperty_new_uid(uid.toUtf8().constData()));
    icalcomponent_add_property(
        event, icalproperty_new_dtstamp(icaltime_from_timet_with_zone(time_t(stamp.toSecsSinceEpoch()), 0,
                                                                      icaltimezone_get_utc_timezone())));
    const QString title = plainText(displayText(slotText(entry.title)));
    const QString content = plainText(displayText(slotText(entry.content)));
    icalcomponent_add_property(event, icalproperty_new_summary(title.toUtf8().constData()));
    if (!content.isEmpty())
        icalcomponent_add_property(event, icalproperty_new_description(content.toUtf8().constData()));
    icalcomponent_add_property(event, icalproperty_new_dtstart(start));
    // An event that ends when it starts has no DTEND: RFC 5545 gives a VEVENT's DTEND after its
    // DTSTART, and an event without one lasts no time. So does an end before the start, which no
    // other program takes, and every occurrence of a series.
    if (entry.repeat == 0) {
        if (icaltime_compare(endValue, start) > 0)
            icalcomponent_add_property(event, icalproperty_new_dtend(endValue));
    } else if (entry.repeat <= 4) {
        static const icalrecurrencetype_frequency kFrequency[] = {
            ICAL_DAILY_RECURRENCE, ICAL_WEEKLY_RECURRENCE, ICAL_MONTHLY_RECURRENCE, ICAL_YEARLY_RECURRENCE};
        icalrecurrencetype rule;
        icalrecurrencetype_clear(&rule);
        rule.freq = kFrequency[entry.repeat - 1];
        rule.until = endValue;
        icalcomponent_add_property(event, icalproperty_new_rrule(rule));
    }
    if (entry.importance <= 2) {
        static const int kPriority[] = {9, 5, 1};
        icalcomponent_add_property(event, icalproperty_new_priority(kPriority[entry.importance]));
    }
    if (entry.reminderOn) {
        icalcomponent *alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm, icalproperty_new_description(title.toUtf8().constData()));
        icaltriggertype trigger;
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_from_int(-kReminderMinutes * 60);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(event, alarm);
    }
    char *text = icalcomponent_as_ical_string_r(calendar.get());
    if (!text)
        return failure(QStringLiteral("libical could not write the event"));
    QByteArray out(text);
    icalmemory_free_buffer(text);
    return out;
}

} // namespace talvane::cardsync
