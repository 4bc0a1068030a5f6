// MsgDesk's phone link against the handset emulator on a pseudo-terminal, through the staged
// PhoneLink2.so: start-up and its branches, the two handset folders, Refresh, sending, the phone
// books, and sending to several recipients with the copies kept in the PC folders.

#include "emulator/handsetemulator.h"
#include "msgdesk/core/handsetlink.h"
#include "msgdesk/core/msgtexts.h"
#include "msgdesk/core/sending.h"
#include "msgdesk/core/startup.h"
#include "msgdesk/tests/folderfile.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/userstore.h"
#include "skinkit/windowmessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace talvane;
using namespace talvane::msgdesk;
using emulator::HandsetState;

namespace {

constexpr int kPort = 5;
const QString kTime = QStringLiteral("2004-12-15T13:45:30+01:00");

emulator::StoredMessage message(int status, const QString &number, const QString &text)
{
    emulator::StoredMessage m;
    m.status = status;
    m.plain = emulator::StoredMessage::Plain{number, text, kTime};
    return m;
}

QStringList shown(const MessageStore &store, FolderId folder)
{
    QStringList rows;
    for (const MessageRecord &r : store.folder(folder))
        rows << QString::fromUtf8(r.phone + '|' + r.content);
    return rows;
}

QStringList texts(const std::vector<platform::MessageRequest> &messages)
{
    QStringList list;
    for (const auto &m : messages)
        list << m.caption + ": " + m.text;
    return list;
}

} // namespace

class TestHandsetLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath("config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_home.filePath("data").toLocal8Bit());
        qputenv("TALVANE_LINK_TIMEOUT_MS", "400");
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        platform::setProgramDir(m_dir->path());
        m_prompt = std::make_unique<platform::RecordingPrompt>();
        writePortIni("[Port]\r\nCom=" + QByteArray::number(kPort) + "\r\n");
    }

    void cleanup()
    {
        m_prompt.reset();
        m_link.reset();
        m_handset.reset();
        platform::setProgramDir(QString());
    }

    // A standard phone (no vendor commands) fills both handset folders the same way, from its
    // own memory's messages read through the standard commands.
    void startsAndReadsBothFolders_data() { phoneKinds(); }
    void startsAndReadsBothFolders()
    {
        QFETCH(bool, standard);
        HandsetState s = HandsetState::empty();
        s.simMessages = {message(1, "+4930123456", "sim one"), message(3, "+4930123457", "sim two"),
                         message(7, "+4930123458", "sim sent"), message(1, "+4930123459", "sim three")};
        s.handsetMessages = {message(1, "+15550101", "phone one"), message(7, "+15550102", "phone sent"),
                             message(3, "+15550103", "phone three"), message(5, "+15550104", "phone unsent")};
        QVERIFY(startHandset(s, standard));
        // Right before the link is opened the port is known, and the program may show it is at work.
        QList<int> portsWhenConnecting;
        StartUpOptions options{QStringLiteral(TALVANE_STAGE_DIR)};
        options.connecting = [&] {
            QVERIFY(!m_link->isOpen());
            portsWhenConnecting << m_link->port();
        };
        QCOMPARE(startUp(*m_link, m_texts, options), StartUpBranch::Ran);
        QCOMPARE(portsWhenConnecting, QList<int>{kPort});
        QVERIFY(m_link->isOpen());
        QVERIFY(m_prompt->messages.empty());
        QVERIFY(skinkit::toolkitMessages().panDown != 0 && skinkit::toolkitMessages().dropperPos != 0);

        MessageStore store(m_texts);
        QVERIFY(msgdesk_test::writeAll(m_dir->filePath("pcInbox.dat"),
                                       "[PCINBOX] \r\nContent = kept \r\n"
                                       "Phone = 1 \r\nTime = t \r\nIndex = 4 \r\n"));
        readAllFolders(*m_link, store);
        // The SIM's received messages come first, then the handset's with status 1 and 3.
        QCOMPARE(shown(store, FolderId::MInbox),
                 (QStringList{"+4930123456|sim one", "+4930123457|sim two", "+4930123459|sim three",
                              "+15550101|phone one", "+15550103|phone three"}));
        QCOMPARE(shown(store, FolderId::MOutbox),
                 (QStringList{"+4930123458|sim sent", "+15550102|phone sent"}));
        const MessageRecord &first = store.folder(FolderId::MInbox).front();
        QCOMPARE(first.time, QByteArray("04121513453004"));
        QCOMPARE(first.index, 1);
        QCOMPARE(shown(store, FolderId::PInbox), QStringList{"1|kept"});

        // The program's settings key exists in the per-user store.
        platform::UserStore registry;
        QVERIFY(registry.keyExists(QString::fromLatin1(kSettingsKey)));
    }

    void readsWholeMessages()
    {
        // 70 Chinese characters go as UCS-2; 160 characters with accents as the GSM alphabet; 160
        // plain ones fill the record's text field to its end, the storage index right after it.
        const QString chinese = QString(70, QChar(0x4E2D));
        const QString accents = QString(150, QLatin1Char('a')) + QString(10, QChar(0xE9));
        const QString plain = QString(150, QLatin1Char('b')) + QStringLiteral("0123456789");
        HandsetState s = HandsetState::empty();
        s.simMessages = {message(1, "+8613800138000", chinese), message(1, "+4930123456", accents),
                         message(1, "+441632960123", plain), message(1, "", "no number")};
        QVERIFY(startHandset(s));
        QCOMPARE(startUp(*m_link, m_texts, {QStringLiteral(TALVANE_STAGE_DIR)}), StartUpBranch::Ran);
        MessageStore store(m_texts);
        m_link->readHandsetFolders(store);
        QCOMPARE(
            shown(store, FolderId::MInbox),
            (QStringList{"+8613800138000|" + chinese, "+4930123456|" + accents, "+441632960123|" + plain}));
        QVERIFY(store.folder(FolderId::MInbox).back().index > 0);
    }

    // PhoneLink2 tells how far its reads have come; the whole reading rises from 0 to 100 with
    // the steps of the long listing in between.
    void readsWithProgress()
    {
        HandsetState s = HandsetState::empty();
        s.simMessages = {message(1, "+4930123456", "sim")};
        for (int i = 0; i < 200; ++i)
            s.handsetMessages.push_back(message(i % 3 ? 1 : 7, "+1555" + QString::number(i), "message"));
        QVERIFY(startHandset(s));
        QCOMPARE(startUp(*m_link, m_texts, {QStringLiteral(TALVANE_STAGE_DIR)}), StartUpBranch::Ran);
        MessageStore store(m_texts);
        QList<int> seen;
        QCOMPARE(readAllFolders(*m_link, store, [&](int percent) { seen << percent; }),
                 HandsetReading::Whole);
        QCOMPARE(store.count(FolderId::MInbox), 1 + 133);
        QCOMPARE(store.count(FolderId::MOutbox), 67);
        QCOMPARE(seen.front(), 0);
        QCOMPARE(seen.back(), 100);
        QVERIFY(std::is_sorted(seen.begin(), seen.end()) &&
                std::adjacent_find(seen.begin(), seen.end()) == seen.end());
        // Within the handset memory's listing, the second quarter.
        QVERIFY(std::any_of(seen.begin(), seen.end(), [](int p) { return p > 25 && p < 50; }));
    }

    // A read the line breaks off part-way is not an empty handset: the caller learns it failed.
    void aReadCutPartWayIsReported_data()
    {
        QTest::addColumn<int>("simMessages");
        QTest::addColumn<int>("handsetMessages");
        QTest::newRow("in the SIM card's listing") << 40 << 0;
        QTest::newRow("in the handset memory's listing") << 0 << 40;
    }
    void aReadCutPartWayIsReported()
    {
        QFETCH(int, simMessages);
        QFETCH(int, handsetMessages);
        HandsetState s = HandsetState::empty();
        for (int i = 0; i < simMessages; ++i)
            s.simMessages.push_back(message(1, "+4930" + QString::number(i), QString(100, QLatin1Char('s'))));
        for (int i = 0; i < handsetMessages; ++i)
            s.handsetMessages.push_back(
                message(1, "+1555" + QString::number(i), QString(100, QLatin1Char('h'))));
        QVERIFY(startHandset(s));
        QCOMPARE(startUp(*m_link, m_texts, {QStringLiteral(TALVANE_STAGE_DIR)}), StartUpBranch::Ran);
        emulator::LineFaults cut;
        cut.cutAfter = m_handset->bytesSent() + 2000;
        m_handset->setFaults(cut);
        MessageStore store(m_texts);
        QCOMPARE(readAllFolders(*m_link, store), HandsetReading::Failed);
        QVERIFY(store.count(FolderId::MInbox) < simMessages + handsetMessages);
    }

    void portFromSettings_data()
    {
        QTest::addColumn<QByteArray>("file"); // "<none>" for no file
        QTest::addColumn<int>("port");
        QTest::newRow("as the hub writes it") << QByteArray("[Port]\r\nCom=3\r\nmodule=1\r\n") << 3;
        QTest::newRow("other letter case") << QByteArray("[PORT]\r\nCOM=12\r\n") << 12;
        QTest::newRow("leading number") << QByteArray("[port]\r\ncom= 7x\r\n") << 7;
        QTest::newRow("not a number") << QByteArray("[port]\r\ncom=abc\r\n") << 0;
        QTest::newRow("no com key") << QByteArray("[port]\r\nmodule=1\r\n") << -1;
        QTest::newRow("empty com") << QByteArray("[port]\r\ncom=\r\n") << -1;
        QTest::newRow("no file") << QByteArray("<none>") << -1;
    }

    void portFromSettings()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, port);
        QFile::remove(m_dir->filePath("Port.ini"));
        if (file != "<none>")
            writePortIni(file);
        HandsetLink link(m_texts);
        link.readPort();
        QCOMPARE(link.port(), port);
    }

    void noComKeyEndsTheStart()
    {
        writePortIni("[Port]\r\nmodule=1\r\n");
        QVERIFY(startHandset(HandsetState::empty()));
        QCOMPARE(startUp(*m_link, m_texts, {QStringLiteral(TALVANE_STAGE_DIR)}), StartUpBranch::NoConnection);
        QCOMPARE(m_link->port(), -1);
        QCOMPARE(texts(m_prompt->messages), QStringList{"Msg Desk: Can not connect,Please Check Connection"});
        QCOMPARE(m_prompt->messages.front().buttons, platform::PromptButtons::Ok);
    }

    void withoutTheLibrary()
    {
        // Connect says so and goes on; the handset reads as empty and nothing is sent.
        HandsetLink link(m_texts);
        QVERIFY(!link.isBound());
        QVERIFY(link.connect());
        QVERIFY(link.reconnect());
        QCOMPARE(texts(m_prompt->messages), (QStringList{"Msg Desk: DLL Not Found :PhoneLink2.dll",
                                                         "Msg Desk: DLL Not Found :PhoneLink2.dll"}));
        MessageStore store(m_texts);
        link.readHandsetFolders(store);
        QCOMPARE(store.count(FolderId::MInbox) + store.count(FolderId::MOutbox), 0);
        QVERIFY(!link.sendOne("+4930123456", "hi", false));
        QVERIFY(link.readPhoneBooks().empty());
        link.close();
    }

    void aLibraryWithoutItsNames()
    {
        QTemporaryDir libs;
        QVERIFY(QFile::copy(QStringLiteral(TALVANE_STAGE_DIR "/libtalvane_platform.so"),
                            libs.filePath("PhoneLink2.so")));
        // The program runs: the handset reads as empty and nothing is sent.
        HandsetLink link(m_texts);
        QCOMPARE(startUp(link, m_texts, {libs.path()}), StartUpBranch::Ran);
        QVERIFY(link.isBound());
        QVERIFY(m_prompt->messages.empty());
        MessageStore store(m_texts);
        link.readHandsetFolders(store);
        QCOMPARE(store.count(FolderId::MInbox), 0);
        QVERIFY(!link.sendOne("+4930123456", "hi", false));
        QVERIFY(link.readPhoneBooks().empty());
    }

    void refresh()
    {
        HandsetState s = HandsetState::empty();
        s.simMessages = {message(1, "+4930123456", "first")};
        QVERIFY(startHandset(s));
        QCOMPARE(startUp(*m_link, m_texts, {QStringLiteral(TALVANE_STAGE_DIR)}), StartUpBranch::Ran);
        MessageStore store(m_texts);
        readAllFolders(*m_link, store);
        QCOMPARE(store.count(FolderId::MInbox), 1);

        m_handset->updateState([](HandsetState &state) {
            state.handsetMessages.push_back(message(1, "+15550100", "new"));
            QVERIFY(state.normalise());
        });
        QVERIFY(
            msgdesk_test::writeAll(m_dir->filePath("pcSent.dat"),
                                   "[PCSENT] \r\nContent = s \r\nPhone = 2 \r\nTime = t \r\nIndex =  \r\n"));
        QCOMPARE(refreshAll(*m_link, store), HandsetReading::Whole);
        QCOMPARE(shown(store, FolderId::MInbox), (QStringList{"+4930123456|first", "+15550100|new"}));
        QCOMPARE(shown(store, FolderId::PSent), QStringList{"2|s"});

        // The handset is gone: the handset folders stay empty and the PC folders match their files.
        m_handset->stop();
        QVERIFY(msgdesk_test::writeAll(m_dir->filePath("pcSent.dat"), "[PCSENT] \r\n"));
        QCOMPARE(refreshAll(*m_link, store), HandsetReading::NotConnected);
        QCOMPARE(texts(m_prompt->messages), QStringList{"Msg Desk: Can not connect,Please Check Connection"});
        QCOMPARE(store.count(FolderId::MInbox), 0);
        QCOMPARE(store.count(FolderId::PSent), 0);
    }

    void sendsOneMessage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ucs2");
        QTest::addColumn<QString>("coding");
        QTest::newRow("plain") << "Hello there" << false << "gsm7";
        QTest::newRow("160 characters with accents")
            << QString(150, QLatin1Char('e')) + QString(10, QChar(0xE9)) << false << "gsm7";
        QTest::newRow("70 Chinese as UCS-2") << QString(70, QChar(0x4F60)) << true << "ucs2";
    }

    void sendsOneMessage()
    {
        QFETCH(QString, text);
        QFETCH(bool, ucs2);
        QFETCH(QString, coding);
        QVERIFY(startHandset(HandsetState::empty()));
        QCOMPARE(startUp(*m_link, m_texts, {QStringLiteral(TALVANE_STAGE_DIR)}), StartUpBranch::Ran);
        // A number of 16 characters fills its slot; a longer one is not cut to some other number but
        // not sent at all.
        QVERIFY(!m_link->sendOne("+491711234567890123", text.toUtf8(), ucs2));
        QVERIFY(m_link->sendOne("+491711234567890", text.toUtf8(), ucs2));
        const auto sent = m_handset->state().sentLog;
        QCOMPARE(sent.size(), std::size_t(1));
        QCOMPARE(sent[0].number, QStringLiteral("+491711234567890"));
        QCOMPARE(sent[0].text, text);
        QCOMPARE(sent[0].coding, coding);
    }

    void sendsToEveryRecipientWithADigit()
    {
        QVERIFY(startHandset(HandsetState::empty()));
        QCOMPARE(startUp(*m_link, m_texts, {QStringLiteral(TALVANE_STAGE_DIR)}), StartUpBranch::Ran);
        MessageStore store(m_texts);
        const SendSummary summary = sendToRecipients(*m_link, store, "+4930123456;Anna;+441632960123;",
                                                     "Hi\r\nthere", false, "2004/12/15  13:45:30");
        QCOMPARE(summary.sent, 2);
        QCOMPARE(summary.recipients, 3);
        QVERIFY(summary.stored);
        QCOMPARE(summaryText(summary, m_texts), QStringLiteral("2/3 message(s)  sent."));
        const auto sent = m_handset->state().sentLog;
        QCOMPARE(sent.size(), std::size_t(2));
        QCOMPARE(sent[1].number, QStringLiteral("+441632960123"));
        QCOMPARE(
            msgdesk_test::readAll(m_dir->filePath("pcSent.dat")),
            QByteArray(
                "[PCSENT] \r\n"
                "Content = Hi there \r\nPhone = +4930123456 \r\nTime = 2004/12/15  13:45:30 \r\nIndex =  \r\n"
                "Content = Hi there \r\nPhone = +441632960123 \r\nTime = 2004/12/15  13:45:30 \r\n"
                "Index =  \r\n"));
        QVERIFY(!QFile::exists(m_dir->filePath("pcDraft.dat")));

        // A handset that refuses to send: the copy goes to the Draft folder.
        emulator::LineFaults refuse;
        refuse.refuseSend = true;
        m_handset->setFaults(refuse);
        const SendSummary refused =
            sendToRecipients(*m_link, store, "+4930123456", "Hi\nagain", false, "now");
        QCOMPARE(summaryText(refused, m_texts), QStringLiteral("0/1 message(s)  sent."));
        QCOMPARE(
            msgdesk_test::readAll(m_dir->filePath("pcDraft.dat")),
            QByteArray(
                "[PCDRAFT] \r\nContent = Hi again \r\nPhone = +4930123456 \r\nTime = now \r\nIndex =  \r\n"));

        // Without a recipient holding a digit nothing is sent; the message is kept as one draft.
        const SendSummary none = sendToRecipients(*m_link, store, "Anna;;", "Hi", false, "now");
        QCOMPARE(summaryText(none, m_texts), QStringLiteral("0/2 message(s)  sent."));
        QVERIFY(none.stored);
        QVERIFY(msgdesk_test::readAll(m_dir->filePath("pcDraft.dat"))
                    .endsWith("Content = Hi \r\nPhone = Anna;; \r\nTime = now \r\nIndex =  \r\n"));
    }

    // A standard phone's own book gives the handset memory's entries.
    void readsThePhoneBooks_data() { phoneKinds(); }
    void readsThePhoneBooks()
    {
        QFETCH(bool, standard);
        HandsetState s = HandsetState::empty();
        s.simBook = {{0, "+4930123456", "Anna"}, {0, "+441632960123", "Ben"}};
        emulator::Contact li;
        li.name = QString::fromUtf8("李伟李伟李伟李伟"); // 24 bytes of UTF-8
        li.mobile = "+8613800138000";
        emulator::Contact anna;
        anna.name = "Anna Berg";
        anna.mobile = "+4930123456";
        s.contacts = {li, anna};
        QVERIFY(startHandset(s, standard));
        QCOMPARE(startUp(*m_link, m_texts, {QStringLiteral(TALVANE_STAGE_DIR)}), StartUpBranch::Ran);
        const std::vector<PhoneBookEntry> book = m_link->readPhoneBooks();
        const std::vector<PhoneBookEntry> expected = {
            {"Anna", "+4930123456", true},
            {"Ben", "+441632960123", true},
            {QString::fromUtf8("李伟李伟李伟").toUtf8(), "+8613800138000", false}, // cut to 20 bytes: 18
            {"Anna Berg", "+4930123456", false},
        };
        QCOMPARE(book, expected);

        // Without a SIM phone book nothing is read, not even the handset's.
        m_handset->updateState([](HandsetState &state) { state.simBookCapacity = 0; });
        QVERIFY(m_link->reconnect());
        QVERIFY(m_link->readPhoneBooks().empty());
    }

private:
    void writePortIni(const QByteArray &content)
    {
        QVERIFY(msgdesk_test::writeAll(m_dir->filePath("Port.ini"), content));
    }

    static void phoneKinds()
    {
        QTest::addColumn<bool>("standard");
        QTest::newRow("handset of the family") << false;
        QTest::newRow("standard phone") << true;
    }

    bool startHandset(const HandsetState &state, bool standard = false)
    {
        emulator::EmulatorOptions options;
        options.builtInExtensions = false;
        options.standard = standard;
        m_handset = std::make_unique<emulator::HandsetEmulator>(options);
        m_handset->setState(state);
        const Result<void> started = m_handset->start();
        if (!started) {
            qWarning() << started.error();
            return false;
        }
        m_link = std::make_unique<HandsetLink>(m_texts);
        return m_handset->linkComPort(kPort);
    }

    QTemporaryDir m_home;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<platform::RecordingPrompt> m_prompt;
    std::unique_ptr<emulator::HandsetEmulator> m_handset;
    skinkit::TextTable m_texts{builtInTexts()};
    std::unique_ptr<HandsetLink> m_link;
};

QTEST_APPLESS_MAIN(TestHandsetLink)
#include "tst_handsetlink.moc"
