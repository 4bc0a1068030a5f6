// PhoneLink2.so, loaded through the binder as MsgDesk and CardSync load it, against the handset
// emulator on a pseudo-terminal: every function of the C interface, the limits of the tables,
// calls from successive threads, and each fault of the line.

#include "emulator/handsetemulator.h"
#include "phonelink/booktext.h"
#include "phonelink/phonelinkbinder.h"
#include "phonelink/slottext.h"
#include "platform/clock.h"
#include "platform/textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

using namespace talvane;
using emulator::HandsetEmulator;
using emulator::HandsetState;

namespace {

constexpr int kPort = 4;

std::vector<int> g_progress;
std::thread::id g_progressThread;
int onProgress(int percent)
{
    g_progress.push_back(percent);
    g_progressThread = std::this_thread::get_id();
    return percent;
}

emulator::StoredMessage plainMessage(int status, const QString &number, const QString &text)
{
    emulator::StoredMessage m;
    m.status = status;
    m.plain = emulator::StoredMessage::Plain{number, text, QStringLiteral("2004-12-15T13:45:30+01:00")};
    return m;
}

QString text8(const char *field, size_t size)
{
    return QString::fromUtf8(field, qsizetype(strnlen(field, size)));
}

HandsetBookEntry pcContact(const char *name, const char *mobile)
{
    HandsetBookEntry e;
    std::memset(&e, 0, sizeof e);
    platform::copyToField(e.name, sizeof e.name, name);
    platform::copyToField(e.mobile, sizeof e.mobile, mobile);
    return e;
}

CalendarEntry pcEntry(const char *title, int day)
{
    CalendarEntry e;
    std::memset(&e, 0, sizeof e);
    platform::copyToField(e.title, sizeof e.title, title);
    e.startYear = e.endYear = 2005;
    e.startMonth = e.endMonth = 3;
    e.startDay = e.endDay = day;
    e.hour = 9;
    e.minute = 30;
    e.importance = 2;
    e.repeat = 3;
    e.reminderOn = 1;
    return e;
}

} // namespace

class TestLibrary : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.path().toLocal8Bit());
        qputenv("TALVANE_LINK_TIMEOUT_MS", "400");
        const auto loaded = m_lib.load(QStringLiteral(TALVANE_STAGE_DIR));
        QVERIFY2(loaded, qPrintable(loaded.error()));
    }

    void cleanup()
    {
        m_lib.closeSim();
        m_lib.setProgressFunc(nullptr);
        m_handset.reset();
    }

    void bindsEveryName()
    {
        const void *all[] = {(void *)m_lib.openSim,
                             (void *)m_lib.closeSim,
                             (void *)m_lib.initSms,
                             (void *)m_lib.getSms,
                             (void *)m_lib.getHandSetSms,
                             (void *)m_lib.getSenderSms,
                             (void *)m_lib.getReceiverSms,
                             (void *)m_lib.sendSms,
                             (void *)m_lib.putSms,
                             (void *)m_lib.deleteSms,
                             (void *)m_lib.initPb,
                             (void *)m_lib.getPb,
                             (void *)m_lib.putPb,
                             (void *)m_lib.deletePb,
                             (void *)m_lib.putPbMost,
                             (void *)m_lib.getPbOrvik,
                             (void *)m_lib.getCalOrvik,
                             (void *)m_lib.putPbOrvik,
                             (void *)m_lib.putCalOrvik,
                             (void *)m_lib.deletePbOrvik,
                             (void *)m_lib.deleteCalOrvik,
                             (void *)m_lib.putPbMostOrvik,
                             (void *)m_lib.putCalMostOrvik,
                             (void *)m_lib.deletePbMostOrvik,
                             (void *)m_lib.deleteCalMostOrvik,
                             (void *)m_lib.getGsmStatus,
                             (void *)m_lib.getModuleNameOrvik,
                             (void *)m_lib.setProgressFunc,
                             (void *)m_lib.readHandSetSms,
                             (void *)m_lib.putHandSetSms,
                             (void *)m_lib.deleteHandSetSms,
                             (void *)m_lib.getPhoneKind,
                             (void *)m_lib.getPhoneBookCapacity};
        for (const void *fn : all)
            QVERIFY(fn);
        // A library that lacks the names still loads, with every pointer left empty.
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QStringLiteral(TALVANE_STAGE_DIR "/libtalvane_platform.so"),
                            dir.filePath("PhoneLink2.so")));
        phonelink::PhoneLinkBinder other;
        QVERIFY(other.load(dir.path()));
        QVERIFY(!other.openSim && !other.getPbOrvik && !other.setProgressFunc);
    }

    void readsMessages()
    {
        HandsetState s = HandsetState::empty();
        // A published deliver, stored as its PDU, beside messages the emulator encodes itself.
        emulator::StoredMessage published;
        published.status = 1;
        published.pdu =
            QByteArray::fromHex("07917283010010F5040BC87238880900F10000993092516195800AE8329BFD4697D9EC37");
        s.simMessages = {plainMessage(1, "+491711234567", "Hello there"),
                         plainMessage(3, "Talvane", QString::fromUtf8("\xE4\xBD\xA0\xE5\xA5\xBD")),
                         plainMessage(7, "+4930123456", "Sent from the SIM"), published};
        s.handsetMessages = {plainMessage(1, "+491700000001", "one"), plainMessage(7, "+491700000002", "two"),
                             plainMessage(3, "+491700000003", "three"),
                             plainMessage(5, "+491700000004", "four")};
        QVERIFY(startHandset(s));
        QCOMPARE(m_lib.openSim(kPort, 115200), 1);
        QCOMPARE(m_lib.initSms(), 1);

        std::vector<PhoneRecord> sim(1000);
        QCOMPARE(m_lib.getReceiverSms(sim.data()), 3);
        QCOMPARE(text8(sim[2].number, 17), QStringLiteral("27838890001"));
        QCOMPARE(text8(sim[2].serviceCentre, 16), QStringLiteral("+27381000015"));
        QCOMPARE(text8(sim[2].time, 16), QStringLiteral("99032915165908"));
        QCOMPARE(QString::fromUtf8(phonelink::recordText(sim[2])), QStringLiteral("hellohello"));
        QCOMPARE(text8(sim[0].number, 17), QStringLiteral("+491711234567"));
        QCOMPARE(QString::fromUtf8(phonelink::recordText(sim[0])), QStringLiteral("Hello there"));
        QCOMPARE(text8(sim[0].time, 16), QStringLiteral("04121513453004"));
        QCOMPARE(text8(sim[1].number, 17), QStringLiteral("Talvane"));
        QCOMPARE(QString::fromUtf8(phonelink::recordText(sim[1])),
                 QString::fromUtf8("\xE4\xBD\xA0\xE5\xA5\xBD"));
        // It came as UCS-2 and fits the slot as UTF-8, so the slot holds it as UTF-8 (coding 0).
        QCOMPARE(int(sim[1].coding), int(phonelink::SlotUtf8));
        QCOMPARE(QByteArray(sim[1].text), QByteArray("\xE4\xBD\xA0\xE5\xA5\xBD"));
        QCOMPARE(int(sim[1].index), 2);

        std::vector<HandsetRecord> handset(1000);
        QCOMPARE(m_lib.getHandSetSms(handset.data()), 4);
        QList<int> statuses;
        for (int i = 0; i < 4; ++i)
            statuses << handset[size_t(i)].status;
        QCOMPARE(statuses, (QList<int>{1, 7, 3, 5}));
        // MsgDesk reads the handset memory again for its second folder: the line carries it once.
        const qint64 before = m_handset->bytesSent();
        std::vector<HandsetRecord> again(1000);
        QCOMPARE(m_lib.getHandSetSms(again.data()), 4);
        QCOMPARE(m_handset->bytesSent(), before);
        QCOMPARE(std::memcmp(again.data(), handset.data(), 4 * sizeof(HandsetRecord)), 0);

        std::vector<PhoneRecord> sent(1000);
        QCOMPARE(m_lib.getSenderSms(sent.data()), 1);
        QCOMPARE(QString::fromUtf8(phonelink::recordText(sent[0])), QStringLiteral("Sent from the SIM"));

        PhoneRecord one;
        std::memset(&one, 0, sizeof one);
        QCOMPARE(m_lib.getSms(1, &one), 1);
        QCOMPARE(QString::fromUtf8(phonelink::recordText(one)), QStringLiteral("Hello there"));
        QCOMPARE(m_lib.getSms(30, &one), 0);
    }

    void readsStayWithinTheirTables()
    {
        HandsetState s = HandsetState::empty();
        s.simMessageCapacity = 1100;
        for (int i = 0; i < 1003; ++i)
            s.simMessages.push_back(plainMessage(1, "+4917" + QString::number(i), "m" + QString::number(i)));
        s.contactCapacity = 400;
        for (int i = 0; i < 305; ++i) {
            emulator::Contact c;
            c.name = "Name " + QString::number(i);
            s.contacts.push_back(c);
        }
        s.simBookCapacity = 300;
        for (int i = 0; i < 260; ++i)
            s.simBook.push_back({0, "+49" + QString::number(i), "N" + QString::number(i)});
        QVERIFY(startHandset(s));
        QCOMPARE(m_lib.openSim(kPort, 115200), 1);
        QCOMPARE(m_lib.initSms(), 1);

        std::vector<PhoneRecord> sim(1001);
        std::memset(&sim[1000], 0xA5, sizeof(PhoneRecord));
        QCOMPARE(m_lib.getReceiverSms(sim.data()), 1000);
        QCOMPARE(uchar(reinterpret_cast<const char *>(&sim[1000])[0]), uchar(0xA5));

        std::vector<HandsetBookEntry> contacts(301);
        std::memset(&contacts[300], 0xA5, sizeof(HandsetBookEntry));
        QCOMPARE(m_lib.getPbOrvik(contacts.data()), 300);
        QCOMPARE(uchar(reinterpret_cast<const char *>(&contacts[300])[100]), uchar(0xA5));

        QCOMPARE(m_lib.initPb(), 300);
        std::vector<SimBookEntry> book(256);
        std::memset(&book[255], 0xA5, sizeof(SimBookEntry));
        QCOMPARE(m_lib.getPb(book.data()), 255);
        QCOMPARE(uchar(reinterpret_cast<const char *>(&book[255])[10]), uchar(0xA5));
    }

    void sendsMessages()
    {
        QVERIFY(startHandset(HandsetState::empty()));
        QCOMPARE(m_lib.openSim(kPort, 115200), 1);
        QCOMPARE(m_lib.initSms(), 1);
        struct Case
        {
            QByteArray text;
            bool ucs2;
            QString coding;
        };
        const QList<Case> cases = {{"Hello {world}", false, "gsm7"},
                                   {QString(70, QChar(0x4E2D)).toUtf8(), true, "ucs2"},
                                   {QString::fromUtf8("\xC3\xA9").repeated(160).toUtf8(), false, "gsm7"},
                                   {"Plain text sent as UCS-2", true, "ucs2"}};
        for (const Case &c : cases) {
            PhoneRecord r;
            std::memset(&r, 0, sizeof r);
            platform::copyToField(r.number, sizeof r.number, "+491711234567");
            QVERIFY(phonelink::setRecordText(r, c.text, c.ucs2));
            QVERIFY(m_lib.sendSms(r) >= 0);
        }
        const auto log = m_handset->state().sentLog;
        QCOMPARE(int(log.size()), cases.size());
        for (int i = 0; i < cases.size(); ++i) {
            QCOMPARE(log[size_t(i)].number, QStringLiteral("+491711234567"));
            QCOMPARE(log[size_t(i)].text, QString::fromUtf8(cases[i].text));
            QCOMPARE(log[size_t(i)].coding, cases[i].coding);
        }
        // A text beyond one message goes out in parts.
        PhoneRecord longOne;
        std::memset(&longOne, 0, sizeof longOne);
        platform::copyToField(longOne.number, sizeof longOne.number, "0171 2345");
        std::memset(longOne.text, '[', sizeof longOne.text);
        longOne.coding = phonelink::SlotUtf8;
        QVERIFY(m_lib.sendSms(longOne) >= 0);
        const auto after = m_handset->state().sentLog;
        QCOMPARE(int(after.size()), cases.size() + 3);
        QCOMPARE(after.back().number, QStringLiteral("01712345"));
        QCOMPARE(after[size_t(cases.size())].text + after[size_t(cases.size()) + 1].text + after.back().text,
                 QString(160, QLatin1Char('[')));

        emulator::LineFaults refuse;
        refuse.refuseSend = true;
        m_handset->setFaults(refuse);
        PhoneRecord r;
        std::memset(&r, 0, sizeof r);
        platform::copyToField(r.number, sizeof r.number, "+491711234567");
        phonelink::setRecordText(r, "refused", false);
        QCOMPARE(m_lib.sendSms(r), -1);
        QCOMPARE(int(m_handset->state().sentLog.size()), cases.size() + 3);

        // Stored on and deleted from the SIM.
        m_handset->setFaults({});
        const int at = m_lib.putSms(r);
        QVERIFY(at > 0);
        QCOMPARE(int(m_handset->state().simMessages.size()), 1);
        QCOMPARE(m_lib.deleteSms(at), 1);
        QCOMPARE(int(m_handset->state().simMessages.size()), 0);
        QCOMPARE(m_lib.deleteSms(at), 0);
    }

    void simPhoneBook()
    {
        HandsetState s = HandsetState::empty();
        s.simBook = {{3, "+4930123456", QString::fromUtf8("J\xC3\xBCrgen")}};
        QVERIFY(startHandset(s));
        QCOMPARE(m_lib.openSim(kPort, 115200), 1);
        QCOMPARE(m_lib.initPb(), 250);
        std::vector<SimBookEntry> book(255);
        QCOMPARE(m_lib.getPb(book.data()), 1);
        QCOMPARE(book[0].location, 3);
        QCOMPARE(text8(book[0].name, 16), QString::fromUtf8("J\xC3\xBCrgen"));
        QCOMPARE(text8(book[0].number, 20), QStringLiteral("+4930123456"));

        SimBookEntry add[2];
        std::memset(add, 0, sizeof add);
        platform::copyToField(add[0].number, 20, "0301111");
        platform::copyToField(add[0].name, 16, "Anna");
        platform::copyToField(add[1].number, 20, "+4930222");
        platform::copyToField(add[1].name, 16, "Bo");
        add[1].location = 3; // replaces the entry at location 3
        g_progress.clear();
        m_lib.setProgressFunc(onProgress);
        m_lib.putPbMost(add, 2);
        QCOMPARE(g_progress, (std::vector<int>{50, 100}));
        // Anna took a free location; Bo replaced Jürgen at location 3.
        QCOMPARE(simBookOnHandset(), (QStringList{"1 0301111 Anna", "3 +4930222 Bo"}));
        QCOMPARE(m_lib.deletePb(3), 1);
        QCOMPARE(simBookOnHandset(), (QStringList{"1 0301111 Anna"}));

        // A name longer than the SIM takes (it reports 14 characters) is cut to fit, not refused.
        SimBookEntry longName;
        std::memset(&longName, 0, sizeof longName);
        platform::copyToField(longName.number, 20, "0302222");
        platform::copyToField(longName.name, 16, "ABCDEFGHIJKLMNO");
        QCOMPARE(m_lib.putPb(longName), 1);
        QCOMPARE(simBookOnHandset(), (QStringList{"1 0301111 Anna", "2 0302222 ABCDEFGHIJKLMN"}));
    }

    void handsetPhoneBook()
    {
        QVERIFY(startHandset(HandsetState::empty()));
        QCOMPARE(m_lib.openSim(kPort, 115200), 1);
        HandsetBookEntry entries[3] = {pcContact("Anna Berg", "+49 (171) 123-4567"),
                                       pcContact("\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E", "0912345678"),
                                       pcContact("Carl", "")};
        platform::copyToField(entries[0].email, 255, "anna@example.org");
        platform::copyToField(entries[0].company, 255, "ACME");
        entries[0].birthdayYear = 1980;
        entries[0].birthdayMonth = 4;
        entries[0].birthdayDay = 2;
        g_progress.clear();
        g_progressThread = {};
        m_lib.setProgressFunc(onProgress);
        m_lib.putPbMostOrvik(entries, 3);
        QCOMPARE(g_progress, (std::vector<int>{33, 66, 100}));
        QCOMPARE(g_progressThread, std::this_thread::get_id());

        std::vector<HandsetBookEntry> table(300);
        QCOMPARE(m_lib.getPbOrvik(table.data()), 3);
        QCOMPARE(platform::fromUtf16Le(table[0].name, 255), QStringLiteral("Anna Berg"));
        QCOMPARE(platform::fromUtf16Le(table[0].company, 255), QStringLiteral("ACME"));
        QCOMPARE(text8(table[0].mobile, 255), QStringLiteral("+49 (171) 123-4567"));
        QCOMPARE(text8(table[0].email, 255), QStringLiteral("anna@example.org"));
        QCOMPARE(table[0].birthdayYear * 10000 + table[0].birthdayMonth * 100 + table[0].birthdayDay,
                 19800402);
        QCOMPARE(platform::fromUtf16Le(table[1].name, 255),
                 QString::fromUtf8("\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E"));

        // Replace, as CardSync does it: the entry read from the handset is turned into 8-bit text
        // first (a record the PC sends carries 8-bit text everywhere), then deleted by index and put.
        HandsetBookEntry changed = table[1];
        phonelink::handsetEntryToPcText(changed);
        QCOMPARE(text8(changed.name, 255), QString::fromUtf8("\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E"));
        platform::copyToField(changed.mobile, 255, "0999");
        const int oldIndex = changed.index;
        m_lib.deletePbOrvik(oldIndex);
        QCOMPARE(int(m_handset->state().contacts.size()), 2);
        m_lib.putPbOrvik(changed);
        std::vector<HandsetBookEntry> after(300);
        QCOMPARE(m_lib.getPbOrvik(after.data()), 3);
        QStringList names;
        for (int i = 0; i < 3; ++i)
            names << platform::fromUtf16Le(after[size_t(i)].name, 255) + '|' +
                         text8(after[size_t(i)].mobile, 255);
        names.sort();
        QCOMPARE(names, (QStringList{"Anna Berg|+49 (171) 123-4567", "Carl|",
                                     QString::fromUtf8("\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E|0999")}));

        // 8-bit text is taken as it stands, never guessed to be UTF-16LE: "-N'Y" are also the
        // bytes of two Chinese characters in UTF-16LE, and a byte left behind the terminator of a
        // one-letter name would make it two letters.
        HandsetBookEntry ambiguous = pcContact("-N'Y", "0100");
        HandsetBookEntry oneLetter = pcContact("A", "0200");
        oneLetter.name[2] = 'x';
        m_lib.putPbOrvik(ambiguous);
        m_lib.putPbOrvik(oneLetter);
        QCOMPARE(m_lib.getPbOrvik(after.data()), 5);
        QCOMPARE(platform::fromUtf16Le(after[3].name, 255), QStringLiteral("-N'Y"));
        QCOMPARE(platform::fromUtf16Le(after[4].name, 255), QStringLiteral("A"));
        m_lib.deletePbOrvik(after[3].index);
        m_lib.deletePbOrvik(after[4].index);

        const int missing[] = {after[0].index, 250};
        QCOMPARE(m_lib.deletePbMostOrvik(missing, 2), -1);
        const int both[] = {after[0].index, after[1].index};
        g_progress.clear();
        QCOMPARE(m_lib.deletePbMostOrvik(both, 2), 2);
        QCOMPARE(g_progress.back(), 100);
        QCOMPARE(int(m_handset->state().contacts.size()), 1);
        QCOMPARE(m_lib.deletePbMostOrvik(nullptr, 0), 0);
    }

    // A standard phone: the phone memory's messages and book through the standard commands, the
    // same records and statuses, no calendar; the kind is known once a vendor command was tried.
    void standardPhone()
    {
        HandsetState s = HandsetState::empty();
        s.handsetMessages = {plainMessage(3, "+15550101", "phone in"),
                             plainMessage(7, "+15550102", "phone out")};
        s.simMessages = {plainMessage(1, "+4930123456", "sim in")};
        emulator::Contact anna;
        anna.name = QStringLiteral("Anna Berg");
        anna.mobile = QStringLiteral("+4930123456");
        s.contacts = {anna};
        s.contactCapacity = 40;
        s.calendar = {{1, QStringLiteral("Dentist"), QString(), 2005, 3, 7, 2005, 3, 7, 9, 30, 1, 0, 1}};
        emulator::EmulatorOptions options;
        options.standard = true;
        QVERIFY(startHandset(s, options));
        QCOMPARE(m_lib.openSim(kPort, 115200), 1);
        QCOMPARE(m_lib.getPhoneKind(), kPhoneKindUnknown);
        QCOMPARE(m_lib.initSms(), 1);

        std::vector<HandsetRecord> messages(1000);
        QCOMPARE(m_lib.getHandSetSms(messages.data()), 2);
        QCOMPARE(m_lib.getPhoneKind(), kPhoneKindStandard);
        QCOMPARE(int(messages[0].status), 3);
        QCOMPARE(text8(messages[0].record.text, 160), QStringLiteral("phone in"));
        QCOMPARE(int(messages[1].status), 7);
        std::vector<PhoneRecord> sim(1000);
        QCOMPARE(m_lib.getReceiverSms(sim.data()), 1);
        QCOMPARE(text8(sim[0].text, 160), QStringLiteral("sim in"));

        HandsetRecord stored;
        std::memset(&stored, 0, sizeof stored);
        platform::copyToField(stored.record.number, sizeof stored.record.number, "+15550103");
        platform::copyToField(stored.record.text, sizeof stored.record.text, "kept");
        stored.status = 5;
        const int at = m_lib.putHandSetSms(stored);
        QCOMPARE(at, 3);
        HandsetRecord back;
        QCOMPARE(m_lib.readHandSetSms(at, &back), 1);
        QCOMPARE(int(back.status), 5);
        QCOMPARE(text8(back.record.number, 17), QStringLiteral("+15550103"));
        QCOMPARE(text8(back.record.text, 160), QStringLiteral("kept"));
        QCOMPARE(m_lib.deleteHandSetSms(1), 1);
        QCOMPARE(int(m_handset->state().handsetMessages.size()), 2);
        QCOMPARE(int(m_handset->state().simMessages.size()), 1);

        std::vector<HandsetBookEntry> book(300);
        QCOMPARE(m_lib.getPhoneBookCapacity(), 0);
        QCOMPARE(m_lib.getPbOrvik(book.data()), 1);
        QCOMPARE(m_lib.getPhoneBookCapacity(), 40);
        QCOMPARE(platform::fromUtf16Le(book[0].name, 255), QStringLiteral("Anna Berg"));
        QCOMPARE(text8(book[0].mobile, 255), QStringLiteral("+4930123456"));
        HandsetBookEntry entries[2] = {pcContact("\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E", ""),
                                       pcContact("Carl", "")};
        platform::copyToField(entries[0].business, 255, "+886 2 1234");
        platform::copyToField(entries[0].email, 255, "wang@example.org");
        m_lib.putPbMostOrvik(entries, 2); // Carl has no number: not written
        const auto contacts = m_handset->state().contacts;
        QCOMPARE(int(contacts.size()), 2);
        QCOMPARE(contacts[1].name, QString::fromUtf8("\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E"));
        QCOMPARE(contacts[1].mobile, QStringLiteral("+88621234"));
        QVERIFY(contacts[1].email.isEmpty());
        const int both[] = {1, contacts[1].index};
        QCOMPARE(m_lib.deletePbMostOrvik(both, 2), 2);
        QVERIFY(m_handset->state().contacts.empty());

        std::vector<CalendarEntry> calendar(300);
        QCOMPARE(m_lib.getCalOrvik(calendar.data()), 0);
        m_lib.putCalOrvik(pcEntry("Lunch", 9));
        QCOMPARE(int(m_handset->state().calendar.size()), 1);

        // A handset of the family is one as soon as it answers a vendor command.
        m_lib.closeSim();
        QVERIFY(startHandset(HandsetState::empty()));
        QCOMPARE(m_lib.openSim(kPort, 115200), 1);
        QCOMPARE(m_lib.getPbOrvik(book.data()), 0);
        QCOMPARE(m_lib.getPhoneKind(), kPhoneKindFamily);
        QCOMPARE(m_lib.getPhoneBookCapacity(), 0);
        m_lib.closeSim();
        QCOMPARE(m_lib.getPhoneKind(), kPhoneKindUnknown);
    }

    void calendar()
    {
        QVERIFY(startHandset(HandsetState::empty()));
        QCOMPARE(m_lib.openSim(kPort, 115200), 1);
        CalendarEntry entries[2] = {pcEntry("Dentist", 7), pcEntry("Standup", 8)};
        entries[1].endYear = 2099;
        entries[1].endMonth = 12;
        entries[1].endDay = 31;
        g_progress.clear();
        m_lib.setProgressFunc(onProgress);
        m_lib.putCalMostOrvik(entries, 2);
        QCOMPARE(g_progress, (std::vector<int>{50, 100}));
        m_lib.putCalOrvik(pcEntry("Lunch", 9));
        std::vector<CalendarEntry> table(300);
        QCOMPARE(m_lib.getCalOrvik(table.data()), 3);
        QCOMPARE(text8(table[0].title, 255), QStringLiteral("Dentist"));
        QCOMPARE(int(table[0].hour) * 100 + table[0].minute, 930);
        QCOMPARE(int(table[0].importance), 2);
        QCOMPARE(int(table[0].repeat), 3);
        QCOMPARE(int(table[0].reminderOn), 1);
        QCOMPARE(table[1].endYear, 2099);
        QCOMPARE(text8(table[2].title, 255), QStringLiteral("Lunch"));
        m_lib.deleteCalOrvik(table[2].index);
        const int rest[] = {table[0].index, table[1].index};
        m_lib.deleteCalMostOrvik(rest, 2);
        QCOMPARE(m_lib.getCalOrvik(table.data()), 0);
    }

    // Each bulk read reports how far it has come: only rising values within 0..100, on the
    // calling thread, ending at 100 however many entries there are. A long answer arrives in
    // several pieces, so the caller sees values on the way.
    void readsReportProgress_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<int>("entries");
        const QStringList reads = {QStringLiteral("handset contacts"), QStringLiteral("calendar"),
                                   QStringLiteral("SIM book"),         QStringLiteral("received messages"),
                                   QStringLiteral("sent messages"),    QStringLiteral("handset messages")};
        for (const QString &read : reads)
            for (int entries : {0, 3, 90})
                QTest::addRow("%s, %d", qPrintable(read), entries) << read << entries;
    }
    void readsReportProgress()
    {
        QFETCH(QString, read);
        QFETCH(int, entries);
        HandsetState s = HandsetState::empty();
        s.simMessageCapacity = 100;
        const QString filler = QStringLiteral("a line long enough to spread the answer over many reads");
        for (int i = 0; i < entries; ++i) {
            const QString n = QString::number(i + 1);
            emulator::Contact c;
            c.index = i + 1;
            c.name = QStringLiteral("Contact ") + n;
            c.mobile = QStringLiteral("+4917100") + n;
            c.address = filler;
            s.contacts.push_back(c);
            emulator::CalendarItem e;
            e.index = i + 1;
            e.title = QStringLiteral("Meeting ") + n;
            e.content = filler;
            e.startYear = e.endYear = 2005;
            e.startMonth = e.endMonth = 3;
            e.startDay = e.endDay = 1 + i % 28;
            s.calendar.push_back(e);
            // Names of the 14 characters the SIM takes, sent as UCS-2 hex, make the answer long.
            s.simBook.push_back({i + 1, QStringLiteral("+4930") + n,
                                 QStringLiteral("Name %1").arg(i, 9, 10, QLatin1Char('0'))});
            emulator::StoredMessage m = plainMessage(read == QLatin1String("sent messages") ? 7 : 1,
                                                     QStringLiteral("+4917200") + n, filler);
            m.index = i + 1;
            s.simMessages.push_back(m);
            s.handsetMessages.push_back(m);
        }
        QVERIFY(startHandset(s));
        QCOMPARE(m_lib.openSim(kPort, 115200), 1);
        QCOMPARE(m_lib.initSms(), 1);
        QCOMPARE(m_lib.initPb(), 250);
        g_progress.clear();
        g_progressThread = {};
        m_lib.setProgressFunc(onProgress);
        std::vector<PhoneRecord> messages(1000);
        std::vector<HandsetRecord> handsetMessages(1000);
        std::vector<HandsetBookEntry> contacts(300);
        std::vector<CalendarEntry> calendar(300);
        std::vector<SimBookEntry> book(255);
        int count = -2;
        if (read == QLatin1String("handset contacts"))
            count = m_lib.getPbOrvik(contacts.data());
        else if (read == QLatin1String("calendar"))
            count = m_lib.getCalOrvik(calendar.data());
        else if (read == QLatin1String("SIM book"))
            count = m_lib.getPb(book.data());
        else if (read == QLatin1String("received messages"))
            count = m_lib.getReceiverSms(messages.data());
        else if (read == QLatin1String("sent messages"))
            count = m_lib.getSenderSms(messages.data());
        else
            count = m_lib.getHandSetSms(handsetMessages.data());
        QCOMPARE(count, entries);
        QVERIFY2(!g_progress.empty(), "no progress reported");
        QCOMPARE(g_progress.back(), 100);
        QVERIFY(g_progress.front() >= 0);
        QVERIFY2(std::adjacent_find(g_progress.begin(), g_progress.end(), std::greater_equal<int>()) ==
                     g_progress.end(),
                 "the values must only rise");
        QCOMPARE(g_progressThread, std::this_thread::get_id());
        if (entries >= 90)
            QVERIFY2(g_progress.size() > 1 && g_progress.front() < 100, "no progress before the end");
    }

    void statusAndModel()
    {
        EmulatorOptionsHolder o;
        o.options.model = QStringLiteral("Sorrel");
        QVERIFY(startHandset(HandsetState::empty(), o.options));
        char scratch[640];
        std::memset(scratch, 0x5A, sizeof scratch);
        QCOMPARE(m_lib.getGsmStatus(scratch), -1);
        QCOMPARE(uchar(scratch[0]), uchar(0x5A)); // nothing written without a link
        QCOMPARE(m_lib.openSim(kPort, 115200), 1);
        QCOMPARE(m_lib.getGsmStatus(scratch), 0);
        // The activity status and the signal, as docs/handset-protocol.md gives them, zero-terminated.
        QCOMPARE(QByteArray(scratch), QByteArray("CPAS: 0 CSQ: 21,99"));
        char name[20];
        std::memset(name, 0, sizeof name);
        QCOMPARE(m_lib.getModuleNameOrvik(name), 6);
        QCOMPARE(QString::fromUtf8(name), QStringLiteral("Sorrel"));
    }

    // With TALVANE_LINE_TRACE set, the library appends every exchange to that file.
    void tracesTheLine()
    {
        QVERIFY(startHandset(HandsetState::empty()));
        const QString path = m_home.filePath(QStringLiteral("line.log"));
        qputenv("TALVANE_LINE_TRACE", QFile::encodeName(path));
        QCOMPARE(m_lib.openSim(kPort, 115200), 1);
        qunsetenv("TALVANE_LINE_TRACE");
        PhoneRecord none;
        QCOMPARE(m_lib.getSms(30, &none), 0);
        m_lib.closeSim();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringList lines;
        for (const QString &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines << l.mid(24); // after the time stamp
        QCOMPARE(
            lines.join(QLatin1Char('\n')),
            (QStringList{"PhoneLink2 ! COM4 at 115200 bit/s: open", "PhoneLink2 > AT", "PhoneLink2 < AT",
                         "PhoneLink2 < OK", "PhoneLink2 > ATE0", "PhoneLink2 < ATE0", "PhoneLink2 < OK",
                         "PhoneLink2 > AT+CMEE=1", "PhoneLink2 < OK", "PhoneLink2 > AT+CPMS=\"SM\"",
                         "PhoneLink2 < +CPMS: 0,50,0,50,0,50", "PhoneLink2 < OK", "PhoneLink2 > AT+CMGR=30",
                         "PhoneLink2 < +CMS ERROR: 321 (invalid memory index)"})
                .join(QLatin1Char('\n')));
        // Without the variable, nothing is traced.
        QCOMPARE(m_lib.openSim(kPort, 115200), 1);
        QCOMPARE(m_lib.getSms(30, &none), 0);
        QCOMPARE(QFileInfo(path).size(), f.size());
    }

    // CardSync calls from its main thread and from one worker after another.
    void acceptsSuccessiveThreads()
    {
        HandsetState s = HandsetState::empty();
        for (int i = 0; i < 5; ++i) {
            emulator::Contact c;
            c.name = "C" + QString::number(i);
            s.contacts.push_back(c);
        }
        QVERIFY(startHandset(s));
        QCOMPARE(m_lib.openSim(kPort, 115200), 1);
        for (int round = 0; round < 3; ++round) {
            std::atomic<int> count{-2};
            std::vector<HandsetBookEntry> table(300);
            std::thread worker([&] { count = m_lib.getPbOrvik(table.data()); });
            worker.join();
            QCOMPARE(count.load(), 5);
        }
        char name[20] = {};
        QVERIFY(m_lib.getModuleNameOrvik(name) > 0);
    }

    void failsWithoutAHandset_data()
    {
        QTest::addColumn<int>("port");
        QTest::newRow("no port") << -1;
        QTest::newRow("port 0") << 0;
        QTest::newRow("nothing behind the port") << 9;
    }
    void failsWithoutAHandset()
    {
        QFETCH(int, port);
        QCOMPARE(m_lib.openSim(port, 115200), 0);
        std::vector<PhoneRecord> sim(1000);
        std::vector<HandsetRecord> hs(1000);
        std::vector<HandsetBookEntry> contacts(300);
        std::vector<CalendarEntry> cal(300);
        std::vector<SimBookEntry> book(255);
        char buffer[640];
        QCOMPARE(m_lib.initSms(), 0);
        QCOMPARE(m_lib.getReceiverSms(sim.data()), 0);
        QCOMPARE(m_lib.getHandSetSms(hs.data()), -1);
        QCOMPARE(m_lib.sendSms(sim[0]), -1);
        QCOMPARE(m_lib.initPb(), 0);
        QCOMPARE(m_lib.getPb(book.data()), 0);
        QVERIFY(m_lib.getPbOrvik(contacts.data()) < 0);
        QVERIFY(m_lib.getCalOrvik(cal.data()) < 0);
        QCOMPARE(m_lib.deletePbMostOrvik(nullptr, 0), -1);
        QCOMPARE(m_lib.getGsmStatus(buffer), -1);
    }

    // Each fault of the line ends in the failure result, within a bounded time, never a hang.
    void faults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("silent") << "silent";
        QTest::newRow("cut in the middle of a listing") << "cut";
        QTest::newRow("corrupted bytes") << "corrupt";
        QTest::newRow("slow beyond the timeout") << "slow";
        QTest::newRow("slow within the timeout") << "delay";
    }
    void faults()
    {
        QFETCH(QString, fault);
        HandsetState s = HandsetState::empty();
        for (int i = 0; i < 40; ++i)
            s.simMessages.push_back(
                plainMessage(1, "+4917" + QString::number(i), QString(100, QLatin1Char('m'))));
        s.simMessageCapacity = 50;
        QVERIFY(startHandset(s));
        emulator::LineFaults f;
        const qint64 start = platform::steadyMs();
        if (fault == QLatin1String("silent")) {
            f.silent = true;
            m_handset->setFaults(f);
            QCOMPARE(m_lib.openSim(kPort, 115200), 0);
        } else {
            QCOMPARE(m_lib.openSim(kPort, 115200), 1);
            QCOMPARE(m_lib.initSms(), 1);
            if (fault == QLatin1String("cut"))
                f.cutAfter = m_handset->bytesSent() + 3000;
            else if (fault == QLatin1String("corrupt"))
                f.corruptRate = 0.05;
            else
                f.delayMs = fault == QLatin1String("slow") ? 900 : 150;
            m_handset->setFaults(f);
            std::vector<PhoneRecord> sim(1000);
            const int n = m_lib.getReceiverSms(sim.data());
            if (fault == QLatin1String("delay")) {
                QCOMPARE(n, 40);
            } else if (fault != QLatin1String("cut")) {
                // Damaged entries are skipped, never the whole listing for their sake; with one
                // byte in twenty damaged, some are.
                if (fault == QLatin1String("corrupt"))
                    QVERIFY(n < 40);
                else
                    QCOMPARE(n, 0);
                // Once the line is sound again the link finds its step and reads everything.
                m_handset->setFaults({});
                std::vector<PhoneRecord> again(1000);
                QCOMPARE(m_lib.getReceiverSms(again.data()), 40);
            } else {
                QCOMPARE(n, 0);
                // A line that hung up stays down until the link is opened again.
                std::vector<HandsetRecord> hs(1000);
                QCOMPARE(m_lib.getHandSetSms(hs.data()), -1);
            }
        }
        QVERIFY2(platform::steadyMs() - start < 5000, "a fault must not hold the caller for long");
    }

private:
    struct EmulatorOptionsHolder
    {
        emulator::EmulatorOptions options;
    };

    // The emulator's SIM phone book as "location number name", in location order.
    QStringList simBookOnHandset() const
    {
        auto book = m_handset->state().simBook;
        std::sort(book.begin(), book.end(), [](const auto &a, const auto &b) { return a.index < b.index; });
        QStringList out;
        for (const auto &e : book)
            out << QStringLiteral("%1 %2 %3").arg(e.index).arg(e.number, e.name);
        return out;
    }

    bool startHandset(const HandsetState &state, emulator::EmulatorOptions options = {})
    {
        options.builtInExtensions = false;
        m_handset = std::make_unique<HandsetEmulator>(options);
        m_handset->setState(state);
        if (const auto started = m_handset->start(); !started) {
            qWarning() << started.error();
            return false;
        }
        return m_handset->linkComPort(kPort);
    }

    QTemporaryDir m_home;
    phonelink::PhoneLinkBinder m_lib;
    std::unique_ptr<HandsetEmulator> m_handset;
};

QTEST_APPLESS_MAIN(TestLibrary)
#include "tst_library.moc"
