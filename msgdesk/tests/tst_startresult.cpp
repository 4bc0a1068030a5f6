// MsgDesk's start branches as the suite's start results, and the status each ends the process with:
// a start without a handset has always ended with status 1.
#include "msgdesk/core/startup.h"

#include <QTest>

using namespace talvane;
using msgdesk::StartUpBranch;
using skinkit::StartResult;

class StartResultTest : public QObject
{
    Q_OBJECT

private slots:
    void branches_data()
    {
        QTest::addColumn<StartUpBranch>("branch");
        QTest::addColumn<StartResult>("result");
        QTest::addColumn<int>("status");
        QTest::newRow("ran") << StartUpBranch::Ran << StartResult::Ran << 0;
        QTest::newRow("no connection") << StartUpBranch::NoConnection << StartResult::HandsetUnreachable << 1;
    }
    void branches()
    {
        QFETCH(StartUpBranch, branch);
        QFETCH(StartResult, result);
        QFETCH(int, status);
        QCOMPARE(msgdesk::startResultOf(branch), result);
        QCOMPARE(msgdesk::exitCodeOf(branch), status);
    }
};

QTEST_APPLESS_MAIN(StartResultTest)
#include "tst_startresult.moc"
