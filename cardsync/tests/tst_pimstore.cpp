// The six operations on the PC store, on small fixture folders: where the folders are, the walk
// and its stops, the failures and their messages, MailBridge first, and the files CardSync adds.

#include "cardsync/core/calendarmapping.h"
#include "cardsync/core/pimstore.h"
#include "cardsync/core/recorddump.h"
#include "cardsync/core/recordtext.h"
#include "cardsync/core/synctables.h"
#include "cardsync/core/vcardparser.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/textcodec.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <time.h>
#include <unistd.h>

using namespace talvane;
using namespace talvane::cardsync;
using platform::PromptButtons;

namespace {

QByteArray card(const QByteArray &name, const QByteArray &extra = QByteArray())
{
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name + "\r\n" + extra + "END:VCARD\r\n";
}

QByteArray calendarFile(const QByteArray &summary, const QByteArray &start = "20050307T090000")
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:" + summary +
           "\r\nDTSTAMP:20050101T000000Z\r\n"
           "SUMMARY:" +
           summary + "\r\nDTSTART:" + start + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

void put(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!platform::writeFileAtomically(path, data))
        qFatal("cannot write %s", qPrintable(path));
}

QStringList names(const std::vector<HandsetBookEntry> &table, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::fromUtf8(table[size_t(i)].name);
    return list;
}

QStringList titles(const std::vector<CalendarEntry> &table, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::fromUtf8(table[size_t(i)].title);
    return list;
}

} // namespace

class TestPimStore : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_home->path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_home->path() + QStringLiteral("/config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (m_home->path() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("TZ", "Europe/Berlin");
        tzset();
        // A program directory of its own, so no MailBridge.so is found unless a test puts one there.
        platform::setProgramDir(m_home->path() + QStringLiteral("/program/"));
        QDir().mkpath(m_home->path() + QStringLiteral("/program"));
    }

    void cleanup()
    {
        platform::setProgramDir(QString());
        m_home.reset();
    }

    void foldersFromPimIni_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("contacts");
        QTest::addColumn<QString>("calendar");
        QTest::newRow("no file") << QByteArray() << QStringLiteral("data/Talvane/contacts/")
                                 << QStringLiteral("data/Talvane/calendar/");
        QTest::newRow("home relative")
            << QByteArray("[Contacts]\nFolder=~/.contacts/work\n[Calendar]\nFolder=cal\n")
            << QStringLiteral(".contacts/work/") << QStringLiteral("cal/");
        QTest::newRow("empty value") << QByteArray("[contacts]\nfolder=\n")
                                     << QStringLiteral("data/Talvane/contacts/")
                                     << QStringLiteral("data/Talvane/calendar/");
    }

    void foldersFromPimIni()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, contacts);
        QFETCH(QString, calendar);
        if (!ini.isEmpty())
            put(m_home->path() + QStringLiteral("/config/Talvane/pim.ini"), ini);
        const PimStore store;
        QCOMPARE(store.contactsFolder(), m_home->path() + QLatin1Char('/') + contacts);
        QCOMPARE(store.calendarFolder(), m_home->path() + QLatin1Char('/') + calendar);
        const QString absolute = m_home->path() + QStringLiteral("/elsewhere");
        put(m_home->path() + QStringLiteral("/config/Talvane/pim.ini"),
            "[Calendar]\nFolder=" + absolute.toUtf8() + "\n");
        QCOMPARE(PimStore().calendarFolder(), absolute + QLatin1Char('/'));
    }

    void checkMakesTheFolders()
    {
        const PimStore store;
        QVERIFY(!QFileInfo::exists(store.contactsFolder()));
        QVERIFY(store.check());
        QVERIFY(QFileInfo(store.contactsFolder()).isDir());
        QVERIFY(QFileInfo(store.calendarFolder()).isDir());
    }

    void aStoreThatCannotBeOpened()
    {
        put(m_home->path() + QStringLiteral("/blocker"), "a file, not a folder");
        setFolders(QStringLiteral("blocker/contacts"), QStringLiteral("blocker/calendar"));
        const PimStore store;
        QVERIFY(!store.check());
        platform::RecordingPrompt prompt;
        QCOMPARE(store.readContacts(m_tables.pcContacts), -1);
        QCOMPARE(store.readAppointments(m_tables.pcAppointments), 0);
        QCOMPARE(prompt.messages.size(), size_t(2));
        QCOMPARE(prompt.messages[0].text, QStringLiteral("Outlook建立連接失敗"));
        QCOMPARE(prompt.messages[0].buttons, PromptButtons::OkCancel);
        // The calendar's failure carries the store's own description.
        QVERIFY(prompt.messages[1].text.contains(QStringLiteral("cannot be created")));
        QCOMPARE(prompt.messages[1].caption, QStringLiteral("CardSync"));
        QCOMPARE(prompt.messages[1].buttons, PromptButtons::Ok);
    }

    void aContactsFolderThatIsAFile()
    {
        put(m_home->path() + QStringLiteral("/cards"), card("Not a folder"));
        setFolders(QStringLiteral("cards"), QStringLiteral("calendar"));
        platform::RecordingPrompt prompt;
        QCOMPARE(PimStore().readContacts(m_tables.pcContacts), 0);
        QCOMPARE(prompt.messages.size(), size_t(1));
        QCOMPARE(prompt.messages[0].text, QStringLiteral("Could not find default contacts folder."));
        QCOMPARE(prompt.messages[0].buttons, PromptButtons::OkCancel);
    }

    void aContactsFolderThatCannotBeListed()
    {
        if (::geteuid() == 0)
            QSKIP("the superuser lists every folder");
        const PimStore store;
        QVERIFY(store.check());
        QFile::setPermissions(store.contactsFolder(), QFile::WriteOwner);
        platform::RecordingPrompt prompt;
        QCOMPARE(store.readContacts(m_tables.pcContacts), 0);
        QFile::setPermissions(store.contactsFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(prompt.messages.size(), size_t(1));
        QCOMPARE(prompt.messages[0].text, QStringLiteral("不能得到聯絡人目錄"));
    }

    // Files in name order (several cards in file order), a group ending the folder's walk, then the
    // sub-folders in name order; files that do not parse, other files and hidden ones passed over.
    void theContactWalk()
    {
        const PimStore store;
        const QString dir = store.contactsFolder();
        put(dir + QStringLiteral("b.vcf"),
            card("Third") + card("Group", "KIND:group\r\n") + card("After the group"));
        put(dir + QStringLiteral("a.vcf"), card("First") + card("Second"));
        put(dir + QStringLiteral("c.vcf"), card("Not read, the group came first"));
        put(dir + QStringLiteral("aa-broken.vcf"), "BEGIN:VCARD\r\nFN:Never ends\r\n");
        put(dir + QStringLiteral(".hidden.vcf"), card("Hidden"));
        put(dir + QStringLiteral("notes.txt"), card("Not a card file"));
        put(dir + QStringLiteral("zoo/A.VCF"), card("Zoo"));
        put(dir + QStringLiteral("mill/x.vcf"),
            card("Mill") + card("Mill group", "X-ADDRESSBOOKSERVER-KIND:group\r\n") + card("Mill after"));
        put(dir + QStringLiteral("mill/deeper/y.vcf"), card("Too deep"));
        put(dir + QStringLiteral(".vdirsyncer/z.vcf"), card("Hidden folder"));
        platform::RecordingPrompt prompt;
        const int count = store.readContacts(m_tables.pcContacts);
        QCOMPARE(names(m_tables.pcContacts, count), (QStringList{"First", "Second", "Third", "Mill", "Zoo"}));
        QVERIFY(prompt.messages.empty());
    }

    void atMost300Contacts()
    {
        const PimStore store;
        QByteArray many;
        for (int i = 0; i < 320; ++i)
            many += card("Card " + QByteArray::number(i));
        put(store.contactsFolder() + QStringLiteral("many.vcf"), many);
        put(store.contactsFolder() + QStringLiteral("sub/more.vcf"), card("One more"));
        QCOMPARE(store.readContacts(m_tables.pcContacts), 300);
        QCOMPARE(QByteArray(m_tables.pcContacts[299].name), QByteArray("Card 299"));
    }

    // An export of many cards with photos, or of years of events, may be larger than the store
    // reads of one file: what ends within the part it reads is listed, and the walk goes on.
    void aFileLargerThanTheStoreReads()
    {
        const PimStore store;
        const QByteArray huge(VCardParser::kMaxFileBytes, 'A');
        put(store.contactsFolder() + QStringLiteral("a-export.vcf"),
            card("First") + card("Second") +
                card("With a photo", "PHOTO;ENCODING=b;TYPE=JPEG:" + huge + "\r\n") + card("Past the part"));
        // No card ends in this one's first part, only a line that looks like an end at its start.
        put(store.contactsFolder() + QStringLiteral("a-unended.vcf"),
            "\nEND:VCARDS\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Never ends\r\nNOTE:" + huge + "\r\n");
        put(store.contactsFolder() + QStringLiteral("b.vcf"), card("Next file"));
        const QByteArray event = "BEGIN:VEVENT\r\nDTSTAMP:20050101T000000Z\r\nDTSTART:20050307T090000\r\n";
        put(store.calendarFolder() + QStringLiteral("a-export.ics"),
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + event + "UID:1\r\nSUMMARY:One\r\nEND:VEVENT\r\n" + event +
                "UID:2\r\nSUMMARY:Long\r\nDESCRIPTION:" + huge + "\r\nEND:VEVENT\r\n" + event +
                "UID:3\r\nSUMMARY:Past the part\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        put(store.calendarFolder() + QStringLiteral("b.ics"), calendarFile("Next file"));
        platform::RecordingPrompt prompt;
        int count = store.readContacts(m_tables.pcContacts);
        QCOMPARE(names(m_tables.pcContacts, count), (QStringList{"First", "Second", "Next file"}));
        count = store.readAppointments(m_tables.pcAppointments);
        QCOMPARE(titles(m_tables.pcAppointments, count), (QStringList{"One", "Next file"}));
        QVERIFY(prompt.messages.empty());
    }

    void theCalendarWalk()
    {
        const PimStore store;
        const QString dir = store.calendarFolder();
        put(dir + QStringLiteral("2.ics"), calendarFile("Two"));
        put(dir + QStringLiteral("1.ics"), calendarFile("One") + QByteArray());
        put(dir + QStringLiteral("10.ics"), calendarFile(""));
        put(dir + QStringLiteral("3-broken.ics"), "BEGIN:VCARD\r\nFN:x\r\nEND:VCARD\r\n");
        put(dir + QStringLiteral("4-task.ics"), "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:"
                                                "t\r\nSUMMARY:Task\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
        put(dir + QStringLiteral("5.ICS"), calendarFile("Five"));
        put(dir + QStringLiteral("sub/6.ics"), calendarFile("In a sub-folder"));
        platform::RecordingPrompt prompt;
        const int count = store.readAppointments(m_tables.pcAppointments);
        QCOMPARE(titles(m_tables.pcAppointments, count), (QStringList{"One", "Two", "Five"}));
        QVERIFY(prompt.messages.empty());
    }

    void atMost300Appointments()
    {
        const PimStore store;
        QByteArray many = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
        for (int i = 0; i < 305; ++i)
            many += "BEGIN:VEVENT\r\nUID:" + QByteArray::number(i) +
                    "\r\nDTSTAMP:20050101T000000Z\r\nSUMMARY:E" + QByteArray::number(i) +
                    "\r\nDTSTART:20050307T090000\r\nEND:VEVENT\r\n";
        put(store.calendarFolder() + QStringLiteral("many.ics"), many + "END:VCALENDAR\r\n");
        QCOMPARE(store.readAppointments(m_tables.pcAppointments), 300);
        QCOMPARE(QByteArray(m_tables.pcAppointments[299].title), QByteArray("E299"));
    }

    void mailBridgeIsAskedFirst_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QStringList>("read");
        QTest::newRow("with Exporter")
            << QStringLiteral("exporter") << QStringList{"Bridged One", "Bridged Two"};
        QTest::newRow("without Exporter") << QStringLiteral("noexporter") << QStringList{};
    }

    void mailBridgeIsAskedFirst()
    {
        QFETCH(QString, variant);
        QFETCH(QStringList, read);
        QVERIFY(QFile::copy(QStringLiteral(MAILBRIDGE_DIR "/") + variant + QStringLiteral("/MailBridge.so"),
                            platform::programDir() + QStringLiteral("MailBridge.so")));
        const PimStore store;
        put(store.contactsFolder() + QStringLiteral("own.vcf"), card("From the store"));
        platform::RecordingPrompt prompt;
        const int count = store.readContacts(m_tables.pcContacts);
        QCOMPARE(names(m_tables.pcContacts, count), read);
        QVERIFY(prompt.messages.empty());
        // Appointments are always the store's own.
        put(store.calendarFolder() + QStringLiteral("e.ics"), calendarFile("Own event"));
        QCOMPARE(store.readAppointments(m_tables.pcAppointments), 1);
    }

    void aContactFromTheHandset()
    {
        HandsetBookEntry e = zeroRecord<HandsetBookEntry>();
        platform::toUtf16Le(QStringLiteral("李伟"), e.name, sizeof e.name);
        platform::toUtf16Le(QStringLiteral("北京贸易有限公司总部办公室"), e.company, sizeof e.company);
        setSlotText(e.mobile, "+8613800138000");
        setSlotText(e.fax, "+861055556666");
        const PimStore store;
        QVERIFY(store.check());
        put(store.contactsFolder() + QStringLiteral("existing.vcf"), card("Already there"));
        store.addContact(e);
        store.addContact(e);
        const QStringList files =
            QDir(store.contactsFolder()).entryList({QStringLiteral("*.vcf")}, QDir::Files);
        QCOMPARE(files.size(), 3);
        QCOMPARE(*platform::readRegularFile(store.contactsFolder() + QStringLiteral("existing.vcf")),
                 card("Already there"));
        for (const QString &f : files) {
            if (f == QLatin1String("existing.vcf"))
                continue;
            const QString path = store.contactsFolder() + f;
            const auto cards = VCardParser::parse(*platform::readRegularFile(path));
            QVERIFY(cards);
            // The file is named after the card's UID, and kept private.
            QCOMPARE(cards->front().first("UID")->text() + QStringLiteral(".vcf"), f);
            QCOMPARE(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
            QVERIFY(!cards->front().first("BDAY"));
        }
        const int count = store.readContacts(m_tables.pcContacts);
        QCOMPARE(count, 3);
        const QString dump = contactDump(m_tables.pcContacts[0]);
        QVERIFY2(dump.contains(QStringLiteral("Name: 李伟\n")), qPrintable(dump));
        QVERIFY2(dump.contains(QStringLiteral("Company: 北京贸易有限\n")),
                 qPrintable(dump)); // 18 of 20 bytes
        QVERIFY2(dump.contains(QStringLiteral("Fax: +861055556666\n")), qPrintable(dump));
        QVERIFY2(dump.contains(QStringLiteral("Birthday:\n")), qPrintable(dump));
    }

    // Old exports of Windows programs, in the Western code page and naming no charset, read with
    // their accented letters, as the handset then gets them.
    void oldWindowsExportsAreRead()
    {
        const PimStore store;
        const auto fixture = [](const QString &name) {
            return *platform::readRegularFile(QStringLiteral(TALVANE_TEST_DATA "/") + name);
        };
        put(store.contactsFolder() + QStringLiteral("export.vcf"),
            fixture(QStringLiteral("vcard/windows-1252-21.vcf")));
        put(store.calendarFolder() + QStringLiteral("export.ics"),
            fixture(QStringLiteral("icalendar/windows-1252.ics")));
        const int contacts = store.readContacts(m_tables.pcContacts);
        QCOMPARE(names(m_tables.pcContacts, contacts),
                 (QStringList{QStringLiteral("Chloé Lefèvre"), QStringLiteral("Jürgen Groß")}));
        QCOMPARE(QByteArray(m_tables.pcContacts[0].company), QByteArray("Café Œuvre"));
        const int appointments = store.readAppointments(m_tables.pcAppointments);
        QCOMPARE(titles(m_tables.pcAppointments, appointments),
                 QStringList{QStringLiteral("Réunion – Café Müller")});
    }

    // A SIM entry's name and number as they stand; the number is written even when it is empty.
    void aContactFromTheSim_data()
    {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("read");
        QTest::newRow("a number") << QByteArray("+86 138-0013")
                                  << QByteArray("TEL;TYPE=CELL:+86 138-0013\r\n") << QByteArray("+861380013");
        QTest::newRow("no number") << QByteArray() << QByteArray("TEL;TYPE=CELL:\r\n") << QByteArray();
    }

    void aContactFromTheSim()
    {
        QFETCH(QByteArray, number);
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, read);
        SimBookEntry sim = zeroRecord<SimBookEntry>();
        setSlotText(sim.name, "Li Wei");
        setSlotText(sim.number, number);
        const PimStore store;
        store.addContact(sim);
        QCOMPARE(store.readContacts(m_tables.pcContacts), 1);
        QCOMPARE(QByteArray(m_tables.pcContacts[0].name), QByteArray("Li Wei"));
        QCOMPARE(QByteArray(m_tables.pcContacts[0].mobile), read);
        const QStringList files = QDir(store.contactsFolder()).entryList(QDir::Files);
        const QByteArray written = *platform::readRegularFile(store.contactsFolder() + files.front());
        QVERIFY2(written.contains("\r\n" + line), written.constData());
        QCOMPARE(written.count("TEL"), 1);
    }

    // A weekly series without end goes to the store as a series that ends on 2099-12-31, and comes
    // back as one without end.
    void anAppointmentFromTheHandset()
    {
        CalendarEntry e = zeroRecord<CalendarEntry>();
        setSlotText(e.title, "Yoga");
        e.startYear = 2006;
        e.startMonth = 1;
        e.startDay = 9;
        e.endYear = 2099;
        e.endMonth = 12;
        e.endDay = 31;
        e.hour = 18;
        e.minute = 15;
        e.repeat = 2;
        e.importance = 0xFF;
        e.reminderOn = 1;
        const PimStore store;
        store.addAppointment(e);
        const QStringList files =
            QDir(store.calendarFolder()).entryList({QStringLiteral("*.ics")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        const QByteArray written = *platform::readRegularFile(store.calendarFolder() + files.front());
        QVERIFY(written.contains("RRULE:FREQ=WEEKLY;UNTIL=20991231T180000\r\n"));
        QVERIFY(!written.contains("PRIORITY"));
        QVERIFY(written.contains("UID:" + files.front().chopped(4).toUtf8() + "\r\n"));
        QCOMPARE(store.readAppointments(m_tables.pcAppointments), 1);
        QCOMPARE(
            calendarDump(m_tables.pcAppointments[0]),
            QStringLiteral("Title: Yoga\nContent:\nStart: 2006-01-09 18:00\nEnd: 2099-12-31 (no end date)\n"
                           "Repeat: weekly\nImportance: normal\nReminder: on\n"));
    }

    void aFailedAddIsReportedAndSavesNothing()
    {
        CalendarEntry e = zeroRecord<CalendarEntry>();
        setSlotText(e.title, "No date");
        const PimStore store;
        platform::RecordingPrompt prompt;
        store.addAppointment(e);
        QCOMPARE(prompt.messages.size(), size_t(1));
        QVERIFY(prompt.messages[0].text.contains(QStringLiteral("not a date")));
        QCOMPARE(prompt.messages[0].caption, QStringLiteral("CardSync"));
        QVERIFY(QDir(store.calendarFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());

        put(m_home->path() + QStringLiteral("/blocker"), "a file");
        setFolders(QStringLiteral("blocker/contacts"), QStringLiteral("blocker/calendar"));
        HandsetBookEntry c = zeroRecord<HandsetBookEntry>();
        PimStore().addContact(c);
        QCOMPARE(prompt.messages.size(), size_t(2));
        QVERIFY(prompt.messages[1].text.contains(QStringLiteral("cannot be created")));
    }

private:
    void setFolders(const QString &contacts, const QString &calendar)
    {
        put(m_home->path() + QStringLiteral("/config/Talvane/pim.ini"),
            "[Contacts]\nFolder=" + contacts.toUtf8() + "\n[Calendar]\nFolder=" + calendar.toUtf8() + "\n");
    }

    std::unique_ptr<QTemporaryDir> m_home;
    SyncTables m_tables;
};

QTEST_APPLESS_MAIN(TestPimStore)
#include "tst_pimstore.moc"
