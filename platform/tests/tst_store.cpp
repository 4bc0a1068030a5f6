#include "platform/instancelock.h"
#include "platform/overlay.h"
#include "platform/paths.h"
#include "platform/processstarter.h"
#include "platform/userstore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace talvane::platform;

namespace {
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// While it lives, the calling thread of a root process is held to permission bits like any user
// (its effective CAP_DAC_OVERRIDE is dropped, and raised again at the end).
class PermissionBitsApply
{
public:
    PermissionBitsApply()
    {
        if (::geteuid() != 0)
            return;
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        m_active = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~PermissionBitsApply()
    {
        if (m_active)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    PermissionBitsApply(const PermissionBitsApply &) = delete;
    PermissionBitsApply &operator=(const PermissionBitsApply &) = delete;

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_active = false;
};

} // namespace

// The per-user store, the single-instance locks, the overlay and process start: the services
// that several programs share at once.
class TestStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_home.filePath(QStringLiteral("run"))));
    }

    void keysAndValues()
    {
        UserStore store;
        QCOMPARE(store.path(), m_home.filePath(QStringLiteral("config/Talvane/registry.ini")));
        const QString key = QStringLiteral("Software\\Qorin\\Mobile\\1.00.0000.01");
        QVERIFY(!store.keyExists(key));
        QVERIFY(store.createKey(key));
        QVERIFY(store.keyExists(key));
        QVERIFY(store.keyExists(QStringLiteral("HKEY_CURRENT_USER\\software\\qorin\\mobile\\1.00.0000.01")));
        QVERIFY(!store.keyExists(QStringLiteral("Software\\Qorin\\Mobile\\")));
        QVERIFY(!store.value(key, QStringLiteral("DB")));

        QVERIFY(store.setValue(key, QStringLiteral("DB"),
                               QStringLiteral("/home/u/.local/share/Orvik/Mobile1.0/ThumbDB")));
        QVERIFY(store.setValue(key, QStringLiteral("Temp"), QStringLiteral("/tmp/x")));
        QCOMPARE(store.value(key, QStringLiteral("db")),
                 QStringLiteral("/home/u/.local/share/Orvik/Mobile1.0/ThumbDB"));
        QVERIFY(store.deleteValue(key, QStringLiteral("DB")));
        QVERIFY(!store.deleteValue(key, QStringLiteral("DB")));
        QVERIFY(!store.value(key, QStringLiteral("DB")));
        QCOMPARE(store.value(key, QStringLiteral("Temp")), QStringLiteral("/tmp/x"));
        QVERIFY(store.keyExists(key)); // a key with no values left still exists
        QCOMPARE(readAll(store.path()), QByteArray("[Software\\Qorin\\Mobile\\1.00.0000.01]\nTemp=/tmp/x\n"));
    }

    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "C:/x";
        QTest::newRow("empty") << "";
        QTest::newRow("blanks at the ends") << "  padded  ";
        QTest::newRow("quoted") << "\"quoted\"";
        QTest::newRow("single quote first") << "'tis";
        QTest::newRow("equals and semicolon") << "a=b;c";
        QTest::newRow("non-ASCII") << "/home/\u00fc/\u6587\u4ef6";
    }

    void valuesRoundTrip()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        UserStore store(dir.filePath(QStringLiteral("registry.ini")));
        QVERIFY(store.setValue(QStringLiteral("K"), QStringLiteral("v"), value));
        QCOMPARE(store.value(QStringLiteral("K"), QStringLiteral("v")), value);
    }

    void twoProgramsLoseNoUpdate()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("registry.ini"));
        const int count = 150;
        QProcess a, b;
        a.start(QStringLiteral(CHILD_PATH),
                {QStringLiteral("store"), path, QStringLiteral("a"), QString::number(count)});
        b.start(QStringLiteral(CHILD_PATH),
                {QStringLiteral("store"), path, QStringLiteral("b"), QString::number(count)});
        QVERIFY(a.waitForFinished(60000));
        QVERIFY(b.waitForFinished(60000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        UserStore store(path);
        int missing = 0;
        for (int i = 0; i < count; ++i) {
            for (const char *prefix : {"a", "b"}) {
                if (store.value(QStringLiteral("Software\\Test"),
                                QLatin1String(prefix) + QString::number(i)) != QString::number(i))
                    ++missing;
            }
        }
        QCOMPARE(missing, 0);
    }

    void singleInstance()
    {
        const QString name = QStringLiteral("QorinMedia Manager");
        QVERIFY(!InstanceLock::isHeld(name));
        {
            auto lock = InstanceLock::acquire(name);
            QVERIFY(lock && lock->holds());
            QVERIFY(InstanceLock::isHeld(name));
            QVERIFY(!InstanceLock::acquire(name));
            QVERIFY(!InstanceLock::isHeld(QStringLiteral("VhoCheckClass")));
        }
        QVERIFY(!InstanceLock::isHeld(name));
        QVERIFY(QFileInfo(InstanceLock::lockPath(name))
                    .absolutePath()
                    .startsWith(m_home.filePath(QStringLiteral("run"))));

        // Held by another program, and released when that program dies.
        QProcess other;
        other.start(QStringLiteral(CHILD_PATH), {QStringLiteral("lock"), QStringLiteral("VhoCheckClass")});
        QVERIFY(other.waitForReadyRead(20000));
        QCOMPARE(other.readAll().trimmed(), QByteArray("locked"));
        QVERIFY(InstanceLock::isHeld(QStringLiteral("VhoCheckClass")));
        other.kill();
        QVERIFY(other.waitForFinished(20000));
        QVERIFY(!InstanceLock::isHeld(QStringLiteral("VhoCheckClass")));
    }

    // Asking whether a program runs never makes that program, starting at the same moment,
    // believe it is the second one.
    void lookingDoesNotTakeTheLock()
    {
        const QString name = QStringLiteral("QorinMedia Manager");
        QProcess prober;
        prober.start(QStringLiteral(CHILD_PATH), {QStringLiteral("probe"), name});
        QVERIFY(prober.waitForReadyRead(20000));
        int refused = 0;
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < 300) {
            auto lock = InstanceLock::acquire(name);
            if (!lock)
                ++refused;
        }
        prober.kill();
        QVERIFY(prober.waitForFinished(20000));
        QCOMPARE(refused, 0);
    }

    void overlayOnlyWhenProgramDirIsReadOnly()
    {
        // A writable program directory: files stay there, the overlay is never looked at.
        QTemporaryDir program;
        setProgramDir(program.path());
        QDir().mkpath(overlayDir());
        QFile::remove(overlayDir() + QStringLiteral("Port.ini"));
        QVERIFY(QFile(overlayDir() + QStringLiteral("Port.ini")).open(QIODevice::WriteOnly));
        QFile shipped(program.filePath(QStringLiteral("port.ini")));
        QVERIFY(shipped.open(QIODevice::WriteOnly));
        shipped.write("[Port]\nCom=2\nmodule=1\n");
        shipped.close();
        QVERIFY(programDirWritable());
        QCOMPARE(programFileForRead(QStringLiteral("Port.ini")),
                 program.filePath(QStringLiteral("port.ini")));
        QCOMPARE(programFileForWrite(QStringLiteral("Port.ini")),
                 program.filePath(QStringLiteral("port.ini")));
        QCOMPARE(programFileForWrite(QStringLiteral("pcSent.dat")),
                 program.filePath(QStringLiteral("pcSent.dat")));
        QFile::remove(overlayDir() + QStringLiteral("Port.ini"));

        // A packaged program directory is never written, even where the bits would allow it
        // (root), and not even probed.
        QFile marker(program.filePath(QString::fromLatin1(kSystemInstallMarker)));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        const auto entriesBefore =
            QDir(program.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY(!programDirWritable());
        QCOMPARE(QFileInfo(programFileForWrite(QStringLiteral("pcSent.dat"))).absolutePath() +
                     QLatin1Char('/'),
                 overlayDir());
        QCOMPARE(QDir(program.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 entriesBefore);
        QVERIFY(marker.remove());

        // A program directory that cannot be written. Root passes permission bits through
        // CAP_DAC_OVERRIDE, so this thread gives that up while it looks.
        QVERIFY(QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::ExeOwner));
        const QString readOnly = program.path();
        const QString shippedPath = program.filePath(QStringLiteral("port.ini"));
        PermissionBitsApply strict;
        setProgramDir(readOnly);
        QVERIFY(!programDirWritable());
        const QString shippedName = QStringLiteral("PORT.INI");
        // Not in the overlay yet: read in the program directory.
        QCOMPARE(programFileForRead(shippedName), shippedPath);
        // The first write copies the shipped file into the overlay and goes there.
        const QString target = programFileForWrite(shippedName);
        QCOMPARE(QFileInfo(target).absolutePath() + QLatin1Char('/'), overlayDir());
        QCOMPARE(readAll(target), QByteArray("[Port]\nCom=2\nmodule=1\n"));
        // From now on it is read from the overlay.
        QCOMPARE(programFileForRead(shippedName), target);
        QCOMPARE(programFileForWrite(QStringLiteral("pcDraft.dat")),
                 overlayDir() + QStringLiteral("pcDraft.dat"));

        QCOMPARE(readAll(shippedPath), QByteArray("[Port]\nCom=2\nmodule=1\n")); // the shipped file untouched
        setProgramDir(QString());
        QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void startsWithoutShellOrWaiting()
    {
        QTemporaryDir dir;
        const QString odd = dir.filePath(QStringLiteral("a;b $(x) 'c'"));
        QVERIFY(startProgram(QStringLiteral("/usr/bin/touch"), {odd}));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(odd), 10000);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
        QVERIFY(!startProgram(dir.filePath(QStringLiteral("NoSuchProgram"))));
        QVERIFY(!startProgram(dir.path())); // a folder is no program
    }

    void recordingStarter()
    {
        RecordingProcessStarter recorder;
        recorder.answers = {false};
        QVERIFY(!startProgram(QStringLiteral("/opt/suite/LensRoom"), {QStringLiteral("/load:0")}));
        QVERIFY(startProgram(QStringLiteral("/opt/suite/BorderKit")));
        QCOMPARE(recorder.starts.size(), std::size_t(2));
        QCOMPARE(recorder.starts[0].program, QStringLiteral("/opt/suite/LensRoom"));
        QCOMPARE(recorder.starts[0].arguments, QStringList{QStringLiteral("/load:0")});
        QVERIFY(recorder.starts[1].arguments.isEmpty());
    }

private:
    QTemporaryDir m_home;
};

QTEST_APPLESS_MAIN(TestStore)
#include "tst_store.moc"
