// The slide show's start-up, without a window: its branch and the status the suite's rule gives.
#include "picreel/core/startup.h"
#include "skinkit/windowmessages.h"

#include <QTest>

using talvane::skinkit::StartResult;

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void registersToolkitMessages()
    {
        QCOMPARE(talvane::skinkit::toolkitMessages().panDown, 0u);
        QCOMPARE(talvane::picreel::startPicReel(), StartResult::Ran);
        const auto messages = talvane::skinkit::toolkitMessages();
        // Registered numbers start at 0xC000 and differ from one another.
        QVERIFY(messages.panDown >= 0xC000u);
        QVERIFY(messages.panUp >= 0xC000u);
        QVERIFY(messages.dropperPos >= 0xC000u);
        QVERIFY(messages.panDown != messages.panUp && messages.panUp != messages.dropperPos);
        // A second start keeps the same numbers.
        QCOMPARE(talvane::picreel::startPicReel(), StartResult::Ran);
        QCOMPARE(talvane::skinkit::toolkitMessages().panDown, messages.panDown);
    }

    void exitCodes_data()
    {
        QTest::addColumn<StartResult>("result");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<int>("code");
        QTest::newRow("ran") << StartResult::Ran << false << 0;
        QTest::newRow("ran, failure flag ignored") << StartResult::Ran << true << 0;
        QTest::newRow("another copy") << StartResult::AnotherCopyRuns << false << 0;
        QTest::newRow("screen too small") << StartResult::ScreenTooSmall << false << 0;
        QTest::newRow("no phone link") << StartResult::NoPhoneLink << false << 0;
        QTest::newRow("handset unreachable, failed") << StartResult::HandsetUnreachable << true << 1;
    }
    void exitCodes()
    {
        QFETCH(StartResult, result);
        QFETCH(bool, failed);
        QFETCH(int, code);
        QCOMPARE(talvane::skinkit::exitCodeFor(result, failed), code);
    }
};

QTEST_APPLESS_MAIN(StartupTest)
#include "tst_startup.moc"
