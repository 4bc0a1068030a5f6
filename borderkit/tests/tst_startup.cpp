// The frame editor's start-up, without a window, against a private home.
#include "borderkit/core/startup.h"
#include "hub/core/cmediafolders.h"
#include "platform/paths.h"
#include "skinkit/windowmessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace talvane;

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void preparesTheMediaTree()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.filePath("runtime")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
        qputenv("HOME", QFile::encodeName(home.filePath("home")));
        QVERIFY(QDir().mkpath(home.filePath("program")));
        platform::setProgramDir(home.filePath("program"));
        hub::CMediaFolders media;
        QCOMPARE(borderkit::startBorderKit(media), skinkit::StartResult::Ran);
        QVERIFY(skinkit::toolkitMessages().panDown >= 0xC000u);
        // The folders the editor opens and saves into exist once the start ran.
        QVERIFY(QFileInfo(media.folderPath(hub::CMediaFolders::Photo)).isDir());
        QVERIFY(QFileInfo(media.folderPath(hub::CMediaFolders::Frame)).isDir());
    }
};

QTEST_APPLESS_MAIN(StartupTest)
#include "tst_startup.moc"
