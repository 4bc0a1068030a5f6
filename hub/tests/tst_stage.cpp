// The staged PhoneHub as a user starts it, on a private X screen, against the handset emulator: the
// main window with the default skin (its picture is kept as a test artefact), and the SMS task,
// which finds the handset, writes its port to Port.ini and starts MsgDesk (a stand-in here that
// records what it was started with and what Port.ini held then).
#include "emulator/handsetemulator.h"
#include "platform/serialport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

const QString kStage = QStringLiteral(TALVANE_STAGE_DIR "/");
const QString kArtefacts = QStringLiteral(TEST_ARTEFACT_DIR "/");
constexpr int kComPort = 7;

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

// Runs a short command and gives its standard output.
QByteArray run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    if (!p.waitForFinished(10000))
        p.kill();
    return p.readAllStandardOutput();
}

} // namespace

class TestStage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (m_xvfb.isEmpty() || m_xdotool.isEmpty())
            QSKIP("needs Xvfb and xdotool (scripts/common.sh installs them)");
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(kArtefacts));
        makeProgramDir();
        startScreen();
    }
    void cleanupTestCase()
    {
        if (m_hub.state() != QProcess::NotRunning) {
            m_hub.kill();
            m_hub.waitForFinished(5000);
        }
        m_app.reset();
        if (m_screen.state() != QProcess::NotRunning) {
            m_screen.terminate();
            m_screen.waitForFinished(5000);
        }
    }

    void smsTaskFindsTheHandset()
    {
        // Every numbered port leads nowhere but the handset's; Port.ini names a dead one.
        for (int n = 1; n <= 16; ++n)
            QVERIFY(talvane::platform::setComPortLink(n, m_dir.filePath("no-such-device")));
        talvane::emulator::HandsetEmulator handset;
        QVERIFY(handset.start());
        QVERIFY(handset.linkComPort(kComPort));
        QVERIFY(writeFile(m_program + "Port.ini", "[Port]\r\nCom=3\r\nmodule=1\r\n"));

        m_hub.setProcessEnvironment(m_env);
        m_hub.start(m_program + "PhoneHub", {});
        QVERIFY(m_hub.waitForStarted(10000));
        const QByteArray window = waitForWindow();
        QVERIFY2(!window.isEmpty(), "the hub's window did not show");
        QVERIFY(readFile(m_program + "Port.ini").contains("Title=Orvik Talvane"));

        // The main window as the user sees it.
        QImage shot;
        QTRY_VERIFY_WITH_TIMEOUT(!(shot = grab(window)).isNull() && looksSkinned(shot), 10000);
        QVERIFY(shot.save(kArtefacts + "phonehub-main-window.png"));
        QCOMPARE(shot.size(), QSize(800, 570));

        // The SMS button: Button4 of the task panel, which lies 28 pixels below the system bar's top.
        xdotool({"mousemove", "--window", window, "664", "208", "click", "1"});
        const QString record = m_program + "msgdesk-started.txt";
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 20000);
        QTRY_VERIFY(readFile(record).contains("end"));
        const QByteArray seen = readFile(record);
        QVERIFY2(seen.startsWith("arguments: 0\n"), seen.constData());
        QVERIFY2(seen.contains("Com=7"), seen.constData());
        QVERIFY(readFile(m_program + "Port.ini").startsWith("[Port]\r\nCom=7\r\nmodule=1\r\n"));

        // The hub shows itself again, and its Close button ends it.
        QTRY_VERIFY_WITH_TIMEOUT(!waitForWindow().isEmpty(), 10000);
        xdotool({"mousemove", "--window", window, "784", "14", "click", "1"});
        QVERIFY(m_hub.waitForFinished(10000));
        QCOMPARE(m_hub.exitCode(), 0);
    }

    // Started in a Chinese locale, the hub takes the shipped pack of its language: the window's
    // title and the product title it writes are Chinese.
    void theLocaleNamesTheWindow_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title");
        QTest::newRow("zh_TW") << "zh_TW.UTF-8" << QStringLiteral("歐維克 Talvane");
        QTest::newRow("zh_CN") << "zh_CN.UTF-8" << QStringLiteral("欧维克 Talvane");
    }
    void theLocaleNamesTheWindow()
    {
        QFETCH(QString, locale);
        QFETCH(QString, title);
        QProcessEnvironment env = m_env;
        for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            env.remove(QString::fromLatin1(name));
        env.insert("LANG", locale);
        m_hub.setProcessEnvironment(env);
        m_hub.start(m_program + "PhoneHub", {});
        QVERIFY(m_hub.waitForStarted(10000));
        const QByteArray window = waitForWindow();
        QVERIFY2(!window.isEmpty(), "the hub's window did not show");
        QCOMPARE(QString::fromUtf8(run(m_xdotool, {"getwindowname", window}, m_env).trimmed()), title);
        QVERIFY(readFile(m_program + "Port.ini").contains("Title=" + title.toUtf8() + "\r\n"));
        QImage shot;
        QTRY_VERIFY_WITH_TIMEOUT(!(shot = grab(window)).isNull() && looksSkinned(shot), 10000);
        QVERIFY(shot.save(kArtefacts + "phonehub-main-window-" + locale.left(5) + ".png"));
        xdotool({"mousemove", "--window", window, "784", "14", "click", "1"});
        QVERIFY(m_hub.waitForFinished(10000));
    }

private:
    // A program directory of its own beside the staged one: the programs and libraries linked in (so
    // that each finds its directory here), the shipped folders shared, Port.ini and MsgDesk its own.
    void makeProgramDir()
    {
        m_program = m_dir.filePath("program/");
        QVERIFY(QDir().mkpath(m_program));
        for (const QFileInfo &entry : QDir(kStage).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            const QString name = entry.fileName();
            const QString target = m_program + name;
            if (name == QLatin1String("Port.ini") || name == QLatin1String("MsgDesk") ||
                name == QLatin1String("CardSync"))
                continue;
            if (entry.isDir())
                QVERIFY(QFile::link(entry.absoluteFilePath(), target));
            else if (::link(QFile::encodeName(entry.absoluteFilePath()).constData(),
                            QFile::encodeName(target).constData()) != 0)
                QVERIFY(QFile::copy(entry.absoluteFilePath(), target));
        }
        QVERIFY(writeFile(m_program + "MsgDesk",
                          "#!/bin/sh\n"
                          "here=$(dirname \"$0\")\n"
                          "{ echo \"arguments: $#\"; cat \"$here/Port.ini\"; echo end; } "
                          "> \"$here/msgdesk-started.txt.new\"\n"
                          "mv \"$here/msgdesk-started.txt.new\" \"$here/msgdesk-started.txt\"\n"));
        QVERIFY(QFile::setPermissions(
            m_program + "MsgDesk", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

        for (const char *name : {"home", "config", "data", "runtime"})
            QVERIFY(QDir().mkpath(m_dir.filePath(QString::fromLatin1(name))));
        QFile::setPermissions(m_dir.filePath("runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath("config")));
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("HOME", m_dir.filePath("home"));
        m_env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
        m_env.insert("XDG_DATA_HOME", m_dir.filePath("data"));
        m_env.insert("XDG_RUNTIME_DIR", m_dir.filePath("runtime"));
    }

    // A private X screen, and this test's own connection to it for taking pictures.
    void startScreen()
    {
        int display = 90;
        while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)) ||
               QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
            ++display;
        const QString name = QStringLiteral(":%1").arg(display);
        m_screen.start(m_xvfb, {name, "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        QVERIFY(m_screen.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)), 10000);
        m_env.insert("DISPLAY", name);
        m_env.insert("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", name.toLatin1());
        static int argc = 1;
        static char arg0[] = "hub_stage_tests";
        static char *argv[] = {arg0, nullptr};
        qputenv("QT_QPA_PLATFORM", "xcb");
        m_app.emplace(argc, argv);
    }

    QByteArray waitForWindow()
    {
        for (int i = 0; i < 150; ++i) {
            const QByteArray found =
                run(m_xdotool, {"search", "--onlyvisible", "--pid", QString::number(m_hub.processId())},
                    m_env)
                    .split('\n')
                    .value(0)
                    .trimmed();
            if (!found.isEmpty())
                return found;
            QTest::qWait(100);
        }
        return QByteArray();
    }

    void xdotool(const QStringList &arguments) { run(m_xdotool, arguments, m_env); }

    QImage grab(const QByteArray &window)
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->grabWindow(WId(window.toULongLong())).toImage() : QImage();
    }

    // The picture shows the skin, not an empty window: the system bar's blue, the light header and a
    // task button's face where the skin puts them.
    static bool looksSkinned(const QImage &shot)
    {
        if (shot.size() != QSize(800, 570))
            return false;
        const QColor bar = shot.pixelColor(400, 14);
        const QColor header = shot.pixelColor(300, 40);
        const QColor card = shot.pixelColor(610, 240);
        return bar.blue() > 100 && bar.red() < 40 && header.lightness() > 220 && card.lightness() > 200 &&
               qAbs(card.red() - card.blue()) < 20;
    }

    QTemporaryDir m_dir{QStringLiteral(TEST_BINARY_DIR "/stage-XXXXXX")};
    QString m_program;
    QString m_xvfb, m_xdotool;
    QProcessEnvironment m_env;
    QProcess m_screen;
    QProcess m_hub;
    std::optional<QGuiApplication> m_app;
};

QTEST_APPLESS_MAIN(TestStage)
#include "tst_stage.moc"
