// The media manager's start-up, without a window, against a private home: the single media
// manager's lock and the media tree it prepares.
#include "hub/core/cmainframe.h"
#include "hub/core/cmediafolders.h"
#include "lensroom/core/startup.h"
#include "platform/paths.h"
#include "skinkit/windowmessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace talvane;
using skinkit::StartResult;

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_home.emplace();
        QVERIFY(m_home->isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_home->filePath("runtime")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->filePath("data")));
        qputenv("HOME", QFile::encodeName(m_home->filePath("home")));
        QVERIFY(QDir().mkpath(m_home->filePath("program")));
        platform::setProgramDir(m_home->filePath("program"));
    }

    void branches_data()
    {
        QTest::addColumn<bool>("anotherCopy");
        QTest::addColumn<int>("result");
        QTest::newRow("first media manager") << false << int(StartResult::Ran);
        QTest::newRow("a media manager runs") << true << int(StartResult::AnotherCopyRuns);
    }
    void branches()
    {
        QFETCH(bool, anotherCopy);
        QFETCH(int, result);
        std::optional<platform::InstanceLock> other;
        if (anotherCopy) {
            other = platform::InstanceLock::acquire(hub::CMainFrame::kMediaManagerClass);
            QVERIFY(other && other->holds());
        }
        std::optional<platform::InstanceLock> lock;
        hub::CMediaFolders media;
        QCOMPARE(int(lensroom::startLensRoom(lock, media)), result);
        QVERIFY(skinkit::toolkitMessages().panDown >= 0xC000u);
        QCOMPARE(lock.has_value(), !anotherCopy);
        if (!anotherCopy) {
            QVERIFY(platform::InstanceLock::isHeld(hub::CMainFrame::kMediaManagerClass));
            // The tree the window shows exists on disk once the start ran.
            QVERIFY(QFileInfo(media.folderPath(hub::CMediaFolders::FavoriteTree)).isDir());
        }
    }

private:
    std::optional<QTemporaryDir> m_home;
};

QTEST_APPLESS_MAIN(StartupTest)
#include "tst_startup.moc"
