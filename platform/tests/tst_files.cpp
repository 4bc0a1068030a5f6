#include "platform/atomicfile.h"
#include "platform/caselookup.h"
#include "platform/leftovers.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>

using namespace talvane::platform;

namespace {
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}
} // namespace

class TestFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void programDirIsTheExecutableFolder()
    {
        const QString dir = programDir();
        QVERIFY(dir.endsWith(QLatin1Char('/')));
        QCOMPARE(QFileInfo(dir).canonicalFilePath(),
                 QFileInfo(QStringLiteral(TEST_BINARY_DIR)).canonicalFilePath());
        // An address inside this program resolves to the same folder; nullptr means the program.
        QCOMPARE(moduleDir(reinterpret_cast<const void *>(&touch)), dir);
        QCOMPARE(moduleDir(nullptr), dir);
        // An address inside a library gives that library's folder.
        const QString qtDir = moduleDir(reinterpret_cast<const void *>(&qVersion));
        QVERIFY(qtDir != dir);
        QVERIFY(QFileInfo::exists(qtDir));

        setProgramDir(QStringLiteral("/tmp/somewhere"));
        QCOMPARE(programDir(), QStringLiteral("/tmp/somewhere/"));
        setProgramDir(QString());
        QCOMPARE(programDir(), dir);
    }

    // A program started under another name (a link in a folder of links, as an installed
    // program is) finds its own code in its real folder, like the program directory.
    void moduleOfAProgramStartedThroughALink()
    {
        QTemporaryDir links;
        const QString link = links.filePath(QStringLiteral("child"));
        QVERIFY(QFile::link(QStringLiteral(CHILD_PATH), link));
        QProcess child;
        child.start(link, {QStringLiteral("moduledir")});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(child.readAllStandardOutput().trimmed()),
                 QFileInfo(QStringLiteral(CHILD_PATH)).absolutePath() + QLatin1Char('/'));
    }

    void caseInsensitiveLookup_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("found"); // empty: nothing found

        QTest::newRow("Port.ini finds port.ini") << QStringList{"port.ini"} << "Port.ini"
                                                 << "port.ini";
        QTest::newRow("port.ini finds Port.ini") << QStringList{"Port.ini"} << "port.ini"
                                                 << "Port.ini";
        QTest::newRow("exact wins over other cases") << QStringList{"PORT.INI", "Port.ini"} << "Port.ini"
                                                     << "Port.ini";
        QTest::newRow("every component")
            << QStringList{"Skin/Default/SMS/skin.ini"} << "skin/default/sms/Skin.INI"
            << "Skin/Default/SMS/skin.ini";
        QTest::newRow("backslashes") << QStringList{"skin/default/Font.ini"} << "Skin\\Default\\font.ini"
                                     << "skin/default/Font.ini";
        QTest::newRow("missing") << QStringList{"port.ini"} << "ports.ini"
                                 << "";
        QTest::newRow("only ASCII folds") << QStringList{"\u00e9t\u00e9.ini"} << "\u00c9T\u00c9.ini"
                                          << "";
    }

    void caseInsensitiveLookup()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, asked);
        QFETCH(QString, found);
        QTemporaryDir tmp;
        for (const QString &p : present)
            touch(tmp.filePath(p));
        const QString base = tmp.path() + QLatin1Char('/');
        const auto result = findCaseInsensitive(base, asked);
        if (found.isEmpty()) {
            QVERIFY(!result);
        } else {
            QVERIFY(result);
            QCOMPARE(*result, base + found);
        }
        // An absolute path resolves the same way.
        QCOMPARE(resolveCaseInsensitive(base + fromSkinPath(asked)),
                 found.isEmpty() ? base + fromSkinPath(asked) : base + found);
    }

    void newFileTakesExistingFolders()
    {
        QTemporaryDir tmp;
        QDir(tmp.path()).mkpath(QStringLiteral("Skin/Default"));
        const QString base = tmp.path() + QLatin1Char('/');
        QCOMPARE(resolveCaseInsensitive(base, QStringLiteral("skin/default/New.ini")),
                 base + QStringLiteral("Skin/Default/New.ini"));
        QCOMPARE(resolveCaseInsensitive(base, QStringLiteral("skin/other/New.ini")),
                 base + QStringLiteral("Skin/other/New.ini"));
    }

    // A link planted at the target is replaced by the file itself: whatever it points at, a file
    // elsewhere or nothing, stays as it was.
    void atomicWriteReplacesALinkItself_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a file") << false;
        QTest::newRow("dangling link") << true;
    }
    void atomicWriteReplacesALinkItself()
    {
        QFETCH(bool, dangling);
        QTemporaryDir shared, elsewhere;
        const QString pointed = elsewhere.filePath(QStringLiteral("victim"));
        if (!dangling)
            QVERIFY(writeFileAtomically(pointed, "precious"));
        const QString target = shared.filePath(QStringLiteral("phone.mpd"));
        QVERIFY(QFile::link(pointed, target));
        QVERIFY(writeFileAtomically(target, "backup", FileAccess::OwnerOnly));
        QVERIFY(!QFileInfo(target).isSymLink());
        QCOMPARE(readAll(target), QByteArray("backup"));
        QCOMPARE(modeOf(target), 0600);
        QCOMPARE(QFileInfo::exists(pointed), !dangling);
        if (!dangling)
            QCOMPARE(readAll(pointed), QByteArray("precious"));
        QCOMPARE(QDir(shared.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList(QStringLiteral("phone.mpd")));
    }

    void atomicWritePermissions_data()
    {
        QTest::addColumn<int>("existing"); // mode of a file already there, -1 for none
        QTest::addColumn<int>("access");   // FileAccess
        QTest::addColumn<int>("expected");
        QTest::newRow("owner only, new") << -1 << int(FileAccess::OwnerOnly) << 0600;
        QTest::newRow("owner only, replacing 0644") << 0644 << int(FileAccess::OwnerOnly) << 0600;
        QTest::newRow("kept, replacing 0640") << 0640 << int(FileAccess::KeepExisting) << 0640;
        QTest::newRow("kept, new") << -1 << int(FileAccess::KeepExisting) << (0666 & ~022);
    }
    void atomicWritePermissions()
    {
        QFETCH(int, existing);
        QFETCH(int, access);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file"));
        if (existing >= 0) {
            touch(path);
            QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(existing)) == 0);
        }
        const mode_t oldMask = ::umask(022);
        const auto written = writeFileAtomically(path, "data", FileAccess(access));
        ::umask(oldMask);
        QVERIFY2(written, qPrintable(written.error()));
        QCOMPARE(readAll(path), QByteArray("data"));
        QCOMPARE(modeOf(path), expected);
    }

    void atomicWriteFailureLeavesNothing()
    {
        // A target that cannot be replaced stays as it was and leaves no temporary file behind.
        QTemporaryDir dir;
        const QString blocked = dir.filePath(QStringLiteral("sub"));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub/inner")));
        const auto result = writeFileAtomically(blocked, "x");
        QVERIFY(!result);
        QVERIFY(result.error().contains(blocked));
        QVERIFY(QFileInfo(blocked).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList(QStringLiteral("sub")));
    }

    // A new file is made whole or not at all, and a taken name (file, folder, dangling link) is
    // left exactly as it was.
    void createNeverReplaces()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("card.vcf"));
        QVERIFY(createFileAtomically(path, "BEGIN:VCARD\r\n", FileAccess::OwnerOnly));
        QCOMPARE(*readRegularFile(path), QByteArray("BEGIN:VCARD\r\n"));
        const QFile::Permissions others =
            QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QCOMPARE(QFile::permissions(path) & (others | QFile::ReadOwner | QFile::WriteOwner),
                 QFile::ReadOwner | QFile::WriteOwner);

        const talvane::Result<void> again = createFileAtomically(path, "other");
        QVERIFY(!again);
        QVERIFY(again.error().contains(QStringLiteral("exists")));
        QCOMPARE(*readRegularFile(path), QByteArray("BEGIN:VCARD\r\n"));

        QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("taken")));
        QVERIFY(!createFileAtomically(tmp.filePath(QStringLiteral("taken")), "x"));
        QVERIFY(QFile::link(tmp.filePath(QStringLiteral("nowhere")), tmp.filePath(QStringLiteral("link"))));
        QVERIFY(!createFileAtomically(tmp.filePath(QStringLiteral("link")), "x"));
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("nowhere"))));
        QVERIFY(!createFileAtomically(tmp.filePath(QStringLiteral("missing/card.vcf")), "x"));

        // Nothing but the three names is left behind: no temporary file.
        QCOMPARE(
            QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("card.vcf"), QStringLiteral("link"), QStringLiteral("taken")}));
    }
    // What is no regular file of a fitting size is refused without blocking, and the refusal
    // says why; a file of exactly the limit is read whole.
    void readRefusesWithAReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("reason"); // empty: read

        QTest::newRow("at the limit") << QStringLiteral("card.vcf") << qint64(13) << QString();
        QTest::newRow("over the limit")
            << QStringLiteral("card.vcf") << qint64(12) << QStringLiteral("card.vcf is larger than 12 bytes");
        QTest::newRow("missing") << QStringLiteral("gone.vcf") << qint64(100)
                                 << QStringLiteral("cannot open %1: "); // then the system's words
        QTest::newRow("folder") << QStringLiteral("folder") << qint64(100)
                                << QStringLiteral("folder is no regular file");
        QTest::newRow("pipe") << QStringLiteral("pipe") << qint64(100)
                              << QStringLiteral("pipe is no regular file");
    }
    void readRefusesWithAReason()
    {
        QFETCH(QString, name);
        QFETCH(qint64, limit);
        QFETCH(QString, reason);
        QTemporaryDir tmp;
        QFile card(tmp.filePath(QStringLiteral("card.vcf")));
        QVERIFY(card.open(QIODevice::WriteOnly));
        QCOMPARE(card.write("BEGIN:VCARD\r\n"), qint64(13));
        card.close();
        QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("folder")));
        QCOMPARE(::mkfifo(QFile::encodeName(tmp.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);

        const talvane::Result<QByteArray> got = readRegularFile(tmp.filePath(name), limit);
        if (reason.isEmpty()) {
            QCOMPARE(got.valueOr("failed"), QByteArray("BEGIN:VCARD\r\n"));
            return;
        }
        QVERIFY(!got);
        const QString expected = reason.contains(QLatin1String("%1"))
                                     ? reason.arg(tmp.filePath(name))
                                     : tmp.path() + QLatin1Char('/') + reason;
        QVERIFY2(expected.endsWith(QLatin1Char(' ')) ? got.error().startsWith(expected)
                                                     : got.error() == expected,
                 qPrintable(got.error()));
    }

    // The temporary files of writes killed half-way are removed at the next start: only the names
    // of the patterns asked for, only regular files, only those older than the running process.
    void removesLeftoversOfKilledWrites()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QDateTime start = processStartTime();
        // The program file was there before the process; a file made now is younger.
        struct stat exe;
        QCOMPARE(::stat("/proc/self/exe", &exe), 0);
        QVERIFY(start.toSecsSinceEpoch() >= qint64(exe.st_mtim.tv_sec) - 1);
        QVERIFY(start <= QDateTime::currentDateTimeUtc());

        const timespec hourAgo{::time(nullptr) - 3600, 0};
        auto make = [&](const QString &name, bool old) {
            const QString path = tmp.filePath(name);
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("copy of private data");
            f.close();
            if (old) {
                const timespec times[2] = {hourAgo, hourAgo};
                QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
            }
        };
        make(QStringLiteral(".pcInbox.dat.Ab12Cd"), true);
        make(QStringLiteral(".PCSENT.DAT.zzzzzz"), true); // another letter case of the file
        make(QStringLiteral(".talvane-probe-4711-0"), true);
        make(QStringLiteral(".pcInbox.dat.Ef34Gh"), false); // a write under way
        make(QStringLiteral(".pcInbox.dat.toolong"), true); // not mkostemp's six characters
        make(QStringLiteral("pcInbox.dat"), true);
        make(QStringLiteral(".Port.ini.Ab12Cd"), true); // another program's
        make(QStringLiteral("target"), true);
        QVERIFY(QFile::link(tmp.filePath(QStringLiteral("target")),
                            tmp.filePath(QStringLiteral(".pcSent.dat.link01"))));
        const timespec times[2] = {hourAgo, hourAgo};
        QCOMPARE(
            ::utimensat(AT_FDCWD,
                        QFile::encodeName(tmp.filePath(QStringLiteral(".pcSent.dat.link01"))).constData(),
                        times, AT_SYMLINK_NOFOLLOW),
            0);
        QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral(".pcDraft.dat.dir001")));

        const QStringList patterns{temporaryPatternFor(QStringLiteral("pcInbox.dat")),
                                   temporaryPatternFor(QStringLiteral("pcSent.dat")),
                                   temporaryPatternFor(QStringLiteral("pcDraft.dat")), probePattern()};
        QCOMPARE(removeLeftoverTemporaries({tmp.path(), tmp.filePath(QStringLiteral("missing"))}, patterns),
                 3);
        QCOMPARE(
            QDir(tmp.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList{".Port.ini.Ab12Cd", ".pcDraft.dat.dir001", ".pcInbox.dat.Ef34Gh",
                         ".pcInbox.dat.toolong", ".pcSent.dat.link01", "pcInbox.dat", "target"}));
        QCOMPARE(readAll(tmp.filePath(QStringLiteral("target"))), QByteArray("copy of private data"));
    }
};

QTEST_APPLESS_MAIN(TestFiles)
#include "tst_files.moc"
