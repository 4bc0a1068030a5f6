#include "skinkit/inifile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <signal.h>
#include <sys/stat.h>

using namespace talvane::skinkit;
namespace platform = talvane::platform;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(data), data.size());
}

const QByteArray kSkin = "; Port settings, kept by hand\r\n"
                         "\r\n"
                         "[Port]\r\n"
                         "Com = 3   ; trailing comment\r\n"
                         "unknown=\"quoted\"\r\n"
                         "\r\n"
                         "[Task]\r\n"
                         "Title=Old title\r\n"
                         "Other=1\r\n";

const QByteArray kDuplicates = "[Panel]\nk=1\n[panel]\nk=2\nonly=x\n";

} // namespace

class TestIniWriter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keepsEveryOtherLine_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("in place, other case")
            << kSkin << QByteArray("port") << QByteArray("com") << QByteArray("5")
            << QByteArray(kSkin).replace("Com = 3   ; trailing comment", "Com=5");
        QTest::newRow("added to its section, before the blank line")
            << kSkin << QByteArray("Port") << QByteArray("module") << QByteArray("2")
            << QByteArray(kSkin).replace("unknown=\"quoted\"\r\n", "unknown=\"quoted\"\r\nmodule=2\r\n");
        QTest::newRow("added to the last section")
            << kSkin << QByteArray("TASK") << QByteArray("New") << QByteArray("x") << kSkin + "New=x\r\n";
        QTest::newRow("new section") << kSkin << QByteArray("Extra") << QByteArray("k") << QByteArray("v")
                                     << kSkin + "[Extra]\r\nk=v\r\n";
        QTest::newRow("missing file") << QByteArray("<missing>") << QByteArray("Port") << QByteArray("Com")
                                      << QByteArray("4") << QByteArray("[Port]\nCom=4\n");
        QTest::newRow("empty file") << QByteArray() << QByteArray("Port") << QByteArray("Com")
                                    << QByteArray("4") << QByteArray("[Port]\nCom=4\n");
        QTest::newRow("last line without end")
            << QByteArray("[Port]\nCom=1") << QByteArray("Port") << QByteArray("module") << QByteArray("0")
            << QByteArray("[Port]\nCom=1\nmodule=0");
        QTest::newRow("first of duplicates changes")
            << QByteArray("[a]\nk=1\n[A]\nk=2\n") << QByteArray("a") << QByteArray("k") << QByteArray("9")
            << QByteArray("[a]\nk=9\n[A]\nk=2\n");
        QTest::newRow("line ends in a value become blanks")
            << QByteArray("[a]\nk=1\nj=2\n") << QByteArray("a") << QByteArray("k") << QByteArray("x\r\ny")
            << QByteArray("[a]\nk=x  y\nj=2\n");
        QTest::newRow("byte-order mark kept, its section found")
            << QByteArray("\xEF\xBB\xBF[Port]\nCom=1\n") << QByteArray("Port") << QByteArray("Com")
            << QByteArray("2") << QByteArray("\xEF\xBB\xBF[Port]\nCom=2\n");
        QTest::newRow("CR-only file keeps its line ends")
            << QByteArray("[a]\rk=1\r") << QByteArray("a") << QByteArray("j") << QByteArray("2")
            << QByteArray("[a]\rk=1\rj=2\r");
    }

    void keepsEveryOtherLine()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Port.ini"));
        if (before != "<missing>")
            writeAll(path, before);
        QVERIFY(iniWrite(path, section, key, value));
        QCOMPARE(readAll(path), after);
        // What was written reads back.
        QCOMPARE(iniValue(path, section, key),
                 std::optional<QByteArray>(QByteArray(value).replace('\r', ' ').replace('\n', ' ')));
        // Nothing else is left in the folder (no temporary file).
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Port.ini")});
    }

    // Of several sections of one name only the first counts, for the readers and the writer alike.
    void duplicateSectionsActOnTheFirst_data()
    {
        QTest::addColumn<QByteArray>("op"); // set, remove
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QByteArray>("readBack"); // the value then read, "<none>" for none
        QTest::newRow("set a key only the later one holds")
            << QByteArray("set") << QByteArray("only")
            << QByteArray("[Panel]\nk=1\nonly=9\n[panel]\nk=2\nonly=x\n") << false << QByteArray("9");
        QTest::newRow("set a key both hold")
            << QByteArray("set") << QByteArray("k") << QByteArray("[Panel]\nk=9\n[panel]\nk=2\nonly=x\n")
            << false << QByteArray("9");
        QTest::newRow("remove a key only the later one holds")
            << QByteArray("remove") << QByteArray("only") << kDuplicates << false << QByteArray("<none>");
        QTest::newRow("remove a key both hold")
            << QByteArray("remove") << QByteArray("k") << QByteArray("[Panel]\n[panel]\nk=2\nonly=x\n")
            << true << QByteArray("<none>");
    }
    void duplicateSectionsActOnTheFirst()
    {
        QFETCH(QByteArray, op);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, after);
        QFETCH(bool, removed);
        QFETCH(QByteArray, readBack);
        platform::IniDocument doc(kDuplicates);
        QCOMPARE(doc.value("Panel", "only"), std::nullopt);
        if (op == "set")
            doc.setValue("Panel", key, "9");
        else
            QCOMPARE(doc.removeKey("PANEL", key), removed);
        QCOMPARE(doc.toBytes(), after);
        const auto value = doc.value("panel", key);
        QCOMPARE(value.value_or("<none>"), readBack);
        const auto entries = doc.entries("Panel", 1000);
        for (const auto &e : entries)
            QVERIFY2(e.value != "2" && e.value != "x", "an entry of the later section");
    }

    void writesTheExistingFileWhateverItsCase()
    {
        QTemporaryDir dir;
        writeAll(dir.filePath(QStringLiteral("port.ini")), "[port]\ncom=1\n");
        QFile::setPermissions(dir.filePath(QStringLiteral("port.ini")), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(iniWrite(dir.filePath(QStringLiteral("Port.ini")), "Port", "Com", "7"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("port.ini")});
        QCOMPARE(readAll(dir.filePath(QStringLiteral("port.ini"))), QByteArray("[port]\ncom=7\n"));
        // The file keeps its permissions.
        QCOMPARE(QFile::permissions(dir.filePath(QStringLiteral("port.ini"))) & 0x7077,
                 QFile::ReadOwner | QFile::WriteOwner);
    }

    void failureLeavesTheFile()
    {
        QTemporaryDir dir;
        // A file too large to be read as settings is not replaced by one holding only the new key.
        const QString huge = dir.filePath(QStringLiteral("huge.ini"));
        const QByteArray content = "[Port]\nCom=1\n" + QByteArray(9 << 20, ';');
        writeAll(huge, content);
        QVERIFY(!iniWrite(huge, "Port", "Com", "2"));
        QCOMPARE(readAll(huge), content);

        // A folder that does not exist: nothing is written, and the result says so.
        const auto result = iniWrite(dir.filePath(QStringLiteral("nowhere/Port.ini")), "Port", "Com", "1");
        QVERIFY(!result);
        QVERIFY(!result.error().isEmpty());
    }

    void survivesKillDuringWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("state.ini"));
        const qsizetype size = 4 << 20;
        auto content = [&](char c) {
            return "; keep this line\n[Data]\nbig=" + QByteArray(size, c) + "\n[Tail]\nx=1\n";
        };
        const QByteArray a = content('a');
        const QByteArray b = content('b');
        writeAll(path, a);

        QRandomGenerator gen(20261224);
        int kills = 0;
        for (int round = 0; round < 12; ++round) {
            QProcess child;
            child.start(QStringLiteral(CHILD_PATH), {path, QString::number(size)});
            QVERIFY(child.waitForStarted());
            QVERIFY(child.waitForReadyRead(20000)); // it has finished one write and is in the next
            QTest::qSleep(int(gen.bounded(1, 40)));
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(20000));
            if (child.exitStatus() == QProcess::CrashExit)
                ++kills;
            const QByteArray now = readAll(path);
            QVERIFY2(now == a || now == b,
                     qPrintable(
                         QStringLiteral("round %1: %2 bytes of neither version").arg(round).arg(now.size())));
        }
        QCOMPARE(kills, 12);
    }
};

QTEST_APPLESS_MAIN(TestIniWriter)
#include "tst_iniwriter.moc"
