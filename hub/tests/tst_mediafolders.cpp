// The per-user media tree and its record in the per-user store, as the hub prepares them at start.
#include "hub/core/cmediafolders.h"
#include "platform/paths.h"
#include "platform/userstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace talvane;
using namespace talvane::hub;

namespace {

const QString kKey = QStringLiteral("Software\\Qorin\\Mobile\\1.00.0000.01");

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestMediaFolders : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_home.emplace();
        QVERIFY(m_home->isValid());
        qputenv("HOME", QFile::encodeName(m_home->filePath("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->filePath("data")));
        m_program = m_home->filePath("program/");
        platform::setProgramDir(m_program);
        QVERIFY(writeFile(m_program + "My Favorite/Photo/Sample/lake.jpg", "lake"));
        QVERIFY(writeFile(m_program + "My Favorite/Photo/Sample/more/dunes.jpg", "dunes"));
        QVERIFY(writeFile(m_program + "My Favorite/RING/sample/chime.imy", "chime"));
        QVERIFY(writeFile(m_program + "My Favorite/Frame/Sample/leaves.png", "leaves"));
        m_local = m_home->filePath("data/Orvik/Mobile1.0/");
        m_documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Orvik/Mobile1.0/";
    }
    void cleanup() { platform::setProgramDir(QString()); }

    void versionText()
    {
        QCOMPARE(CMediaFolders::versionTextOf(QStringLiteral(TALVANE_STAGE_DIR "/PhoneHub")),
                 QStringLiteral("1.00.0000.01"));
        QCOMPARE(CMediaFolders::versionTextOf(m_program + "My Favorite/Photo/Sample/lake.jpg"), QString());
        QCOMPARE(hub().recordKey(), kKey);
    }

    void firstStart()
    {
        CMediaFolders folders(hubExecutable());
        folders.prepareMediaFolders();

        platform::UserStore store;
        QVERIFY(store.keyExists(kKey));
        const QStringList expectedValues{"DB",           "Temp", "MobileDownload", "FavoriteTree", "Outbox",
                                         "SearchFolder", "Path"};
        const QStringList defaults{m_local + "ThumbDB",
                                   m_local + "_temp_",
                                   m_documents + "MobileDownload",
                                   m_documents + "My Favorite",
                                   m_local + "Outbox",
                                   m_local + "Search Result",
                                   m_program};
        for (int i = 0; i < expectedValues.size(); ++i)
            QCOMPARE(store.value(kKey, expectedValues[i]), std::optional<QString>(defaults[i]));

        const QStringList kinds{
            m_documents + "MobileDownload/",        m_documents + "My Favorite/",
            m_documents + "My Favorite/Photo/",     m_documents + "My Favorite/Photo/Sample/",
            m_documents + "My Favorite/Ring/",      m_documents + "My Favorite/Ring/Sample/",
            m_documents + "My Favorite/Frame/",     m_documents + "My Favorite/Frame/Sample/",
            m_documents + "My Favorite/Animation/", m_local + "_temp_/",
            m_local + "_temp_/temp_DDR/",           m_local + "_temp_/temp_Compose/",
            m_local + "_temp_/temp_Upload/",        m_local + "_temp_/temp_Download/"};
        for (int kind = 0; kind < kinds.size(); ++kind) {
            QCOMPARE(folders.folderPath(kind), kinds[kind]);
            QVERIFY2(QFileInfo(kinds[kind]).isDir(), qPrintable(kinds[kind]));
        }
        QCOMPARE(folders.folderPath(-1), QString());
        QCOMPARE(folders.folderPath(14), QString());
        for (const char *base : {"ThumbDB", "Outbox", "Search Result"})
            QVERIFY(QFileInfo(m_local + base).isDir());

        QCOMPARE(readFile(m_documents + "My Favorite/Photo/Sample/lake.jpg"), QByteArray("lake"));
        QCOMPARE(readFile(m_documents + "My Favorite/Photo/Sample/more/dunes.jpg"), QByteArray("dunes"));
        QCOMPARE(readFile(m_documents + "My Favorite/Ring/Sample/chime.imy"), QByteArray("chime"));
        QCOMPARE(readFile(m_documents + "My Favorite/Frame/Sample/leaves.png"), QByteArray("leaves"));
    }

    // The samples come once: a Sample folder the user emptied stays empty.
    void secondStart()
    {
        hub().prepareMediaFolders();
        const QString sample = m_documents + "My Favorite/Photo/Sample/";
        QVERIFY(QFile::remove(sample + "lake.jpg"));
        QVERIFY(QDir(sample + "more").removeRecursively());
        hub().prepareMediaFolders();
        QVERIFY(QDir(sample).isEmpty());
        QVERIFY(QFile::exists(m_documents + "My Favorite/Ring/Sample/chime.imy"));
    }

    void valuesChecked()
    {
        const QString file = m_home->filePath("not-a-folder");
        const QString temp = m_home->filePath("elsewhere/temp");
        QVERIFY(writeFile(file, "x"));
        QVERIFY(QDir().mkpath(m_home->filePath("elsewhere")));
        platform::UserStore store;
        QVERIFY(store.setValue(kKey, "FavoriteTree", file));
        QVERIFY(store.setValue(kKey, "Temp", temp));
        QVERIFY(store.setValue(kKey, "Outbox", m_home->filePath("missing/parent/outbox")));

        CMediaFolders folders(hubExecutable());
        folders.prepareMediaFolders();
        // A value naming a file is replaced by the default, and so is one whose folder cannot be made.
        QCOMPARE(store.value(kKey, "FavoriteTree"), std::optional<QString>(m_documents + "My Favorite"));
        QCOMPARE(folders.folderPath(CMediaFolders::FavoriteTree), m_documents + "My Favorite/");
        QCOMPARE(store.value(kKey, "Outbox"), std::optional<QString>(m_local + "Outbox"));
        // A missing folder whose parent exists is made, and the value stays.
        QCOMPARE(store.value(kKey, "Temp"), std::optional<QString>(temp));
        QCOMPARE(folders.folderPath(CMediaFolders::TempUpload), temp + "/temp_Upload/");
        QVERIFY(QFileInfo(temp + "/temp_Upload").isDir());
        QCOMPARE(readFile(file), QByteArray("x"));
    }

    // Files left in temp_DDR, temp_Compose and temp_Upload go at the next start; their sub-folders
    // and temp_Download's files stay.
    void temporaryFolders()
    {
        CMediaFolders folders(hubExecutable());
        folders.prepareMediaFolders();
        for (int kind : {CMediaFolders::TempDdr, CMediaFolders::TempCompose, CMediaFolders::TempUpload,
                         CMediaFolders::TempDownload}) {
            QVERIFY(writeFile(folders.folderPath(kind) + "left.bin", "left"));
            QVERIFY(writeFile(folders.folderPath(kind) + "no extension", "left"));
            QVERIFY(writeFile(folders.folderPath(kind) + "sub/kept.bin", "kept"));
        }
        CMediaFolders again(hubExecutable());
        again.prepareMediaFolders();
        for (int kind : {CMediaFolders::TempDdr, CMediaFolders::TempCompose, CMediaFolders::TempUpload}) {
            QVERIFY(!QFile::exists(again.folderPath(kind) + "left.bin"));
            QVERIFY(!QFile::exists(again.folderPath(kind) + "no extension"));
            QVERIFY(QFile::exists(again.folderPath(kind) + "sub/kept.bin"));
        }
        QVERIFY(QFile::exists(again.folderPath(CMediaFolders::TempDownload) + "left.bin"));
        QVERIFY(QFile::exists(again.folderPath(CMediaFolders::TempDownload) + "no extension"));
    }

    // Another version of the hub keeps its record under its own key: a program without a version
    // reads and writes the key that ends with the separator.
    void versionChange()
    {
        hub().prepareMediaFolders();
        platform::UserStore store;
        QVERIFY(store.setValue(kKey, "Outbox", m_home->filePath("custom-outbox")));
        QVERIFY(QDir().mkpath(m_home->filePath("custom-outbox")));

        CMediaFolders other(m_program + "My Favorite/Photo/Sample/lake.jpg");
        QCOMPARE(other.recordKey(), QStringLiteral("Software\\Qorin\\Mobile\\"));
        other.prepareMediaFolders();
        QVERIFY(store.keyExists(other.recordKey()));
        QCOMPARE(store.value(other.recordKey(), "Outbox"), std::optional<QString>(m_local + "Outbox"));
        QCOMPARE(store.value(kKey, "Outbox"), std::optional<QString>(m_home->filePath("custom-outbox")));
    }

    // A store that cannot be written leaves the folders empty, and nothing is made anywhere else.
    void storeUnwritable()
    {
        QVERIFY(writeFile(m_home->filePath("config/Talvane"), "a file where the folder should be"));
        const QString cwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_home->filePath("program")));
        CMediaFolders folders(hubExecutable());
        folders.prepareMediaFolders();
        QDir::setCurrent(cwd);
        QCOMPARE(folders.folderPath(CMediaFolders::FavoriteTree), QString());
        QVERIFY(!QFileInfo::exists(m_home->filePath("program/temp_DDR")));
        QVERIFY(!QFileInfo::exists(m_home->filePath("program/Photo")));
    }

private:
    static QString hubExecutable() { return QStringLiteral(TALVANE_STAGE_DIR "/PhoneHub"); }
    CMediaFolders &hub()
    {
        m_hub.emplace(hubExecutable());
        return *m_hub;
    }

    std::optional<QTemporaryDir> m_home;
    std::optional<CMediaFolders> m_hub;
    QString m_program, m_local, m_documents;
};

QTEST_APPLESS_MAIN(TestMediaFolders)
#include "tst_mediafolders.moc"
