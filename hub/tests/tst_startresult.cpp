// The hub's start branches as the suite's start results, and the status each ends the process with.
#include "hub/core/hubstartup.h"

#include <QTest>

using namespace talvane;
using hub::StartBranch;
using skinkit::StartResult;

class StartResultTest : public QObject
{
    Q_OBJECT

private slots:
    void branches_data()
    {
        QTest::addColumn<StartBranch>("branch");
        QTest::addColumn<StartResult>("result");
        QTest::addColumn<int>("status");
        QTest::newRow("run") << StartBranch::Run << StartResult::Ran << 0;
        QTest::newRow("component runtime")
            << StartBranch::ComponentRuntimeFailed << StartResult::RuntimeMissing << 0;
        QTest::newRow("already running") << StartBranch::AlreadyRunning << StartResult::AnotherCopyRuns << 0;
        QTest::newRow("multimedia") << StartBranch::MultimediaMissing << StartResult::RuntimeMissing << 0;
        QTest::newRow("screen too small") << StartBranch::ScreenTooSmall << StartResult::ScreenTooSmall << 0;
    }
    void branches()
    {
        QFETCH(StartBranch, branch);
        QFETCH(StartResult, result);
        QFETCH(int, status);
        QCOMPARE(hub::startResultOf(branch), result);
        QCOMPARE(skinkit::exitCodeFor(hub::startResultOf(branch)), status);
    }
};

QTEST_APPLESS_MAIN(StartResultTest)
#include "tst_startresult.moc"
