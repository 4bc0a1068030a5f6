// The media manager: it holds the media manager's single-instance lock while it runs (so the hub does
// not start), one copy runs at a time, and its window lists the favourite folders' files.
#include "hub/core/cmainframe.h"
#include "hub/core/hubstartup.h"
#include "lensroom/ui/mediabrowser.h"
#include "platform/checks.h"
#include "platform/instancelock.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace talvane;

class TestLensRoom : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(m_dir.filePath("runtime")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.filePath("runtime")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath("data")));
        qputenv("HOME", QFile::encodeName(m_dir.filePath("home")));
    }

    void singleInstance()
    {
        QProcess first;
        first.start(QStringLiteral(TALVANE_STAGE_DIR "/LensRoom"), {"/load:0"});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(platform::InstanceLock::isHeld(hub::CMainFrame::kMediaManagerClass), 10000);

        QProcess second;
        second.start(QStringLiteral(TALVANE_STAGE_DIR "/LensRoom"), {"/load:0"});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);

        platform::setScreenSize(QSize(1024, 768));
        QCOMPARE(hub::HubStartup().run(), hub::StartBranch::AlreadyRunning);

        first.terminate();
        QVERIFY(first.waitForFinished(10000));
        QVERIFY(!platform::InstanceLock::isHeld(hub::CMainFrame::kMediaManagerClass));
        platform::setScreenSize(std::nullopt);
    }

    void browser()
    {
        const QString tree = m_dir.filePath("tree/");
        for (const char *file : {"Photo/b.jpg", "Photo/Sample/a.jpg", "Ring/Sample/tune.imy"}) {
            QVERIFY(QDir().mkpath(QFileInfo(tree + file).absolutePath()));
            QImage picture(20, 10, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QVERIFY(picture.save(tree + file, QByteArray(file).endsWith(".jpg") ? "JPG" : "PNG"));
        }
        lensroom::MediaBrowser window(tree, 0);
        QCOMPARE(window.folders()->count(), 4);
        QCOMPARE(window.items()->count(), 2);
        // In the order of their paths: Photo/Sample/a.jpg before Photo/b.jpg.
        QCOMPARE(window.items()->item(0)->text(), QStringLiteral("a.jpg"));
        QCOMPARE(window.items()->item(1)->text(), QStringLiteral("b.jpg"));
        window.folders()->setCurrentRow(1);
        QCOMPARE(window.items()->count(), 1);
        QCOMPARE(window.items()->item(0)->text(), QStringLiteral("tune.imy"));
        window.folders()->setCurrentRow(3);
        QCOMPARE(window.items()->count(), 0);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestLensRoom)
#include "tst_lensroom.moc"
