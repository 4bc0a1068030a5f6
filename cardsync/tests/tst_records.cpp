// The records as CardSync fills and shows them: the phone-number rule, the text conversions and
// cuts, the date text, the list rows and the tables.

#include "cardsync/core/cardtexts.h"
#include "cardsync/core/contactmapping.h"
#include "cardsync/core/listrows.h"
#include "cardsync/core/phonenumber.h"
#include "cardsync/core/recordtext.h"
#include "cardsync/core/synctables.h"
#include "platform/textcodec.h"

#include <QTest>

using namespace talvane::cardsync;

namespace {

// A UTF-16LE slot as the handset fills it.
template <std::size_t N>
void setWide(char (&slot)[N], const QString &text)
{
    talvane::platform::toUtf16Le(text, slot, N);
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void cleanPhoneNumber_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("result");
        // The worked examples, then the edge cases.
        QTest::newRow("country code kept")
            << QByteArray("+886 (0)2-2345 6789") << QByteArray("+8860223456789");
        QTest::newRow("zero at 2") << QByteArray("+30 0210") << QByteArray("+30210");
        QTest::newRow("zero at 1") << QByteArray("+0123") << QByteArray("+123");
        QTest::newRow("dashes") << QByteArray("0912-345-678") << QByteArray("0912345678");
        QTest::newRow("letters") << QByteArray("ext. 12") << QByteArray("12");
        QTest::newRow("zero at 6") << QByteArray("+1234 0") << QByteArray("+12340");
        QTest::newRow("pause and wild") << QByteArray("0912p345?") << QByteArray("0912p345?");
        QTest::newRow("capital P") << QByteArray("0912P345") << QByteArray("0912345");
        QTest::newRow("business fax") << QByteArray("+49 (0)30 1234-56") << QByteArray("+49030123456");
        QTest::newRow("zero at 3") << QByteArray("+440 20") << QByteArray("+4420");
        QTest::newRow("only the first zero") << QByteArray("+300") << QByteArray("+30");
        QTest::newRow("no plus") << QByteArray("0 0") << QByteArray("00");
        QTest::newRow("star and hash") << QByteArray("*31# 555") << QByteArray("*31#555");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("multibyte dropped") << QByteArray("\xe9\x9b\xbb 123") << QByteArray("123");
    }

    void cleanPhoneNumber()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, result);
        QCOMPARE(talvane::cardsync::cleanPhoneNumber(input), result);
        // In place, in a record's slot: the rest of the slot is zero after the number.
        HandsetBookEntry e = zeroRecord<HandsetBookEntry>();
        std::memset(e.mobile, 'x', sizeof e.mobile);
        std::memcpy(e.mobile, input.constData(), size_t(input.size()));
        e.mobile[input.size()] = '\0';
        CleanPhoneNumber(e.mobile);
        QCOMPARE(QByteArray(e.mobile), result);
        QCOMPARE(e.home[0], '\0');
    }

    void handsetTextCutsOnCharacters_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("short") << QStringLiteral("Anna Berg") << 20 << QByteArray("Anna Berg");
        QTest::newRow("30 characters")
            << QStringLiteral("Maximilian Alexander Lindqvist") << 20 << QByteArray("Maximilian Alexander");
        // 3 bytes each in UTF-8: six fit in 20 bytes, the seventh would cut one in two.
        QTest::newRow("chinese")
            << QStringLiteral("李伟李伟李伟李伟") << 20
            << QByteArray("\xe6\x9d\x8e\xe4\xbc\x9f\xe6\x9d\x8e\xe4\xbc\x9f\xe6\x9d\x8e\xe4\xbc\x9f");
        QTest::newRow("address") << QString(70, QLatin1Char('a')) << 60 << QByteArray(60, 'a');
        QTest::newRow("surrogate pair") << QStringLiteral("ab\U0001F600") << 5 << QByteArray("ab");
        QTest::newRow("empty") << QString() << 20 << QByteArray();
    }

    void handsetTextCutsOnCharacters()
    {
        QFETCH(QString, stored);
        QFETCH(int, maxBytes);
        QFETCH(QByteArray, shown);
        HandsetBookEntry e = zeroRecord<HandsetBookEntry>();
        setWide(e.name, stored);
        QCOMPARE(handsetText(e.name, maxBytes), shown);
    }

    // The 8-bit form of an entry read from the handset: what the PC store and the editor get.
    void entryForThePc()
    {
        HandsetBookEntry e = zeroRecord<HandsetBookEntry>();
        e.index = 7;
        setWide(e.name, QStringLiteral("李伟"));
        setWide(e.company, QStringLiteral("Northwind Traders International"));
        setWide(e.jobTitle, QStringLiteral("Buyer"));
        setWide(e.address, QString(100, QLatin1Char('z')));
        setSlotText(e.mobile, "+8613800138000");
        e.reserved[10] = 0x5A;
        const HandsetBookEntry pc = withPcText(e);
        QCOMPARE(QByteArray(pc.name), QByteArray("\xe6\x9d\x8e\xe4\xbc\x9f"));
        QCOMPARE(QByteArray(pc.company), QByteArray("Northwind Traders In"));
        QCOMPARE(QByteArray(pc.jobTitle), QByteArray("Buyer"));
        QCOMPARE(QByteArray(pc.address), QByteArray(60, 'z'));
        QCOMPARE(QByteArray(pc.mobile), QByteArray("+8613800138000"));
        QCOMPARE(pc.index, 7);
        QCOMPARE(pc.reserved[10], uint8_t(0x5A));
        // The slot after the text is zero, not left over from the UTF-16LE form.
        QVERIFY(std::all_of(pc.name + 6, pc.name + sizeof pc.name, [](char c) { return c == 0; }));
    }

    // A standard phone's book keeps the name and the first number of mobile, home, business and
    // other, as the mobile number; nothing else of the entry.
    void standardPhoneKeepsANameAndOneNumber_data()
    {
        QTest::addColumn<QList<QByteArray>>("numbers"); // mobile, home, business, other, fax
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("mobile first")
            << QList<QByteArray>{"+491701", "0301", "0302", "0303", "0304"} << QByteArray("+491701");
        QTest::newRow("home without mobile")
            << QList<QByteArray>{"", "0301", "0302", "", ""} << QByteArray("0301");
        QTest::newRow("business") << QList<QByteArray>{"", "", "0302", "0303", ""} << QByteArray("0302");
        QTest::newRow("other") << QList<QByteArray>{"", "", "", "0303", "0304"} << QByteArray("0303");
        QTest::newRow("a fax is never dialled") << QList<QByteArray>{"", "", "", "", "0304"} << QByteArray();
    }
    void standardPhoneKeepsANameAndOneNumber()
    {
        QFETCH(QList<QByteArray>, numbers);
        QFETCH(QByteArray, kept);
        HandsetBookEntry e = zeroRecord<HandsetBookEntry>();
        e.index = 4;
        setSlotText(e.name, "Anna Berg");
        char *numberSlots[] = {e.mobile, e.home, e.business, e.other, e.fax};
        for (int i = 0; i < 5; ++i)
            setSlotText(numberSlots[i], sizeof e.mobile, numbers[i]);
        setSlotText(e.company, "Northwind");
        setSlotText(e.email, "anna@example.org");
        e.birthdayYear = 1980;
        e.reserved[0] = 0xFF;
        const HandsetBookEntry s = standardPhoneEntry(e);
        QCOMPARE(QByteArray(s.name), QByteArray("Anna Berg"));
        QCOMPARE(QByteArray(s.mobile), kept);
        for (const char *empty : {s.home, s.business, s.other, s.fax, s.company, s.email})
            QCOMPARE(QByteArray(empty), QByteArray());
        QCOMPARE(s.index, 0);
        QCOMPARE(s.birthdayYear, 0);
        QCOMPARE(s.reserved[0], uint8_t(0xFF));
    }

    void slotTextIsCutTo254Bytes()
    {
        CalendarEntry e = zeroRecord<CalendarEntry>();
        setSlotText(e.title, QByteArray(300, 'T'));
        QCOMPARE(slotText(e.title), QByteArray(254, 'T'));
        QCOMPARE(e.title[254], '\0');
        // A three-byte character that would end at byte 255 is left out whole.
        setSlotText(e.content, QByteArray(252, 'c') + "\xe4\xb8\xad");
        QCOMPARE(slotText(e.content), QByteArray(252, 'c'));
        // A slot that is full to its last byte is never read past.
        std::memset(e.title, 'x', sizeof e.title);
        QCOMPARE(slotText(e.title).size(), qsizetype(255));
    }

    void dateText_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("text");
        QTest::newRow("example") << 2005 << 3 << 7 << QStringLiteral("2005 / 03 / 07");
        QTest::newRow("zero") << 0 << 0 << 0 << QStringLiteral("0 / 00 / 00");
        QTest::newRow("no end") << 2099 << 12 << 31 << QStringLiteral("2099 / 12 / 31");
        QTest::newRow("short year") << 987 << 10 << 1 << QStringLiteral("987 / 10 / 01");
    }

    void dateText()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, text);
        QCOMPARE(talvane::cardsync::dateText(year, month, day), text);
    }

    void noEndDate_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("noEnd");
        QTest::newRow("2099-12-31") << 2099 << 12 << 31 << true;
        QTest::newRow("2005-12-31") << 2005 << 12 << 31 << false;
        QTest::newRow("2099-01-15") << 2099 << 1 << 15 << false;
        QTest::newRow("2099-12-30") << 2099 << 12 << 30 << false;
    }

    void noEndDate()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, noEnd);
        CalendarEntry e = zeroRecord<CalendarEntry>();
        e.repeat = 2;
        e.endYear = year;
        e.endMonth = month;
        e.endDay = day;
        QCOMPARE(hasNoEndDate(e), noEnd);
    }

    void listRows()
    {
        HandsetBookEntry handset = zeroRecord<HandsetBookEntry>();
        setWide(handset.name, QStringLiteral("Maximilian Alexander Lindqvist"));
        setSlotText(handset.mobile, "+4930123456");
        setSlotText(handset.home, "030 999");
        setSlotText(handset.email, "max@example.org");
        QCOMPARE(handsetContactRow(handset),
                 (QStringList{QStringLiteral("Maximilian Alexander"), QStringLiteral("+4930123456"),
                              QStringLiteral("max@example.org")}));

        // A PC entry's name is 8-bit already and is shown whole.
        HandsetBookEntry pc = zeroRecord<HandsetBookEntry>();
        setSlotText(pc.name, "Maximilian Alexander Lindqvist");
        QCOMPARE(pcContactRow(pc),
                 (QStringList{QStringLiteral("Maximilian Alexander Lindqvist"), QString(), QString()}));

        SimBookEntry sim = zeroRecord<SimBookEntry>();
        setSlotText(sim.name, "Li Wei");
        setSlotText(sim.number, "+8613800138000");
        QCOMPARE(simRow(sim),
                 (QStringList{QStringLiteral("Li Wei"), QStringLiteral("+8613800138000"), QString()}));

        CalendarEntry c = zeroRecord<CalendarEntry>();
        setSlotText(c.title, "Dentist");
        setSlotText(c.content, "Bring the card");
        c.startYear = 2005;
        c.startMonth = 3;
        c.startDay = 7;
        c.endYear = 2099;
        c.endMonth = 12;
        c.endDay = 31;
        QCOMPARE(calendarRow(c),
                 (QStringList{QStringLiteral("Dentist"), QStringLiteral("2005 / 03 / 07"),
                              QStringLiteral("2099 / 12 / 31"), QStringLiteral("Bring the card")}));
    }

    void columnsAndTheirHeadings()
    {
        const talvane::skinkit::TextTable texts(builtInTexts());
        QStringList headings;
        QList<int> widths;
        for (const ListColumn &c : contactColumns()) {
            headings << texts.text(c.headingId);
            widths << c.width;
        }
        QCOMPARE(headings, (QStringList{QStringLiteral("Name"), QStringLiteral("Telephone"),
                                        QStringLiteral("E-mail")}));
        QCOMPARE(widths, (QList<int>{100, 100, 200}));
        QCOMPARE(contactColumns()[2].alignment, Qt::Alignment(Qt::AlignLeft));
        headings.clear();
        for (const ListColumn &c : calendarColumns())
            headings << texts.text(c.headingId);
        QCOMPARE(headings, (QStringList{QStringLiteral("Name"), QStringLiteral("Start Time"),
                                        QStringLiteral("End Time"), QStringLiteral("Content")}));
        QCOMPARE(calendarColumns()[1].alignment, Qt::Alignment(Qt::AlignHCenter));
    }

    void tablesHaveTheirSlotsZeroFilled()
    {
        SyncTables tables;
        QCOMPARE(tables.handsetContacts.size(), size_t(300));
        QCOMPARE(tables.simEntries.size(), size_t(255));
        QCOMPARE(tables.handsetCalendar.size(), size_t(300));
        QCOMPARE(tables.pcContacts.size(), size_t(300));
        QCOMPARE(tables.pcAppointments.size(), size_t(300));
        QCOMPARE(tables.contactsToSend.size(), size_t(300));
        QCOMPARE(tables.calendarToSend.size(), size_t(300));
        QCOMPARE(tables.locationsToDelete.size(), size_t(300));
        tables.handsetCalendar[299].reserved = 0xFF;
        tables.handsetCalendar[0].title[0] = 'x';
        zeroTable(tables.handsetCalendar);
        const auto *bytes = reinterpret_cast<const unsigned char *>(tables.handsetCalendar.data());
        QVERIFY(
            std::all_of(bytes, bytes + 300 * sizeof(CalendarEntry), [](unsigned char b) { return b == 0; }));
    }
};

QTEST_APPLESS_MAIN(TestRecords)
#include "tst_records.moc"
