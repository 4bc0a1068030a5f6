// The task wizards: each task is named, the wizard is laid out from the skin, and it returns when
// the user is done.
#include "guidepane/ctaskframedlg.h"
#include "platform/paths.h"
#include "skinkit/cbuttonex.h"

#include <QTest>
#include <QTimer>

using talvane::guidepane::CTaskFrameDlg;

class TestTaskFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { talvane::platform::setProgramDir(QStringLiteral(TALVANE_STAGE_DIR)); }

    void tasks_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("heading");
        QTest::newRow("1") << 1 << "Main Wallpaper";
        QTest::newRow("2") << 2 << "Sub-Wallpaper";
        QTest::newRow("5") << 5 << "Start-up Animation";
        QTest::newRow("6") << 6 << "Ring Tones";
        QTest::newRow("10") << 10 << "Start-up Animation";
        QTest::newRow("no such task") << 3 << QString();
    }
    void tasks()
    {
        QFETCH(int, task);
        QFETCH(QString, heading);
        CTaskFrameDlg wizard;
        QCOMPARE(wizard.FromTask(task), heading.isEmpty() ? 0 : 1);
        QCOMPARE(wizard.heading(), heading);
        QCOMPARE(wizard.size(), QSize(460, 260));
        QCOMPARE(wizard.doneButton()->geometry(), QRect(344, 214, 96, 30));
        QTimer::singleShot(0, &wizard, [&wizard] {
            QVERIFY(wizard.isVisible());
            QTest::mouseClick(wizard.doneButton(), Qt::LeftButton);
        });
        QCOMPARE(wizard.DoModal(), int(QDialog::Accepted));
        QVERIFY(!wizard.isVisible());
    }
};

QTEST_MAIN(TestTaskFrame)
#include "tst_taskframe.moc"
