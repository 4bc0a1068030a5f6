#include "cardsync/core/recorddump.h"

#include "cardsync/core/recordtext.h"

namespace talvane::cardsync {

namespace {

QString field(const char *name, const QString &value)
{
    QString shown = value;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QString::fromLatin1(name) + QLatin1Char(':') +
           (shown.isEmpty() ? QString() : QLatin1Char(' ') + shown) + QLatin1Char('\n');
}

template <std::size_t N>
QString text(const char (&slot)[N])
{
    return displayText(slotText(slot));
}

QString date(int year, int month, int day)
{
    return QStringLiteral("%1-%2-%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

} // namespace

QString contactDump(const HandsetBookEntry &e)
{
    return field("Name", text(e.name)) + field("Mobile", text(e.mobile)) + field("Home", text(e.home)) +
           field("Business", text(e.business)) + field("Other", text(e.other)) + field("Fax", text(e.fax)) +
           field("Company", text(e.company)) + field("Job title", text(e.jobTitle)) +
           field("Address", text(e.address)) + field("E-mail", text(e.email)) +
           field("Birthday",
                 e.birthdayYear == 0 ? QString() : date(e.birthdayYear, e.birthdayMonth, e.birthdayDay));
}

QString calendarDump(const CalendarEntry &e)
{
    static const char *const kRepeats[] = {"none", "daily", "weekly", "monthly", "yearly"};
    static const char *const kImportance[] = {"low", "normal", "high"};
    const QString repeat = e.repeat < 5 ? QString::fromLatin1(kRepeats[e.repeat]) : QString::number(e.repeat);
    const QString importance =
        e.importance < 3 ? QString::fromLatin1(kImportance[e.importance]) : QString::number(e.importance);
    const QString time =
        QStringLiteral("%1:%2").arg(e.hour, 2, 10, QLatin1Char('0')).arg(e.minute, 2, 10, QLatin1Char('0'));
    return field("Title", text(e.title)) + field("Content", text(e.content)) +
           field("Start", date(e.startYear, e.startMonth, e.startDay) + QLatin1Char(' ') + time) +
           field("End",
                 date(e.endYear, e.endMonth, e.endDay) +
                     (hasNoEndDate(e) && e.repeat != 0 ? QStringLiteral(" (no end date)") : QString())) +
           field("Repeat", repeat) + field("Importance", importance) +
           field("Reminder", e.reminderOn ? QStringLiteral("on") : QStringLiteral("off"));
}

} // namespace talvane::cardsync
