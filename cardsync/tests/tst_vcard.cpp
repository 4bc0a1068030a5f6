// The vCard reader and writer and the contact mapping: every golden card of tests/data/vcard read
// as CardSync shows it (the .ref beside it), the reader's edge cases, and the cards CardSync writes.

#include "cardsync/core/contactmapping.h"
#include "cardsync/core/recorddump.h"
#include "cardsync/core/recordtext.h"
#include "cardsync/core/vcardparser.h"
#include "cardsync/core/vcardwriter.h"
#include "platform/atomicfile.h"
#include "platform/textcodec.h"

#include <QDir>
#include <QTest>

using namespace talvane;
using namespace talvane::cardsync;

namespace {

QByteArray fixture(const QString &name)
{
    return platform::readRegularFile(QStringLiteral(TALVANE_TEST_DATA "/vcard/") + name)
        .valueOr(QByteArray());
}

// What the store would list of a file: one dump per card that is not a group, a blank line between.
QString dumpOf(const std::vector<VCard> &cards)
{
    QStringList dumps;
    for (const VCard &card : cards) {
        if (!card.isGroup())
            dumps << contactDump(entryFromCard(card));
    }
    return dumps.join(QLatin1Char('\n'));
}

HandsetBookEntry onlyEntry(const QByteArray &lines)
{
    const auto cards = VCardParser::parse("BEGIN:VCARD\r\nVERSION:3.0\r\n" + lines + "END:VCARD\r\n");
    if (!cards || cards->size() != 1)
        qFatal("the test card did not parse");
    return entryFromCard(cards->front());
}

} // namespace

class TestVCard : public QObject
{
    Q_OBJECT
private slots:
    void goldenCards_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = QDir(QStringLiteral(TALVANE_TEST_DATA "/vcard"))
                                      .entryList({QStringLiteral("*.vcf")}, QDir::Files);
        QVERIFY(files.size() >= 10);
        for (const QString &f : files)
            QTest::newRow(qPrintable(f)) << f;
    }

    void goldenCards()
    {
        QFETCH(QString, file);
        const auto cards = VCardParser::parse(fixture(file));
        QVERIFY2(cards, qPrintable(cards.error()));
        QCOMPARE(dumpOf(*cards), QString::fromUtf8(fixture(file + QStringLiteral(".ref"))));
    }

    void brokenFiles_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a card") << QByteArray("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
        QTest::newRow("never ends") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Cut\r\n");
        QTest::newRow("ends twice") << QByteArray("BEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\nEND:VCARD\r\n");
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11);
    }

    void brokenFiles()
    {
        QFETCH(QByteArray, data);
        QVERIFY(!VCardParser::parse(data));
    }

    void lineEndsAndEncodings_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray card = "BEGIN:VCARD\nVERSION:3.0\nFN:Zoë\nTEL;TYPE=CELL:12\nEND:VCARD\n";
        QTest::newRow("LF") << card;
        QTest::newRow("CRLF") << QByteArray(card).replace("\n", "\r\n");
        QTest::newRow("CR") << QByteArray(card).replace("\n", "\r");
        QTest::newRow("UTF-8 mark") << "\xEF\xBB\xBF" + card;
        QByteArray utf16le("\xFF\xFE");
        for (const QChar c : QString::fromUtf8(card))
            utf16le += char(c.unicode() & 0xFF), utf16le += char(c.unicode() >> 8);
        QTest::newRow("UTF-16LE") << utf16le;
        QTest::newRow("folded with a tab")
            << QByteArray("BEGIN:VCARD\nVERSION:3.0\nFN:Z\n\toë\nTEL;TYPE=CE\n LL:12\nEND:VCARD\n");
        QTest::newRow("text before and after") << "Exported contacts\n" + card + "\n\n";
    }

    void lineEndsAndEncodings()
    {
        QFETCH(QByteArray, data);
        const auto cards = VCardParser::parse(data);
        QVERIFY2(cards, qPrintable(cards.error()));
        QCOMPARE(cards->size(), size_t(1));
        const HandsetBookEntry e = entryFromCard(cards->front());
        QCOMPARE(QString::fromUtf8(e.name), QStringLiteral("Zoë"));
        QCOMPARE(QByteArray(e.mobile), QByteArray("12"));
    }

    void propertiesAsTheReaderSplitsThem()
    {
        const auto cards = VCardParser::parse(
            "BEGIN:VCARD\r\n"
            "VERSION:4.0\r\n"
            "item7.X-THING;X-LABEL=\"a:b;c\";TYPE=\"x,y\";X-Q=^'q^'^nz:v\\;1;v\\,2\\n;\\\\\r\n"
            "AGENT:BEGIN:VCARD\r\n"
            "BEGIN:VCARD\r\nFN:Nested\r\nEND:VCARD\r\n"
            "FN:Outer\r\n"
            "END:VCARD\r\n");
        QVERIFY2(cards, qPrintable(cards.error()));
        QCOMPARE(cards->size(), size_t(1));
        const VCard &card = cards->front();
        QCOMPARE(card.version, QByteArray("4.0"));
        const VCardProperty *p = card.first("X-THING");
        QVERIFY(p);
        QCOMPARE(p->group, QByteArray("item7"));
        QCOMPARE(p->param("X-LABEL"), QStringLiteral("a:b;c"));
        QVERIFY(p->hasType("X") && p->hasType("y"));
        QCOMPARE(p->param("X-Q"), QStringLiteral("\"q\"\nz"));
        QCOMPARE(p->components,
                 (QStringList{QStringLiteral("v;1"), QStringLiteral("v,2\n"), QStringLiteral("\\")}));
        // The card inside a card does not replace the outer card's name.
        QCOMPARE(card.first("FN")->text(), QStringLiteral("Outer"));
        QCOMPARE(card.all("FN").size(), size_t(1));
    }

    void groupsAreMarkedAsProgramsMarkThem_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("group");
        QTest::newRow("KIND group") << QByteArray("KIND:group") << true;
        QTest::newRow("KIND GROUP") << QByteArray("KIND:GROUP") << true;
        QTest::newRow("address book server") << QByteArray("X-ADDRESSBOOKSERVER-KIND:group") << true;
        QTest::newRow("contact list") << QByteArray("X-EVOLUTION-LIST:TRUE") << true;
        QTest::newRow("KIND individual") << QByteArray("KIND:individual") << false;
        QTest::newRow("KIND org") << QByteArray("KIND:org") << false;
    }

    void groupsAreMarkedAsProgramsMarkThem()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, group);
        const auto cards =
            VCardParser::parse("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:X\r\n" + line + "\r\nEND:VCARD\r\n");
        QVERIFY(cards);
        QCOMPARE(cards->front().isGroup(), group);
    }

    void telephoneChoice_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QStringList>("numbers"); // mobile, home, business, other, fax
        QTest::newRow("first of each in file order")
            << QByteArray("TEL;TYPE=CELL:1\r\nTEL;TYPE=CELL:2\r\nTEL;TYPE=HOME:3\r\nTEL;TYPE=HOME:4\r\n")
            << QStringList{"1", "3", "", "", ""};
        QTest::newRow("home fax is not home")
            << QByteArray("TEL;TYPE=HOME,FAX:5\r\nTEL;TYPE=HOME:6\r\n") << QStringList{"", "6", "", "", ""};
        QTest::newRow("work cell is mobile, not business")
            << QByteArray("TEL;TYPE=WORK,CELL:7\r\nTEL;TYPE=WORK,PAGER:8\r\nTEL;TYPE=WORK:9\r\n")
            << QStringList{"7", "", "9", "", ""};
        QTest::newRow("fax needs work") << QByteArray("TEL;TYPE=FAX:10\r\nTEL;TYPE=WORK;TYPE=FAX:11\r\n")
                                        << QStringList{"", "", "", "", "11"};
        QTest::newRow("other") << QByteArray("TEL;TYPE=x-other:12\r\nTEL;TYPE=OTHER:13\r\n")
                               << QStringList{"", "", "", "12", ""};
        QTest::newRow("no type") << QByteArray("TEL:14\r\nTEL;TYPE=VOICE:15\r\n")
                                 << QStringList{"", "", "", "", ""};
        QTest::newRow("2.1 bare") << QByteArray("TEL;WORK;VOICE:16\r\nTEL;CELL:17\r\n")
                                  << QStringList{"17", "", "16", "", ""};
        QTest::newRow("uri") << QByteArray("TEL;VALUE=uri;TYPE=cell:tel:+1-555-0100;ext=9\r\n")
                             << QStringList{"+15550100", "", "", "", ""};
    }

    void telephoneChoice()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QStringList, numbers);
        const HandsetBookEntry e = onlyEntry(lines);
        QCOMPARE((QStringList{e.mobile, e.home, e.business, e.other, e.fax}), numbers);
    }

    void birthdays_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("basic") << QByteArray("19800402") << QStringLiteral("1980-04-02");
        QTest::newRow("extended") << QByteArray("1980-04-02") << QStringLiteral("1980-04-02");
        QTest::newRow("date-time") << QByteArray("1980-04-02T23:30:00-05:00") << QStringLiteral("1980-04-02");
        QTest::newRow("basic date-time") << QByteArray("19800402T000000Z") << QStringLiteral("1980-04-02");
        QTest::newRow("no year") << QByteArray("--0402") << QString();
        QTest::newRow("only a year") << QByteArray("1980") << QString();
        QTest::newRow("beyond 4500") << QByteArray("4501-01-01") << QString();
        QTest::newRow("4500") << QByteArray("4500-01-01") << QStringLiteral("4500-01-01");
        QTest::newRow("not a date") << QByteArray("1980-02-30") << QString();
        QTest::newRow("text") << QByteArray("circa 1800") << QString();
    }

    void birthdays()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, shown);
        const HandsetBookEntry e = onlyEntry("FN:A\r\nBDAY:" + value + "\r\n");
        QCOMPARE(contactDump(e).section(QLatin1Char('\n'), 10, 10),
                 shown.isEmpty() ? QStringLiteral("Birthday:") : QStringLiteral("Birthday: ") + shown);
        if (shown.isEmpty()) {
            QCOMPARE(e.birthdayYear, 0);
            QCOMPARE(e.birthdayMonth, 0);
            QCOMPARE(e.birthdayDay, 0);
        }
    }

    void anEntryFromThePcStore()
    {
        const HandsetBookEntry e = onlyEntry("FN:" + QByteArray(300, 'n') +
                                             "\r\nN:Family;Given;;;\r\n"
                                             "NOTE:" +
                                             QByteArray(300, 'x') + "\r\n");
        QCOMPARE(e.index, 0);
        QCOMPARE(QByteArray(e.name), QByteArray(254, 'n'));
        const auto *bytes = reinterpret_cast<const unsigned char *>(&e);
        for (size_t i = 2568; i < sizeof e; ++i)
            QCOMPARE(int(bytes[i]), (i >= 2823 && i <= 2825) ? 0xFF : 0);
        QCOMPARE(e.padding[0], uint8_t(0));
        QCOMPARE(e.padding[1], uint8_t(0));
        // Without FN the name is built from N, given name first.
        QCOMPARE(QByteArray(onlyEntry("N:Müller;Jürgen;;Dr.;\r\n").name), QByteArray("Jürgen Müller"));
        QCOMPARE(QByteArray(onlyEntry("N:;Madonna;;;\r\n").name), QByteArray("Madonna"));
    }

    void fold_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("folded");
        QTest::newRow("short") << QByteArray("FN:A") << QByteArray("FN:A");
        QTest::newRow("75") << QByteArray(75, 'a') << QByteArray(75, 'a');
        QTest::newRow("76") << QByteArray(76, 'a') << QByteArray(75, 'a') + "\r\n a";
        QTest::newRow("three lines") << QByteArray(75 + 74 + 1, 'b')
                                     << QByteArray(75, 'b') + "\r\n " + QByteArray(74, 'b') + "\r\n b";
        QTest::newRow("no character cut")
            << QByteArray(73, 'c') + "\xe4\xb8\xad" << QByteArray(73, 'c') + "\r\n \xe4\xb8\xad";
    }

    void fold()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, folded);
        QCOMPARE(VCardWriter::fold(line), folded);
    }

    void theCardCardSyncWrites()
    {
        ContactFields f;
        f.name = QStringLiteral("Jürgen Müller");
        f.mobile = QStringLiteral("+4901701234567");
        f.home = QStringLiteral("02215550199");
        f.other = QStringLiteral("+8860223456789");
        f.fax = QStringLiteral("+49030123456");
        f.company = QStringLiteral("Lindqvist, Berg & Partners; Sales");
        f.jobTitle = QStringLiteral("Key Account Manager");
        f.address = QStringLiteral("Hauptstraße 5\nKöln");
        f.email = QStringLiteral("j@example.org");
        f.birthday = QDate(1980, 4, 2);
        QCOMPARE(cardFromFields(f, QStringLiteral("0b5e8c1e-1111-4222-8333-944445555666")),
                 fixture(QStringLiteral("written-30.vcf")));
    }

    // Every field survives writing and reading again, long texts folded, a name of one word too.
    void roundTripOfEveryField()
    {
        ContactFields f;
        f.name = QStringLiteral("李伟");
        f.mobile = QStringLiteral("+8613800138000");
        f.home = QStringLiteral("010 1234");
        f.business = QStringLiteral("+86 10 5555");
        f.other = QStringLiteral("#31#555");
        f.fax = QStringLiteral("+86 10 5556");
        f.company = QStringLiteral("北京贸易有限公司\\总部");
        f.jobTitle = QStringLiteral("经理, 销售; 东区");
        f.address = QStringLiteral("北京市朝阳区建国路八十八号现代城五号楼二十一层二一零一室\n100022");
        f.email = QStringLiteral("li.wei@example.cn");
        f.birthday = QDate(1988, 8, 8);
        const QByteArray written = cardFromFields(f, QStringLiteral("uid-1"));
        for (const QByteArray &line : written.split('\n'))
            QVERIFY2(line.size() <= 76, line.constData()); // 75 and the CR
        const auto cards = VCardParser::parse(written);
        QVERIFY(cards);
        const HandsetBookEntry e = entryFromCard(cards->front());
        QCOMPARE(QString::fromUtf8(e.name), f.name);
        QCOMPARE(QString::fromUtf8(e.mobile), QStringLiteral("+8613800138000"));
        QCOMPARE(QString::fromUtf8(e.home), QStringLiteral("0101234"));
        QCOMPARE(QString::fromUtf8(e.business), QStringLiteral("+86105555"));
        QCOMPARE(QString::fromUtf8(e.other), f.other);
        QCOMPARE(QString::fromUtf8(e.fax), QStringLiteral("+86105556"));
        QCOMPARE(QString::fromUtf8(e.company), f.company);
        QCOMPARE(QString::fromUtf8(e.jobTitle), f.jobTitle);
        QCOMPARE(QString::fromUtf8(e.address), f.address);
        QCOMPARE(QString::fromUtf8(e.email), f.email);
        QCOMPARE((QList<int>{e.birthdayYear, e.birthdayMonth, e.birthdayDay}), (QList<int>{1988, 8, 8}));
        QCOMPARE(cards->front().first("UID")->text(), QStringLiteral("uid-1"));
        QCOMPARE(cards->front().first("N")->components,
                 (QStringList{QString(), QStringLiteral("李伟"), QString(), QString(), QString()}));
    }

    void aCardWithoutMostFields()
    {
        ContactFields f;
        const QByteArray written = cardFromFields(f, QStringLiteral("u"));
        QCOMPARE(written, QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Talvane//CardSync 1.0//EN\r\n"
                                     "UID:u\r\nFN:\r\nN:;;;;\r\nEND:VCARD\r\n"));
    }

    void fieldsFromTheHandset()
    {
        HandsetBookEntry e = zeroRecord<HandsetBookEntry>();
        platform::toUtf16Le(QStringLiteral("Maximilian Alexander Lindqvist"), e.name, sizeof e.name);
        platform::toUtf16Le(QStringLiteral("台北市信義區信義路五段七號八十九樓之一室內"), e.address,
                            sizeof e.address);
        platform::toUtf16Le(QStringLiteral("Lindqvist Berg and Partners"), e.company, sizeof e.company);
        setSlotText(e.mobile, "+46701234567");
        setSlotText(e.email, "max@example.org");
        e.birthdayYear = 1975;
        e.birthdayMonth = 11;
        e.birthdayDay = 23;
        const ContactFields f = fieldsFromHandsetEntry(e);
        QCOMPARE(f.name, QStringLiteral("Maximilian Alexander"));
        QCOMPARE(f.company, QStringLiteral("Lindqvist Berg and P"));
        QCOMPARE(f.address, QStringLiteral("台北市信義區信義路五段七號八十九樓之一室")); // 60 bytes
        QCOMPARE(f.mobile, QStringLiteral("+46701234567"));
        QCOMPARE(f.email, QStringLiteral("max@example.org"));
        QCOMPARE(f.birthday, QDate(1975, 11, 23));
        e.birthdayYear = 0;
        QVERIFY(!fieldsFromHandsetEntry(e).birthday.isValid());

        SimBookEntry sim = zeroRecord<SimBookEntry>();
        setSlotText(sim.name, "Li Wei");
        setSlotText(sim.number, "+86 138 0013 8000");
        const ContactFields s = fieldsFromSimEntry(sim);
        QCOMPARE(s.name, QStringLiteral("Li Wei"));
        QCOMPARE(s.mobile, QStringLiteral("+86 138 0013 8000"));
        QVERIFY(s.email.isEmpty() && !s.birthday.isValid());
    }
};

QTEST_APPLESS_MAIN(TestVCard)
#include "tst_vcard.moc"
