// The Java descriptor check, the backup file name rule and the transfer worker.
#include "hub/core/backupname.h"
#include "hub/core/ctransferthread.h"
#include "hub/core/jadcheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

using namespace talvane::hub;

class TestJobs : public QObject
{
    Q_OBJECT
private slots:
    void jad_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("jar");
        QTest::addColumn<bool>("passes");
        const QString jar = QStringLiteral("Game.jar");
        QTest::newRow("plain") << QByteArray("MIDlet-Name: Snake\r\nMIDlet-Version: 1.0\r\n") << jar << true;
        QTest::newRow("missing JAR") << QByteArray("MIDlet-Name: Snake\n") << QString() << false;
        QTest::newRow("JAR in other case")
            << QByteArray("MIDlet-Name: Snake\n") << QStringLiteral("GAME.JAR") << true;
        QTest::newRow("other JAR only")
            << QByteArray("MIDlet-Name: Snake\n") << QStringLiteral("Other.jar") << false;
        QTest::newRow("blank line after the key")
            << QByteArray("MIDlet-Name:\r\n\r\n  Snake \r\n") << jar << true;
        QTest::newRow("character above 126") << QByteArray("MIDlet-Name: Caf\xc3\xa9\n") << jar << false;
        QTest::newRow("control character") << QByteArray("MIDlet-Name: Sn\x01ke\n") << jar << false;
        QTest::newRow("tilde and blank inside") << QByteArray("MIDlet-Name: ~ Snake ~\n") << jar << true;
        QTest::newRow("no key") << QByteArray("MIDlet-Vendor: Orvik\n") << jar << false;
        QTest::newRow("key in other case") << QByteArray("midlet-name: Snake\n") << jar << false;
        QTest::newRow("empty value at the end")
            << QByteArray("MIDlet-Vendor: Orvik\nMIDlet-Name: \r\n") << jar << false;
        QTest::newRow("empty file") << QByteArray() << jar << false;
        // The first occurrence counts.
        QTest::newRow("second key is good")
            << QByteArray("MIDlet-Name: Caf\xc3\xa9\nMIDlet-Name: Snake\n") << jar << false;
    }
    void jad()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, jar);
        QFETCH(bool, passes);
        QTemporaryDir dir;
        const QString jad = dir.filePath("Game.jad");
        QVERIFY(write(jad, content));
        if (!jar.isEmpty())
            QVERIFY(write(dir.filePath(jar), "PK\x03\x04"));
        QCOMPARE(checkJad(jad), passes);
    }

    void jadOddFiles()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("Game.jar")));
        QVERIFY(write(dir.filePath("Game.jad"), "MIDlet-Name: Snake\n"));
        QVERIFY(!checkJad(dir.filePath("Game.jad")));
        QVERIFY(write(dir.filePath("Other.jar"), "PK"));
        QVERIFY(!checkJad(dir.filePath("Other.jad")));
        // A descriptor named without an extension takes the JAR of its whole name.
        QVERIFY(write(dir.filePath("Snake"), "MIDlet-Name: Snake\n"));
        QVERIFY(write(dir.filePath("Snake.jar"), "PK"));
        QVERIFY(checkJad(dir.filePath("Snake")));
    }

    void midletNames_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("trailing blanks and tabs")
            << QByteArray("MIDlet-Name: Snake \t\r\n") << QByteArray("Snake");
        QTest::newRow("no line end") << QByteArray("MIDlet-Name:Snake") << QByteArray("Snake");
        QTest::newRow("next key when the value is empty")
            << QByteArray("MIDlet-Name:\nMIDlet-Vendor: Orvik\n") << QByteArray("MIDlet-Vendor: Orvik");
        QTest::newRow("inside another key") << QByteArray("X-MIDlet-Name: Snake\n") << QByteArray("Snake");
    }
    void midletNames()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, name);
        QCOMPARE(midletName(content), name);
    }

    void backupNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("file");
        QTest::newRow("phone") << QStringLiteral("/b/phone") << QStringLiteral("/b/phone.mpd");
        QTest::newRow("phone.MPD") << QStringLiteral("/b/phone.MPD") << QStringLiteral("/b/phone.MPD");
        QTest::newRow("phone.mpd") << QStringLiteral("/b/phone.mpd") << QStringLiteral("/b/phone.mpd");
        QTest::newRow("phone.txt") << QStringLiteral("/b/phone.txt") << QStringLiteral("/b/phone.txt.mpd");
        QTest::newRow("dot in the folder")
            << QStringLiteral("/b.mpd/phone") << QStringLiteral("/b.mpd/phone.mpd");
        QTest::newRow("ends with a dot") << QStringLiteral("/b/phone.") << QStringLiteral("/b/phone..mpd");
    }
    void backupNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, file);
        QCOMPARE(backupFileName(chosen), file);
    }

    // A second job is refused while the first runs; waiting tells whether it has ended.
    void worker()
    {
        std::atomic<bool> release{false};
        std::atomic<int> runs{0};
        CTransferThread thread;
        QVERIFY(thread.wait(0));
        QVERIFY(thread.start([&] {
            while (!release.load())
                std::this_thread::yield();
            runs.fetch_add(1);
        }));
        QVERIFY(thread.running());
        QVERIFY(!thread.wait(20));
        QVERIFY(!thread.start([&] { runs.fetch_add(10); }, 20));
        release.store(true);
        QVERIFY(thread.wait(-1));
        QVERIFY(thread.start([&] { runs.fetch_add(100); }));
        QVERIFY(thread.wait(5000));
        QCOMPARE(runs.load(), 101);
    }

private:
    static bool write(const QString &path, const QByteArray &content)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
    }
};

QTEST_APPLESS_MAIN(TestJobs)
#include "tst_jobs.moc"
