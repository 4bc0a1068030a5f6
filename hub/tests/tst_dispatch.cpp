// The tasks that need the phone: which probe runs, what starts, what the user is told.
#include "hub/core/hubtexts.h"
#include "hub/core/taskdispatch.h"
#include "platform/prompt.h"
#include "skinkit/texttable.h"
#include "transferkit/updownload.h"

#include <QFileInfo>
#include <QTest>
#include <vector>

using namespace talvane;
using namespace talvane::hub;

namespace {

enum class Task
{
    PhoneProgram,
    FrameEditor,
    Transfer
};

// Answers every probe with the port and the standard-phone answer it was given, and notes each question.
struct ScriptedProbe : PhoneProbe
{
    int port = -1;
    bool standard = false;
    std::vector<ProbeFor> uses;
    std::vector<CUpDownLoad *> transfers;
    int standardAsked = 0;

    int findPhone(ProbeFor use, CUpDownLoad *transfer) override
    {
        uses.push_back(use);
        transfers.push_back(transfer);
        return port;
    }
    bool standardPhoneFound() override
    {
        ++standardAsked;
        return standard;
    }
};

} // namespace

Q_DECLARE_METATYPE(Task)
Q_DECLARE_METATYPE(ProbeFor)

class TestDispatch : public QObject
{
    Q_OBJECT
private slots:
    void dispatch_data()
    {
        QTest::addColumn<Task>("task");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("standard");
        QTest::addColumn<bool>("startWorks");
        QTest::addColumn<ProbeFor>("use");
        QTest::addColumn<QString>("started");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("standardAsked");
        QTest::addColumn<QString>("told");

        const QString connectFailed = QStringLiteral("Connecting failed with mobile phone.");
        const QString noTransfer =
            QStringLiteral("This mobile phone has no file transfer that this program can use.");
        const QString msgDesk = QStringLiteral("MsgDesk");
        const QString borderKit = QStringLiteral("BorderKit");
        const auto phoneLink = ProbeFor::PhoneLink;
        const auto transfer = ProbeFor::Transfer;
        QTest::newRow("program, a phone answers")
            << Task::PhoneProgram << 3 << false << true << phoneLink << msgDesk << true << false << QString();
        QTest::newRow("program, no phone") << Task::PhoneProgram << -1 << true << true << phoneLink
                                           << QString() << false << false << connectFailed;
        QTest::newRow("program, a phone answers but the program does not start")
            << Task::PhoneProgram << 3 << false << false << phoneLink << msgDesk << false << false
            << QString();
        QTest::newRow("frame editor, no phone") << Task::FrameEditor << -1 << false << true << transfer
                                                << borderKit << true << false << QString();
        QTest::newRow("frame editor, a handset answers")
            << Task::FrameEditor << 5 << false << true << transfer << borderKit << true << false << QString();
        QTest::newRow("transfer, a handset answers")
            << Task::Transfer << 2 << true << true << transfer << QString() << true << false << QString();
        QTest::newRow("transfer, only a standard phone")
            << Task::Transfer << -1 << true << true << transfer << QString() << false << true << noTransfer;
        QTest::newRow("transfer, no phone") << Task::Transfer << -1 << false << true << transfer << QString()
                                            << false << true << connectFailed;
    }

    void dispatch()
    {
        QFETCH(Task, task);
        QFETCH(int, port);
        QFETCH(bool, standard);
        QFETCH(bool, startWorks);
        QFETCH(ProbeFor, use);
        QFETCH(QString, started);
        QFETCH(bool, result);
        QFETCH(bool, standardAsked);
        QFETCH(QString, told);

        setHubCaption(QStringLiteral("Hub"));
        platform::RecordingPrompt prompt;
        ScriptedProbe probe;
        probe.port = port;
        probe.standard = standard;
        QStringList starts;
        const skinkit::TextTable texts(builtInTexts());
        TaskDispatch dispatch(probe, texts, [&](const QString &program, const QStringList &arguments) {
            starts << program;
            return arguments.isEmpty() && startWorks;
        });

        CUpDownLoad transfer;
        bool done = false;
        switch (task) {
        case Task::PhoneProgram:
            done = dispatch.startPhoneProgram(QStringLiteral("MsgDesk"));
            break;
        case Task::FrameEditor:
            done = dispatch.startFrameEditor();
            break;
        case Task::Transfer:
            done = dispatch.readyForTransfer(transfer);
            break;
        }

        QCOMPARE(done, result);
        QCOMPARE(probe.uses, std::vector<ProbeFor>{use});
        // Only the transfer's probe drives the transfer's own connection.
        QCOMPARE(probe.transfers.front(), task == Task::Transfer ? &transfer : nullptr);
        QCOMPARE(probe.standardAsked, standardAsked ? 1 : 0);
        QCOMPARE(starts, started.isEmpty() ? QStringList() : QStringList{started});
        if (told.isEmpty()) {
            QVERIFY(prompt.messages.empty());
            return;
        }
        QCOMPARE(prompt.messages.size(), size_t(1));
        QCOMPARE(prompt.messages[0].text, told);
        QCOMPARE(prompt.messages[0].caption, QStringLiteral("Hub"));
        QVERIFY(prompt.messages[0].buttons == platform::PromptButtons::Ok);
        QVERIFY(prompt.messages[0].icon == platform::PromptIcon::Information);
    }

    // A pack placed by hand that was made before the standard phones has no text for them: the
    // user reads the built-in English rather than an empty message. Texts it has stay its own.
    void textsNewerThanThePack()
    {
        setHubCaption(QStringLiteral("Hub"));
        skinkit::TextTable texts(builtInTexts());
        QVERIFY(texts.loadPack(QStringLiteral("vhoPhoneHub.dll"),
                               QFileInfo(QStringLiteral(HUB_TEST_PACK)).path()));
        platform::RecordingPrompt prompt;
        ScriptedProbe probe;
        probe.standard = true;
        TaskDispatch dispatch(probe, texts, [](const QString &, const QStringList &) { return true; });
        CUpDownLoad transfer;
        QVERIFY(!dispatch.readyForTransfer(transfer));
        QCOMPARE(prompt.messages.size(), size_t(1));
        QCOMPARE(prompt.messages[0].text,
                 QStringLiteral("This mobile phone has no file transfer that this program can use."));
    }
};

QTEST_APPLESS_MAIN(TestDispatch)
#include "tst_dispatch.moc"
