// CardSync's dialogue with the handset: the two bindings, the start-up connection, and every read
// and write through the real progress window (offscreen) against the handset emulator, with the
// calls CardSync made taken from the logging stand-in for PhoneLink2.

#include "cardsync/core/cardtexts.h"
#include "cardsync/core/phonebinding.h"
#include "cardsync/core/phoneconnection.h"
#include "cardsync/core/recordtext.h"
#include "cardsync/core/synctables.h"
#include "cardsync/tests/testhandset.h"
#include "cardsync/ui/cardskin.h"
#include "cardsync/ui/phoneside.h"
#include "cardsync/ui/transferprogressdialog.h"
#include "platform/prompt.h"
#include "skinkit/cprogressctrlex.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <system_error>

using namespace talvane;
using namespace talvane::cardsync;
using platform::PromptButtons;

namespace {

// What the opened hook saw of each progress window.
struct Opened
{
    int windows = 0;
    QList<int> barSteps;
    bool stepsOnUiThread = true;
    bool closeBox = false;
    QString status;
};
Opened g_opened;

void onOpened(TransferProgressDialog &dialog)
{
    ++g_opened.windows;
    g_opened.closeBox = dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint);
    QObject::connect(dialog.progressBar(), &QProgressBar::valueChanged, [](int value) {
        g_opened.barSteps << value;
        if (QThread::currentThread() != qApp->thread())
            g_opened.stepsOnUiThread = false;
    });
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    g_opened.status = labels.isEmpty() ? QString() : labels.front()->text();
}

// Sees every progress window as it is shown, before the worker's first step reaches it (the worker
// reaches the window through its event loop, which runs once the window is shown).
class OpenedWatch : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *dialog = qobject_cast<TransferProgressDialog *>(watched))
                onOpened(*dialog);
        return false;
    }
};

// The calls of `all` whose names are in `names`, in order.
QStringList only(const QStringList &all, const QStringList &names)
{
    QStringList kept;
    for (const QString &call : all) {
        const QString name = call.left(call.indexOf(QLatin1Char('(')));
        if (names.contains(name))
            kept << call;
    }
    return kept;
}

} // namespace

class TestPhoneSide : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        g_opened = {};
        qApp->installEventFilter(&m_watch);
    }

    void cleanup()
    {
        qApp->removeEventFilter(&m_watch);
        m_side.reset();
        m_connection.reset();
        m_binder.reset();
        m_handset.reset();
    }

    void mainWindowBindingNeedsItsNames()
    {
        TestHandset lacking(QStringLiteral("lacks-closesim"));
        phonelink::PhoneLinkBinder binder;
        const auto bound = bindPhoneLink(binder, BindingUse::MainWindow);
        QVERIFY(!bound);
        QVERIFY(bound.error().contains(QStringLiteral("vhoCloseSIM")));
        // The progress window does not need it.
        QVERIFY(bindPhoneLink(binder, BindingUse::ProgressWindow));
        QVERIFY(missingNames(binder, BindingUse::MainWindow) == QStringList{QStringLiteral("vhoCloseSIM")});
    }

    void portFromPortIni_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("port");
        QTest::newRow("missing") << QByteArray() << 0;
        QTest::newRow("hub's spelling") << QByteArray("[Port]\r\nCom=3\r\nmodule=1\r\n") << 3;
        QTest::newRow("lower case") << QByteArray("[port]\ncom=12\n") << 12;
        QTest::newRow("no key") << QByteArray("[Port]\nmodule=1\n") << 0;
        QTest::newRow("not a number") << QByteArray("[Port]\nCom=abc\n") << 0;
        QTest::newRow("other section") << QByteArray("[Task]\nCom=4\n") << 0;
    }

    void portFromPortIni()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, port);
        TestHandset handset;
        if (!content.isEmpty()) {
            QFile f(handset.programDir() + QStringLiteral("Port.ini"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QCOMPARE(PhoneConnection::configuredPort(), port);
    }

    // Without port.ini the link is opened on port 0, which leads nowhere.
    void connectWithoutPortIni()
    {
        open(false);
        QVERIFY(!m_connection->connect());
        QCOMPARE(m_handset->calls(), QStringList{QStringLiteral("vhoOpenSIM(0,115200)")});
    }

    void connectReadsStatusAndModel()
    {
        open();
        QVERIFY(m_connection->connect());
        QCOMPARE(m_connection->modelName(), QByteArray("Plover"));
        QCOMPARE(m_handset->calls(),
                 (QStringList{QStringLiteral("vhoOpenSIM(5,115200)"), QStringLiteral("vhoGetGSMStatus()"),
                              QStringLiteral("vhoGetModuleName_ORVIK()")}));
    }

    void connectFailsWhenNoHandsetAnswers()
    {
        open();
        emulator::LineFaults silent;
        silent.silent = true;
        m_handset->emulator().setFaults(silent);
        QVERIFY(!m_connection->connect());
    }

    void readContactsThroughTheProgressWindow()
    {
        open();
        QVERIFY(m_connection->connect());
        m_handset->clearCalls();
        platform::RecordingPrompt prompt;
        QCOMPARE(m_side->handset().readHandsetContacts(m_tables.handsetContacts), 3);
        QCOMPARE(handsetText(m_tables.handsetContacts[2].name, 20), QByteArray("李伟"));
        QCOMPARE(QByteArray(m_tables.handsetContacts[0].mobile), QByteArray("+4930123456"));
        QCOMPARE(m_tables.handsetContacts[0].birthdayYear, 1980);
        QCOMPARE(g_opened.windows, 1);
        QCOMPARE(g_opened.status, QStringLiteral("Get Datas from Mobile ..."));
        QVERIFY(!g_opened.closeBox);
        QVERIFY(prompt.messages.empty());
        QCOMPARE(
            only(m_handset->calls(),
                 {QStringLiteral("vhoSetProgressFunc"), QStringLiteral("vhoGetPB_ORVIK")}),
            (QStringList{QStringLiteral("vhoSetProgressFunc(callback)"), QStringLiteral("vhoGetPB_ORVIK()"),
                         QStringLiteral("vhoSetProgressFunc(none)")}));

        QCOMPARE(m_side->handset().readHandsetCalendar(m_tables.handsetCalendar), 2);
        QCOMPARE(QByteArray(m_tables.handsetCalendar[0].title), QByteArray("Dentist"));
        QCOMPARE(m_tables.handsetCalendar[0].minute, uint8_t(45));
    }

    void readingAnEmptyHandsetReportsNothing()
    {
        open(true, emulator::HandsetState::empty());
        QVERIFY(m_connection->connect());
        platform::RecordingPrompt prompt;
        m_tables.handsetContacts[0].index = 99;
        QCOMPARE(m_side->handset().readHandsetContacts(m_tables.handsetContacts), 0);
        QCOMPARE(m_tables.handsetContacts[0].index, 0);
        QVERIFY(prompt.messages.empty());
    }

    // The bar follows a long read as it arrives, not only once it is over.
    void aLongReadMovesTheBarOnTheWay()
    {
        emulator::HandsetState state = emulator::HandsetState::empty();
        for (int i = 1; i <= 120; ++i) {
            emulator::Contact c;
            c.index = i;
            c.name = QStringLiteral("Contact %1").arg(i);
            c.mobile = QStringLiteral("+49171%1").arg(1000000 + i);
            c.email = QStringLiteral("contact%1@example.org").arg(i);
            state.contacts.push_back(c);
        }
        open(true, state);
        QVERIFY(m_connection->connect());
        QCOMPARE(m_side->handset().readHandsetContacts(m_tables.handsetContacts), 120);
        QVERIFY2(!g_opened.barSteps.isEmpty(), "the bar never moved");
        QVERIFY2(g_opened.barSteps.front() > 0 && g_opened.barSteps.front() < 100,
                 "the bar moved only when the read was over");
        QCOMPARE(g_opened.barSteps.back(), 100);
        QVERIFY(g_opened.stepsOnUiThread);
    }

    void aFailedReadIsReportedAndCountsZero()
    {
        open();
        QVERIFY(m_connection->connect());
        emulator::LineFaults silent;
        silent.silent = true;
        m_handset->emulator().setFaults(silent);
        platform::RecordingPrompt prompt;
        prompt.messageAnswers = {platform::PromptAnswer::No};
        QCOMPARE(m_side->handset().readHandsetCalendar(m_tables.handsetCalendar), 0);
        QCOMPARE(prompt.messages.size(), size_t(1));
        QCOMPARE(prompt.messages[0].text, QStringLiteral("Can't Connect to Mobile"));
        QCOMPARE(prompt.messages[0].caption, QStringLiteral("Personal Information Management"));
        QCOMPARE(prompt.messages[0].buttons, PromptButtons::YesNo);
    }

    void theSimBookIsOpenedBeforeEachRead()
    {
        open();
        QVERIFY(m_connection->connect());
        m_handset->clearCalls();
        QCOMPARE(m_side->handset().readSimBook(m_tables.simEntries).valueOr(-1), 2);
        QCOMPARE(m_connection->simCapacity(), 250);
        QCOMPARE(QByteArray(m_tables.simEntries[1].name), QByteArray("Ben"));
        QCOMPARE(m_side->handset().readSimBook(m_tables.simEntries).valueOr(-1), 2);
        QCOMPARE(only(m_handset->calls(), {QStringLiteral("vhoInitPB"), QStringLiteral("vhoGetPB")}),
                 (QStringList{QStringLiteral("vhoInitPB()"), QStringLiteral("vhoGetPB()"),
                              QStringLiteral("vhoInitPB()"), QStringLiteral("vhoGetPB()")}));
        QCOMPARE(g_opened.windows, 2);
    }

    // A SIM book that cannot be opened is reported, and what was read before stays.
    void anUnavailableSimBookKeepsTheTable()
    {
        open();
        QVERIFY(m_connection->connect());
        QCOMPARE(m_side->handset().readSimBook(m_tables.simEntries).valueOr(-1), 2);
        emulator::LineFaults silent;
        silent.silent = true;
        m_handset->emulator().setFaults(silent);
        platform::RecordingPrompt prompt;
        QCOMPARE(m_side->handset().readSimBook(m_tables.simEntries).error(),
                 QStringLiteral("the SIM book cannot be opened"));
        QCOMPARE(prompt.messages.size(), size_t(1));
        QCOMPARE(prompt.messages[0].text, QStringLiteral("Can't Connect to Mobile"));
        QCOMPARE(QByteArray(m_tables.simEntries[1].name), QByteArray("Ben"));
        QCOMPARE(m_connection->simCapacity(), 250);
        QCOMPARE(g_opened.windows, 1);
    }

    void sendingMovesTheBarFromTheWorker()
    {
        open(true, emulator::HandsetState::empty());
        QVERIFY(m_connection->connect());
        for (int i = 0; i < 3; ++i) {
            HandsetBookEntry &e = m_tables.contactsToSend[size_t(i)];
            e = zeroRecord<HandsetBookEntry>();
            setSlotText(e.name, QByteArray("Contact ") + QByteArray::number(i));
            setSlotText(e.mobile, "+4930" + QByteArray::number(i));
        }
        m_side->handset().sendContacts(m_tables.contactsToSend, 3);
        QCOMPARE(g_opened.status, QStringLiteral("Put Datas to Mobile ..."));
        QCOMPARE(g_opened.barSteps.size() > 0, true);
        QCOMPARE(g_opened.barSteps.back(), 100);
        QVERIFY(g_opened.stepsOnUiThread);
        const auto contacts = m_handset->state().contacts;
        QCOMPARE(contacts.size(), size_t(3));
        QCOMPARE(contacts[2].name, QStringLiteral("Contact 2"));
        QVERIFY(m_handset->calls().contains(QStringLiteral("vhoPutPBMost_ORVIK(3)")));

        CalendarEntry &c = m_tables.calendarToSend[0];
        c = zeroRecord<CalendarEntry>();
        setSlotText(c.title, "Review");
        c.startYear = c.endYear = 2006;
        c.startMonth = c.endMonth = 1;
        c.startDay = c.endDay = 9;
        c.hour = 14;
        m_side->handset().sendCalendarEntries(m_tables.calendarToSend, 1);
        QCOMPARE(m_handset->state().calendar.size(), size_t(1));
        QCOMPARE(m_handset->state().calendar[0].hour, 14);
    }

    void deletingNothingStillRunsTheJob()
    {
        open();
        QVERIFY(m_connection->connect());
        platform::RecordingPrompt prompt;
        QCOMPARE(m_side->handset().deleteContacts(m_tables.locationsToDelete, 0).valueOr(-1), 0);
        m_side->handset().deleteCalendarEntries(m_tables.locationsToDelete, 0);
        QCOMPARE(g_opened.windows, 2);
        QCOMPARE(only(m_handset->calls(),
                      {QStringLiteral("vhoDeletePBMost_ORVIK"), QStringLiteral("vhoDeleteCALMost_ORVIK")}),
                 (QStringList{QStringLiteral("vhoDeletePBMost_ORVIK(0)"),
                              QStringLiteral("vhoDeleteCALMost_ORVIK(0)")}));
        QVERIFY(prompt.messages.empty());
        QCOMPARE(g_opened.status, QStringLiteral("Delete Datas from Mobile ..."));
    }

    void deletesRemoveTheirLocations()
    {
        open();
        QVERIFY(m_connection->connect());
        m_tables.locationsToDelete[0] = 1;
        m_tables.locationsToDelete[1] = 3;
        QCOMPARE(m_side->handset().deleteContacts(m_tables.locationsToDelete, 2).valueOr(-1), 2);
        QCOMPARE(m_handset->state().contacts.size(), size_t(1));
        QCOMPARE(m_handset->state().contacts[0].name, QStringLiteral("Ben Carter"));
        m_tables.locationsToDelete[0] = 2;
        m_side->handset().deleteCalendarEntries(m_tables.locationsToDelete, 1);
        QCOMPARE(m_handset->state().calendar.size(), size_t(1));
        QCOMPARE(m_handset->state().calendar[0].title, QStringLiteral("Dentist"));
    }

    // A contact delete the handset refuses returns -1; the worker reports it with "Delete Failed".
    void aRefusedContactDeleteIsReported()
    {
        open();
        QVERIFY(m_connection->connect());
        platform::RecordingPrompt prompt;
        m_tables.locationsToDelete[0] = 77;
        QCOMPARE(m_side->handset().deleteContacts(m_tables.locationsToDelete, 1).error(),
                 QStringLiteral("the handset's contacts could not be deleted"));
        QCOMPARE(prompt.messages.size(), size_t(1));
        QCOMPARE(prompt.messages[0].text, QStringLiteral("Delete Failed"));
        QCOMPARE(prompt.messages[0].buttons, PromptButtons::Ok);
        QCOMPARE(m_handset->state().contacts.size(), size_t(3));
    }

    void aProgressWindowWithoutItsNamesFailsTheJob()
    {
        open(true, TestHandset::sample(), QStringLiteral("lacks-putpbmost"));
        QVERIFY(m_connection->connect());
        m_handset->clearCalls();
        TransferJob job{TransferJob::Get, TransferJob::HandsetContacts, m_tables.handsetContacts.data(), 0,
                        0};
        const CardSkin skin;
        const skinkit::TextTable texts(builtInTexts());
        TransferProgressDialog dialog(job, texts, skin);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(job.result, -1);
        QVERIFY(!dialog.isVisible());
        QVERIFY(only(m_handset->calls(), {QStringLiteral("vhoGetPB_ORVIK")}).isEmpty());
        // Through the phone side the failure reads as a failed read.
        platform::RecordingPrompt prompt;
        QCOMPARE(m_side->handset().readHandsetContacts(m_tables.handsetContacts), 0);
        QCOMPARE(prompt.messages.size(), size_t(1));
        QCOMPARE(prompt.messages[0].text, QStringLiteral("Can't Connect to Mobile"));
    }

    void aWorkerThatCannotStartFailsTheJob()
    {
        open();
        QVERIFY(m_connection->connect());
        m_handset->clearCalls();
        // The system gives no thread, as std::thread reports it.
        PhoneSide side(*m_connection, m_texts, m_skin, nullptr, [](std::function<void()>) -> std::thread {
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        });
        platform::RecordingPrompt prompt;
        m_tables.locationsToDelete[0] = 1;
        QVERIFY(!side.handset().deleteContacts(m_tables.locationsToDelete, 1));
        QCOMPARE(prompt.messages.size(), size_t(1));
        QCOMPARE(prompt.messages[0].text, QStringLiteral("main"));
        QCOMPARE(prompt.messages[0].buttons, PromptButtons::Ok);
        QVERIFY(only(m_handset->calls(), {QStringLiteral("vhoDeletePBMost_ORVIK")}).isEmpty());
        QCOMPARE(m_handset->state().contacts.size(), size_t(3));
    }

    void singleWritesCarryEightBitText()
    {
        open();
        QVERIFY(m_connection->connect());
        QCOMPARE(m_side->handset().readHandsetContacts(m_tables.handsetContacts), 3);

        HandsetBookEntry added = zeroRecord<HandsetBookEntry>();
        setSlotText(added.name, "王小明");
        setSlotText(added.company, "台北公司");
        setSlotText(added.mobile, "0912345678");
        m_connection->addContact(added);

        // The Chinese name read from the handset survives a replace, converted to 8-bit text first.
        HandsetBookEntry edited = withPcText(m_tables.handsetContacts[2]);
        setSlotText(edited.mobile, "+8613900139000");
        m_handset->clearCalls();
        m_connection->replaceContact(edited);
        QCOMPARE(m_handset->calls(), (QStringList{QStringLiteral("vhoDeletePB_ORVIK(3)"),
                                                  QStringLiteral("vhoPutPB_ORVIK(李伟)")}));

        const auto contacts = m_handset->state().contacts;
        QCOMPARE(contacts.size(), size_t(4));
        QStringList names;
        for (const auto &c : contacts)
            names << c.name + QLatin1Char(' ') + c.mobile + QLatin1Char(' ') + c.company;
        QVERIFY2(names.contains(QStringLiteral("李伟 +8613900139000 ")),
                 qPrintable(names.join(QLatin1Char('|'))));
        QVERIFY2(names.contains(QStringLiteral("王小明 0912345678 台北公司")),
                 qPrintable(names.join(QLatin1Char('|'))));
    }

    void calendarReplaceWidensTheIndexByte()
    {
        open();
        QVERIFY(m_connection->connect());
        QCOMPARE(m_side->handset().readHandsetCalendar(m_tables.handsetCalendar), 2);
        CalendarEntry e = m_tables.handsetCalendar[1];
        setSlotText(e.title, "Yoga at home");
        m_handset->clearCalls();
        m_connection->replaceCalendarEntry(e);
        QCOMPARE(m_handset->calls(), (QStringList{QStringLiteral("vhoDeleteCAL_ORVIK(2)"),
                                                  QStringLiteral("vhoPutCAL_ORVIK(Yoga at home)")}));
        CalendarEntry added = zeroRecord<CalendarEntry>();
        setSlotText(added.title, "Lunch");
        m_connection->addCalendarEntry(added);
        QStringList titles;
        for (const auto &c : m_handset->state().calendar)
            titles << c.title;
        titles.sort();
        QCOMPARE(titles, (QStringList{QStringLiteral("Dentist"), QStringLiteral("Lunch"),
                                      QStringLiteral("Yoga at home")}));
    }

    // A replace deletes first: when the handset then refuses the put, the entry is gone.
    void aReplaceWhosePutFailsLosesTheEntry()
    {
        open(true, TestHandset::sample(), QStringLiteral("whole"),
             {std::make_shared<RefusingExtension>("*OPBW", 20)});
        QVERIFY(m_connection->connect());
        QCOMPARE(m_side->handset().readHandsetContacts(m_tables.handsetContacts), 3);
        platform::RecordingPrompt prompt;
        m_connection->replaceContact(withPcText(m_tables.handsetContacts[0]));
        QCOMPARE(m_side->handset().readHandsetContacts(m_tables.handsetContacts), 2);
        QCOMPARE(handsetText(m_tables.handsetContacts[0].name, 20), QByteArray("Ben Carter"));
        QVERIFY(prompt.messages.empty());
    }

private:
    void open(bool withPortIni = true, const emulator::HandsetState &state = TestHandset::sample(),
              const QString &variant = QStringLiteral("whole"),
              std::vector<std::shared_ptr<emulator::EmulatorExtension>> extensions = {})
    {
        m_handset = std::make_unique<TestHandset>(variant);
        if (withPortIni)
            m_handset->writePortIni();
        QVERIFY(m_handset->start(state, std::move(extensions)));
        m_binder = std::make_unique<phonelink::PhoneLinkBinder>();
        QVERIFY(bindPhoneLink(*m_binder, BindingUse::MainWindow));
        m_connection = std::make_unique<PhoneConnection>(*m_binder);
        m_side = std::make_unique<PhoneSide>(*m_connection, m_texts, m_skin, nullptr);
        m_handset->clearCalls();
    }

    skinkit::TextTable m_texts{builtInTexts()};
    CardSkin m_skin{QStringLiteral("/nonexistent")};
    SyncTables m_tables;
    OpenedWatch m_watch;
    std::unique_ptr<TestHandset> m_handset;
    std::unique_ptr<phonelink::PhoneLinkBinder> m_binder;
    std::unique_ptr<PhoneConnection> m_connection;
    std::unique_ptr<PhoneSide> m_side;
};

QTEST_MAIN(TestPhoneSide)
#include "tst_phoneside.moc"
