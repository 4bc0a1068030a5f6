// The setup panel's start-up, without a window.
#include "setupdeck/core/startup.h"
#include "skinkit/windowmessages.h"

#include <QTest>

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void registersToolkitMessages()
    {
        QCOMPARE(talvane::skinkit::toolkitMessages().dropperPos, 0u);
        QCOMPARE(talvane::setupdeck::startSetupDeck(), talvane::skinkit::StartResult::Ran);
        const auto messages = talvane::skinkit::toolkitMessages();
        QVERIFY(messages.panDown >= 0xC000u);
        QVERIFY(messages.dropperPos >= 0xC000u);
        QVERIFY(messages.panDown != messages.dropperPos);
    }
};

QTEST_APPLESS_MAIN(StartupTest)
#include "tst_startup.moc"
