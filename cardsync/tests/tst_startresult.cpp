// CardSync's start branches as the suite's start results, and the status each ends the process
// with: CardSync has always ended with status 0, whichever way its start went.
#include "cardsync/core/startup.h"

#include <QTest>

using namespace talvane;
using cardsync::StartBranch;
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
        QTest::newRow("ready") << StartBranch::Ready << StartResult::Ran << 0;
        QTest::newRow("no phone link") << StartBranch::NoPhoneLink << StartResult::NoPhoneLink << 0;
        QTest::newRow("store unavailable")
            << StartBranch::StoreUnavailable << StartResult::StoreUnavailable << 0;
        QTest::newRow("handset unreachable")
            << StartBranch::HandsetUnreachable << StartResult::HandsetUnreachable << 0;
    }
    void branches()
    {
        QFETCH(StartBranch, branch);
        QFETCH(StartResult, result);
        QFETCH(int, status);
        QCOMPARE(cardsync::startResultOf(branch), result);
        // As main() ends the process on a start that did not run.
        QCOMPARE(skinkit::exitCodeFor(cardsync::startResultOf(branch)), status);
    }
};

QTEST_APPLESS_MAIN(StartResultTest)
#include "tst_startresult.moc"
