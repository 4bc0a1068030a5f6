// The calendar mapping through libical: every golden calendar of tests/data/icalendar read as
// CardSync shows it (the .ref beside it), in the zone Europe/Berlin, and the events CardSync writes.

#include "cardsync/core/calendarmapping.h"
#include "cardsync/core/recorddump.h"
#include "cardsync/core/recordtext.h"
#include "cardsync/tests/testrecords.h"
#include "platform/atomicfile.h"

#include <QDir>
#include <QTest>
#include <time.h>

using namespace talvane;
using namespace talvane::cardsync;

namespace {

QByteArray fixture(const QString &name)
{
    return platform::readRegularFile(QStringLiteral(TALVANE_TEST_DATA "/icalendar/") + name)
        .valueOr(QByteArray());
}

const QDateTime kStamp(QDate(2005, 3, 1), QTime(12, 0), Qt::UTC);

std::vector<CalendarEntry> readBack(const CalendarEntry &e)
{
    const auto written = calendarFromEntry(e, QStringLiteral("uid"), kStamp);
    if (!written)
        qFatal("not written: %s", qPrintable(written.error()));
    const auto entries = entriesFromCalendar(*written);
    if (!entries)
        qFatal("not read back: %s", qPrintable(entries.error()));
    return *entries;
}

std::vector<CalendarEntry> readEvent(const QByteArray &lines)
{
    const auto entries = entriesFromCalendar("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\n"
                                             "DTSTAMP:20050101T000000Z\r\n" +
                                             lines + "END:VEVENT\r\nEND:VCALENDAR\r\n");
    if (!entries)
        qFatal("not read: %s", qPrintable(entries.error()));
    return *entries;
}

} // namespace

class TestICalendar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }

    void goldenCalendars_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = QDir(QStringLiteral(TALVANE_TEST_DATA "/icalendar"))
                                      .entryList({QStringLiteral("*.ics")}, QDir::Files);
        QVERIFY(files.size() >= 6);
        for (const QString &f : files)
            QTest::newRow(qPrintable(f)) << f;
    }

    void goldenCalendars()
    {
        QFETCH(QString, file);
        const auto entries = entriesFromCalendar(fixture(file));
        QVERIFY2(entries, qPrintable(entries.error()));
        QStringList dumps;
        for (const CalendarEntry &e : *entries) {
            dumps << calendarDump(e);
            QCOMPARE(e.reserved, uint8_t(0xFF));
            QCOMPARE(e.index, uint8_t(0));
        }
        QCOMPARE(dumps.join(QLatin1Char('\n')), QString::fromUtf8(fixture(file + QStringLiteral(".ref"))));
    }

    void notCalendars_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a card") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nEND:VCARD\r\n");
        QTest::newRow("noise") << QByteArray("\x01\x02 not a calendar at all");
        QTest::newRow("only a to-do") << QByteArray("BEGIN:VTODO\r\nUID:t\r\nSUMMARY:x\r\nEND:VTODO\r\n");
    }

    void notCalendars()
    {
        QFETCH(QByteArray, data);
        QVERIFY(!entriesFromCalendar(data));
    }

    // A file can nest calendars far deeper than the stack can follow: the top level's events are
    // read, the depths are passed over, and nothing overflows.
    void deeplyNestedCalendarsAreNotFollowed()
    {
        // Nearly the largest file the store reads.
        constexpr int kDepth = 520000;
        QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:k\r\nSUMMARY:Kept\r\n"
                         "DTSTART:20050307T090000\r\nEND:VEVENT\r\n";
        ics += QByteArray("BEGIN:VCALENDAR\r\n").repeated(kDepth);
        ics += "BEGIN:VEVENT\r\nUID:d\r\nSUMMARY:Deep\r\nDTSTART:20050307T090000\r\nEND:VEVENT\r\n";
        ics += QByteArray("END:VCALENDAR\r\n").repeated(kDepth + 1);
        const auto entries = entriesFromCalendar(ics);
        QVERIFY(entries);
        QCOMPARE(entries->size(), size_t(1));
        QCOMPARE(QByteArray(entries->front().title), QByteArray("Kept"));
    }

    // Only as many events are read as the table has room for: each may cost a long recurrence
    // walk, and a file may hold thousands.
    void theReadStopsWhenTheRoomIsUsed()
    {
        QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
        for (const char *title : {"One", "Two", "Three"})
            ics += QByteArray("BEGIN:VEVENT\r\nUID:") + title + "\r\nSUMMARY:" + title +
                   "\r\nDTSTART:20050307T090000\r\nRRULE:FREQ=DAILY;COUNT=2000000000\r\nEND:VEVENT\r\n";
        ics += "END:VCALENDAR\r\n";
        const auto entries = entriesFromCalendar(ics, 2);
        QVERIFY(entries);
        QCOMPARE(entries->size(), size_t(2));
        QCOMPARE(QByteArray(entries->back().title), QByteArray("Two"));
        QVERIFY(entriesFromCalendar(ics, 0));
    }

    void aCalendarWithoutEventsIsEmpty()
    {
        const auto entries = entriesFromCalendar("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n");
        QVERIFY(entries);
        QVERIFY(entries->empty());
    }

    void theEventsCardSyncWrites_data()
    {
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QByteArray>("entry");
        CalendarEntry weekly = calendarEntry("Yoga", QDate(2006, 1, 9), QDate(2099, 12, 31), 18, 30, 2, 1, 1);
        setSlotText(weekly.content, "Bring a mat, water; towel");
        QTest::newRow("weekly without end")
            << QStringLiteral("written-weekly.ics")
            << QByteArray(reinterpret_cast<const char *>(&weekly), sizeof weekly);
        // 09:45 on the handset starts at 09:00: the minute is not carried.
        const CalendarEntry single =
            calendarEntry("Dentist", QDate(2005, 3, 7), QDate(2005, 3, 7), 9, 45, 0, 2, 0);
        QTest::newRow("single") << QStringLiteral("written-single.ics")
                                << QByteArray(reinterpret_cast<const char *>(&single), sizeof single);
    }

    void theEventsCardSyncWrites()
    {
        QFETCH(QString, golden);
        QFETCH(QByteArray, entry);
        CalendarEntry e;
        std::memcpy(&e, entry.constData(), sizeof e);
        const auto written = calendarFromEntry(e, QStringLiteral("cardsync-test-uid"), kStamp);
        QVERIFY2(written, qPrintable(written.error()));
        QCOMPARE(*written, fixture(golden));
    }

    void roundTrips_data()
    {
        QTest::addColumn<int>("repeat");
        QTest::addColumn<int>("importance");
        QTest::addColumn<int>("reminder");
        QTest::addColumn<QDate>("end");
        QTest::newRow("none, low") << 0 << 0 << 0 << QDate(2005, 3, 9);
        QTest::newRow("daily, normal, reminder") << 1 << 1 << 1 << QDate(2005, 4, 1);
        QTest::newRow("weekly, high") << 2 << 2 << 0 << QDate(2005, 12, 31);
        QTest::newRow("monthly without end") << 3 << 1 << 1 << QDate(2099, 12, 31);
        QTest::newRow("yearly ending 2099-01-15") << 4 << 0 << 0 << QDate(2099, 1, 15);
    }

    void roundTrips()
    {
        QFETCH(int, repeat);
        QFETCH(int, importance);
        QFETCH(int, reminder);
        QFETCH(QDate, end);
        CalendarEntry e =
            calendarEntry("星期一會議", QDate(2005, 3, 7), end, 23, 0, repeat, importance, reminder);
        setSlotText(e.content, "Line one\nLine two, with a comma; and a semicolon \\ backslash");
        const auto back = readBack(e);
        QCOMPARE(back.size(), size_t(1));
        const CalendarEntry &b = back.front();
        QCOMPARE(QByteArray(b.title), QByteArray(e.title));
        QCOMPARE(QByteArray(b.content), QByteArray(e.content));
        QCOMPARE((QList<int>{b.startYear, b.startMonth, b.startDay, b.hour, b.minute}),
                 (QList<int>{2005, 3, 7, 23, 0}));
        QCOMPARE((QList<int>{b.endYear, b.endMonth, b.endDay}),
                 (QList<int>{end.year(), end.month(), end.day()}));
        QCOMPARE(int(b.repeat), repeat);
        QCOMPARE(int(b.importance), importance);
        QCOMPARE(int(b.reminderOn), reminder);
    }

    // Importance that is none of the three levels is not written; the event reads as normal.
    void importanceOutOfRangeIsLeftOut()
    {
        const CalendarEntry e = calendarEntry("Odd", QDate(2005, 3, 7), QDate(2005, 3, 7), 9, 0, 0, 0xFF, 0);
        const auto written = calendarFromEntry(e, QStringLiteral("u"), kStamp);
        QVERIFY(written);
        QVERIFY(!written->contains("PRIORITY"));
        QCOMPARE(int(readBack(e).front().importance), 1);
    }

    void repeatOutOfRangeWritesNeitherEndNorRule()
    {
        const CalendarEntry e = calendarEntry("Odd", QDate(2005, 3, 7), QDate(2005, 3, 20), 9, 0, 7, 1, 0);
        const auto written = calendarFromEntry(e, QStringLiteral("u"), kStamp);
        QVERIFY(written);
        QVERIFY(!written->contains("DTEND"));
        QVERIFY(!written->contains("RRULE"));
        const CalendarEntry b = readBack(e).front();
        QCOMPARE(int(b.repeat), 0);
        QCOMPARE((QList<int>{b.endYear, b.endMonth, b.endDay}), (QList<int>{2005, 3, 7}));
    }

    // RFC 5545 gives a VEVENT's DTEND after its DTSTART: an event that ends when it starts (or
    // before, which no program takes) and every occurrence of a series are written without one,
    // which is an event of no length, and read back as they were.
    void eventsOfNoLengthHaveNoEnd_data()
    {
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QByteArray>("rule");
        QTest::addColumn<QDate>("readEnd");
        QTest::newRow("ends when it starts") << QDate(2005, 3, 7) << 0 << QByteArray() << QDate(2005, 3, 7);
        QTest::newRow("ends before it starts") << QDate(2005, 3, 1) << 0 << QByteArray() << QDate(2005, 3, 7);
        QTest::newRow("a daily series")
            << QDate(2005, 3, 20) << 1 << QByteArray("RRULE:FREQ=DAILY;UNTIL=20050320T090000\r\n")
            << QDate(2005, 3, 20);
    }

    void eventsOfNoLengthHaveNoEnd()
    {
        QFETCH(QDate, end);
        QFETCH(int, repeat);
        QFETCH(QByteArray, rule);
        QFETCH(QDate, readEnd);
        const CalendarEntry e = calendarEntry("Brief", QDate(2005, 3, 7), end, 9, 0, repeat, 1, 0);
        const auto written = calendarFromEntry(e, QStringLiteral("u"), kStamp);
        QVERIFY(written);
        QVERIFY2(written->contains("\r\nDTSTART:20050307T090000\r\n" + rule + "PRIORITY:5\r\n"),
                 written->constData());
        QVERIFY(!written->contains("DTEND"));
        const CalendarEntry b = readBack(e).front();
        QCOMPARE(QDate(b.endYear, b.endMonth, b.endDay), readEnd);
        QCOMPARE(int(b.repeat), repeat);
    }

    void anEntryWithoutDatesIsNotWritten()
    {
        CalendarEntry e = calendarEntry("No date", QDate(2005, 3, 7), QDate(2005, 3, 7), 9, 0, 0, 1, 0);
        e.startMonth = 0;
        QVERIFY(!calendarFromEntry(e, QStringLiteral("u"), kStamp));
        e = calendarEntry("No end", QDate(2005, 3, 7), QDate(2005, 3, 7), 9, 0, 0, 1, 0);
        e.endDay = 32;
        QVERIFY(!calendarFromEntry(e, QStringLiteral("u"), kStamp));
    }

    void textsAreCutTo250Bytes()
    {
        const auto entries =
            readEvent("SUMMARY:" + QByteArray(300, 's') + "\r\nDESCRIPTION:" + QByteArray(249, 'd') +
                      "\xe4\xb8\xad\r\nDTSTART:20050307T090000\r\n");
        QCOMPARE(entries.size(), size_t(1));
        QCOMPARE(QByteArray(entries[0].title), QByteArray(250, 's'));
        QCOMPARE(QByteArray(entries[0].content), QByteArray(249, 'd'));
    }

    void rulesAndTheirKinds_data()
    {
        QTest::addColumn<QByteArray>("rule");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QDate>("end");
        const QDate noEnd(2099, 12, 31);
        const QDate once(2005, 3, 8); // the first occurrence's end
        QTest::newRow("daily") << QByteArray("FREQ=DAILY") << 1 << noEnd;
        QTest::newRow("every third day") << QByteArray("FREQ=DAILY;INTERVAL=3") << 1 << noEnd;
        QTest::newRow("weekdays") << QByteArray("FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR") << 0 << once;
        QTest::newRow("weekly on three days") << QByteArray("FREQ=WEEKLY;BYDAY=MO,WE,FR") << 2 << noEnd;
        QTest::newRow("fortnightly") << QByteArray("FREQ=WEEKLY;INTERVAL=2;WKST=SU") << 2 << noEnd;
        QTest::newRow("monthly") << QByteArray("FREQ=MONTHLY") << 3 << noEnd;
        QTest::newRow("monthly on the 7th") << QByteArray("FREQ=MONTHLY;BYMONTHDAY=7") << 3 << noEnd;
        QTest::newRow("second Tuesday") << QByteArray("FREQ=MONTHLY;BYDAY=2TU") << 0 << once;
        QTest::newRow("second Tuesday by position")
            << QByteArray("FREQ=MONTHLY;BYDAY=TU;BYSETPOS=2") << 0 << once;
        QTest::newRow("last day of month") << QByteArray("FREQ=MONTHLY;BYMONTHDAY=-1") << 0 << once;
        QTest::newRow("twice a month") << QByteArray("FREQ=MONTHLY;BYMONTHDAY=1,15") << 0 << once;
        QTest::newRow("yearly") << QByteArray("FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=7") << 4 << noEnd;
        QTest::newRow("yearly on a week day") << QByteArray("FREQ=YEARLY;BYMONTH=3;BYDAY=1MO") << 0 << once;
        QTest::newRow("hourly") << QByteArray("FREQ=HOURLY") << 0 << once;
        QTest::newRow("until a date") << QByteArray("FREQ=WEEKLY;UNTIL=20050425") << 2 << QDate(2005, 4, 25);
        // 23:30 UTC on 25 April is 01:30 on the 26th in Berlin.
        QTest::newRow("until in UTC")
            << QByteArray("FREQ=WEEKLY;UNTIL=20050425T233000Z") << 2 << QDate(2005, 4, 26);
        QTest::newRow("count") << QByteArray("FREQ=WEEKLY;COUNT=4") << 2 << QDate(2005, 3, 28);
        QTest::newRow("count with interval")
            << QByteArray("FREQ=MONTHLY;INTERVAL=2;COUNT=3") << 3 << QDate(2005, 7, 7);
        QTest::newRow("count beyond 2099") << QByteArray("FREQ=YEARLY;COUNT=500") << 4 << noEnd;
    }

    void rulesAndTheirKinds()
    {
        QFETCH(QByteArray, rule);
        QFETCH(int, repeat);
        QFETCH(QDate, end);
        const auto entries = readEvent(
            "SUMMARY:Series\r\nDTSTART:20050307T090000\r\nDTEND:20050308T083000\r\nRRULE:" + rule + "\r\n");
        QCOMPARE(entries.size(), size_t(1));
        QCOMPARE(int(entries[0].repeat), repeat);
        QCOMPARE(QDate(entries[0].endYear, entries[0].endMonth, entries[0].endDay), end);
    }

    // A count no walk should make is given up after a bounded walk: a series without end.
    void hugeCountsAreCapped()
    {
        const auto entries =
            readEvent("SUMMARY:Forever\r\nDTSTART:20050307T090000\r\nRRULE:FREQ=DAILY;COUNT=2000000000\r\n");
        QCOMPARE(entries.size(), size_t(1));
        QCOMPARE(int(entries[0].repeat), 1);
        QCOMPARE(QDate(entries[0].endYear, entries[0].endMonth, entries[0].endDay), QDate(2099, 12, 31));
    }

    void timesAndZones_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QString>("shown");
        QTest::newRow("floating") << QByteArray("DTSTART:20050707T090000")
                                  << QStringLiteral("2005-07-07 09:00");
        QTest::newRow("UTC in summer")
            << QByteArray("DTSTART:20050707T090000Z") << QStringLiteral("2005-07-07 11:00");
        QTest::newRow("known zone") << QByteArray("DTSTART;TZID=Asia/Tokyo:20050707T060000")
                                    << QStringLiteral("2005-07-06 23:00");
        QTest::newRow("unknown zone reads as local")
            << QByteArray("DTSTART;TZID=Nowhere/Special:20050707T090000")
            << QStringLiteral("2005-07-07 09:00");
        QTest::newRow("all day") << QByteArray("DTSTART;VALUE=DATE:20050707")
                                 << QStringLiteral("2005-07-07 00:00");
    }

    void timesAndZones()
    {
        QFETCH(QByteArray, start);
        QFETCH(QString, shown);
        const auto entries = readEvent("SUMMARY:When\r\n" + start + "\r\n");
        QCOMPARE(entries.size(), size_t(1));
        QCOMPARE(calendarDump(entries[0]).section(QLatin1Char('\n'), 2, 2),
                 QStringLiteral("Start: ") + shown);
    }

    void eventsThatAreNotListed()
    {
        QVERIFY(readEvent("DTSTART:20050307T090000\r\n").empty());
        QVERIFY(readEvent("SUMMARY:\r\nDTSTART:20050307T090000\r\n").empty());
        QVERIFY(readEvent("SUMMARY:No start\r\n").empty());
        // A start at hour 90 is damaged, not three days later: the handset takes hours 0 to 23.
        QVERIFY(readEvent("SUMMARY:Damaged\r\nDTSTART:20050307T900000\r\n").empty());
        QVERIFY(readEvent("SUMMARY:Damaged\r\nDTSTART:20050307T097500\r\n").empty());
    }

    // The end is the day of the end the calendar program has: for an all-day event the midnight
    // after its last day (RFC 5545's DTEND, or the day after the start without one), for a series
    // that the handset cannot repeat its first occurrence's end.
    void endsAsTheCalendarHasThem_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QDate>("end");
        QTest::newRow("one day") << QByteArray("DTSTART;VALUE=DATE:20051224\r\nDTEND;VALUE=DATE:20051225\r\n")
                                 << QDate(2005, 12, 25);
        QTest::newRow("three days") << QByteArray(
                                           "DTSTART;VALUE=DATE:20050314\r\nDTEND;VALUE=DATE:20050317\r\n")
                                    << QDate(2005, 3, 17);
        QTest::newRow("all day without DTEND")
            << QByteArray("DTSTART;VALUE=DATE:20051224\r\n") << QDate(2005, 12, 25);
        QTest::newRow("all day with a duration")
            << QByteArray("DTSTART;VALUE=DATE:20051224\r\nDURATION:P2D\r\n") << QDate(2005, 12, 26);
        QTest::newRow("all day ending on its start, as some write it")
            << QByteArray("DTSTART;VALUE=DATE:20051224\r\nDTEND;VALUE=DATE:20051224\r\n")
            << QDate(2005, 12, 24);
        QTest::newRow("timed without DTEND")
            << QByteArray("DTSTART:20051224T220000\r\n") << QDate(2005, 12, 24);
        QTest::newRow("timed with a duration")
            << QByteArray("DTSTART:20051225T220000\r\nDURATION:P1DT3H\r\n") << QDate(2005, 12, 27);
        QTest::newRow("a damaged end is none")
            << QByteArray("DTSTART:20051224T200000\r\nDTEND:20051226T250000\r\n") << QDate(2005, 12, 24);
        QTest::newRow("timed until midnight")
            << QByteArray("DTSTART:20051224T200000\r\nDTEND:20051225T000000\r\n") << QDate(2005, 12, 25);
        QTest::newRow("an all-day series the handset cannot repeat")
            << QByteArray("DTSTART;VALUE=DATE:20050308\r\nDTEND;VALUE=DATE:20050309\r\n"
                          "RRULE:FREQ=MONTHLY;BYDAY=2TU\r\n")
            << QDate(2005, 3, 9);
        QTest::newRow("the same without DTEND")
            << QByteArray("DTSTART;VALUE=DATE:20050308\r\nRRULE:FREQ=MONTHLY;BYDAY=2TU\r\n")
            << QDate(2005, 3, 9);
    }

    void endsAsTheCalendarHasThem()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QDate, end);
        const auto entries = readEvent("SUMMARY:Holiday\r\n" + lines);
        QCOMPARE(entries.size(), size_t(1));
        QCOMPARE(QDate(entries[0].endYear, entries[0].endMonth, entries[0].endDay), end);
        QCOMPARE(int(entries[0].repeat), 0);
    }

    // A control character is no part of an iCalendar value, save the tab; line breaks are LF both
    // ways, which libical writes escaped. A file that carries a bare CR, or another control
    // character, inside a value still reads. Titles and contents are trimmed.
    void lineBreaksAreLineFeeds()
    {
        CalendarEntry e = calendarEntry("Two\rlines", QDate(2005, 3, 7), QDate(2005, 3, 7), 9, 0, 0, 1, 0);
        setSlotText(e.content, "One\r\nTwo\rThree\nFour");
        const auto written = calendarFromEntry(e, QStringLiteral("u"), kStamp);
        QVERIFY(written);
        QVERIFY2(written->contains("\r\nSUMMARY:Two\\nlines\r\nDESCRIPTION:One\\nTwo\\nThree\\nFour\r\n"),
                 written->constData());
        QVERIFY(!QByteArray(*written).replace("\r\n", "").contains('\r'));
        const CalendarEntry back = readBack(e).front();
        QCOMPARE(QByteArray(back.title), QByteArray("Two\nlines"));
        QCOMPARE(QByteArray(back.content), QByteArray("One\nTwo\nThree\nFour"));

        const auto read =
            readEvent("SUMMARY:Cut\rhere\r\nDESCRIPTION:One\rTwo\r\nDTSTART:20050307T090000\r\n");
        QCOMPARE(read.size(), size_t(1));
        QCOMPARE(QByteArray(read[0].title), QByteArray("Cut\nhere"));
        QCOMPARE(QByteArray(read[0].content), QByteArray("One\nTwo"));

        setSlotText(e.title, "Bell\a and\x7f tab\t\x1b[0m");
        QCOMPARE(QByteArray(readBack(e).front().title), QByteArray("Bell and tab\t[0m"));
        QCOMPARE(QByteArray(readEvent("SUMMARY:Back\bspace\x01\r\nDTSTART:20050307T090000\r\n")[0].title),
                 QByteArray("Backspace"));
        // Trimmed both ways: libical reads a value without its leading blanks.
        setSlotText(e.title, "  Padded\t ");
        const auto padded = calendarFromEntry(e, QStringLiteral("u"), kStamp);
        QVERIFY(padded && padded->contains("\r\nSUMMARY:Padded\r\n"));
        QCOMPARE(QByteArray(readEvent("SUMMARY:  Padded  \r\nDTSTART:20050307T090000\r\n")[0].title),
                 QByteArray("Padded"));
    }

    // A day read from an all-day event, written back and read again, is the same day.
    void anAllDayEventWrittenBack()
    {
        const auto read = readEvent(
            "SUMMARY:Christmas Eve\r\nDTSTART;VALUE=DATE:20051224\r\nDTEND;VALUE=DATE:20051225\r\n");
        QCOMPARE(read.size(), size_t(1));
        QCOMPARE(calendarDump(read[0]).section(QLatin1Char('\n'), 2, 3),
                 QStringLiteral("Start: 2005-12-24 00:00\nEnd: 2005-12-25"));
        const auto written = calendarFromEntry(read[0], QStringLiteral("u"), kStamp);
        QVERIFY(written);
        QVERIFY(written->contains("\r\nDTSTART:20051224T000000\r\nDTEND:20051225T000000\r\n"));
        const auto back = readBack(read[0]);
        QCOMPARE(calendarDump(back[0]), calendarDump(read[0]));
    }

    void priorities_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("importance");
        QTest::newRow("none") << QByteArray() << 1;
        QTest::newRow("undefined 0") << QByteArray("PRIORITY:0\r\n") << 1;
        QTest::newRow("1") << QByteArray("PRIORITY:1\r\n") << 2;
        QTest::newRow("4") << QByteArray("PRIORITY:4\r\n") << 2;
        QTest::newRow("5") << QByteArray("PRIORITY:5\r\n") << 1;
        QTest::newRow("6") << QByteArray("PRIORITY:6\r\n") << 0;
        QTest::newRow("9") << QByteArray("PRIORITY:9\r\n") << 0;
    }

    void priorities()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, importance);
        const auto entries = readEvent("SUMMARY:P\r\nDTSTART:20050307T090000\r\n" + line);
        QCOMPARE(int(entries[0].importance), importance);
    }
};

QTEST_APPLESS_MAIN(TestICalendar)
#include "tst_icalendar.moc"
