#include "platform/result.h"

#include <QProcess>
#include <QtTest>

class TestResult : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A caller that reads the value of a failure is stopped there, with the failure's text,
    // instead of reading a value that is not there or throwing across a library.
    void valueOfAFailureStopsTheProgram()
    {
        QProcess child;
        child.start(QStringLiteral(CHILD_PATH),
                    {QStringLiteral("failedvalue"), QStringLiteral("COM7 is in use")});
        QVERIFY(child.waitForFinished(30000));
        QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
        QVERIFY(child.readAllStandardOutput().isEmpty());
        QVERIFY2(child.readAllStandardError().contains("Result::value() on a failure: COM7 is in use"),
                 "the failure's text is not reported");
    }

    void valuesAndErrors()
    {
        const talvane::Result<int> made = 42;
        QVERIFY(made.ok());
        QCOMPARE(*made, 42);
        QCOMPARE(made.error(), QString());
        const talvane::Result<int> failed = talvane::failure(QStringLiteral("no handset"));
        QVERIFY(!failed);
        QCOMPARE(failed.valueOr(-1), -1);
        QCOMPARE(failed.error(), QStringLiteral("no handset"));
    }
};

QTEST_APPLESS_MAIN(TestResult)
#include "tst_result.moc"
