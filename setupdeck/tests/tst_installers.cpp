#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

const QString kDisc = QStringLiteral(TALVANE_STAGE_DIR "/disc/");

struct Run
{
    int code = -1;
    QString output; // standard output and error together
};

bool writeFile(const QString &path, const QByteArray &content, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    return true;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(source, target)) // keeps the permissions
            return false;
    }
    return true;
}

// Every entry under dir: its kind, permissions, size, modification time, link target and content.
QMap<QString, QString> snapshot(const QString &dir)
{
    QMap<QString, QString> entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString what;
        if (info.isSymLink())
            what = QStringLiteral("link ") + info.symLinkTarget();
        else if (info.isDir())
            what = QStringLiteral("folder");
        else
            what = QStringLiteral("file %1 %2 %3 ")
                       .arg(int(info.permissions()))
                       .arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch()) +
                   QString::fromLatin1(
                       QCryptographicHash::hash(readFile(info.filePath()), QCryptographicHash::Md5).toHex());
        entries.insert(info.filePath().mid(dir.size()), what);
    }
    return entries;
}

} // namespace

class TestInstallers : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void suiteInstallsForTheUser_data();
    void suiteInstallsForTheUser();
    void suiteAsksFirst_data();
    void suiteAsksFirst();
    void suiteInstallsOnlyItsOwnFiles();
    void suiteRefusesABadList_data();
    void suiteRefusesABadList();
    void stagedListIsTheSuite();
    void installersOpenATerminal_data();
    void installersOpenATerminal();
    void suiteFollowsTheProgramDirectory();
    void suiteDryRunChangesNothing();
    void suiteRemoval_data();
    void suiteRemoval();
    void installedProgramsUseOnlyTheirOwnLibraries();

    void driverDryRun();
    void driverAsksFirst_data();
    void driverAsksFirst();

    void runtimeDryRun_data();
    void runtimeDryRun();
    void runtimeAsksFirst_data();
    void runtimeAsksFirst();
    void runtimeListIsTheBuildScriptsList();

private:
    Run run(const QString &program, const QStringList &arguments, const QByteArray &input = {},
            const QMap<QString, QString> &environment = {});
    void makeProgramDirectory();
    // The disc's list of the suite's files, as the build writes it.
    bool writeSuiteList(const QStringList &files);
    QString lib() const { return m_home + QStringLiteral("/.local/lib/talvane/"); }
    QString bin() const { return m_home + QStringLiteral("/.local/bin/"); }
    QString apps() const { return m_home + QStringLiteral("/.local/share/applications/"); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_stage; // the program directory holding the disc, with its trailing '/'
    QString m_home;
    QString m_shims; // stand-ins for the commands that change the system; they only write to m_log
    QString m_log;
};

void TestInstallers::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_stage = m_dir->filePath(QStringLiteral("stage/"));
    m_home = m_dir->filePath(QStringLiteral("home"));
    m_shims = m_dir->filePath(QStringLiteral("shims/"));
    m_log = m_dir->filePath(QStringLiteral("system-commands.log"));
    QVERIFY(QDir().mkpath(m_home));
    for (const char *name : {"Common", "Talvane", "Driver", "Runtime"})
        QVERIFY(
            copyTree(kDisc + QLatin1String(name), m_stage + QStringLiteral("disc/") + QLatin1String(name)));
    const QByteArray shim = "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> \"" + m_log.toUtf8() +
                            "\"\n"
                            "[ \"$(basename \"$0\")\" = install ] && cp \"$3\" \"" +
                            m_log.toUtf8() + ".rule\"\nexit 0\n";
    for (const char *name : {"usermod", "install", "udevadm", "apt-get"})
        QVERIFY(writeFile(m_shims + QLatin1String(name), shim, true));
    // Not root, the installers go through sudo or pkexec: these run the command's stand-in, so that
    // the tests see the same commands whoever runs them.
    for (const char *name : {"sudo", "pkexec"})
        QVERIFY(writeFile(m_shims + QLatin1String(name), "#!/bin/sh\nexec \"$@\"\n", true));
}

Run TestInstallers::run(const QString &program, const QStringList &arguments, const QByteArray &input,
                        const QMap<QString, QString> &environment)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home);
    env.insert(QStringLiteral("PATH"), m_shims + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    for (const char *name :
         {"XDG_DATA_HOME", "DISPLAY", "WAYLAND_DISPLAY", "SUDO_USER", "XDG_CURRENT_DESKTOP"})
        env.remove(QLatin1String(name));
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    if (!process.waitForStarted())
        return result;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return result;
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// Three of the four programs with menu entries (CardSync is missing; PicReel lives in its show
// folder, as staged), a command-line tool for users and one for developers, libraries, a relative
// link, skin files and the default Port.ini.
void TestInstallers::makeProgramDirectory()
{
    for (const char *name : {"PhoneHub", "MsgDesk", "show/PicReel", "handset-transfer", "handset-emulator"})
        QVERIFY(writeFile(m_stage + QLatin1String(name), QByteArray("#!/bin/sh\necho ") + name + "\n", true));
    QVERIFY(writeFile(m_stage + QStringLiteral("libtalvane_skinkit.so"),
                      "\x7f"
                      "ELF",
                      true));
    QVERIFY(writeFile(m_stage + QStringLiteral("PhoneLink2.so"),
                      "\x7f"
                      "ELF",
                      true));
    QVERIFY(QFile::link(QStringLiteral("MsgDesk"), m_stage + QStringLiteral("msgdesk")));
    QVERIFY(writeFile(m_stage + QStringLiteral("skin/default/Font.ini"), "[Font]\r\nface=DejaVu Sans\r\n"));
    QVERIFY(writeFile(m_stage + QStringLiteral("skin/default/SMS/skin.ini"), "[panel]\r\n"));
    QVERIFY(writeFile(m_stage + QStringLiteral("Port.ini"), "[Port]\r\nCom=1\r\n"));
    QVERIFY(writeSuiteList({"PhoneHub", "MsgDesk", "show/PicReel", "handset-transfer", "handset-emulator",
                            "libtalvane_skinkit.so", "PhoneLink2.so", "msgdesk", "skin/default/Font.ini",
                            "skin/default/SMS/skin.ini", "Port.ini"}));
}

bool TestInstallers::writeSuiteList(const QStringList &files)
{
    return writeFile(m_stage + QStringLiteral("disc/Talvane/files.txt"),
                     "# The suite's files\n" + files.join(QLatin1Char('\n')).toUtf8() + '\n');
}

void TestInstallers::suiteInstallsForTheUser_data()
{
    QTest::addColumn<QString>("homeName");
    QTest::newRow("plain home") << "home";
    QTest::newRow("home with a space and a percent sign") << "my home 100%";
}

void TestInstallers::suiteInstallsForTheUser()
{
    QFETCH(QString, homeName);
    m_home = m_dir->filePath(homeName);
    QVERIFY(QDir().mkpath(m_home));
    makeProgramDirectory();
    // The user's own settings from an earlier install, and a program of the user's own.
    QVERIFY(writeFile(lib() + QStringLiteral("port.INI"), "[Port]\r\nCom=7\r\n"));
    QVERIFY(writeFile(bin() + QStringLiteral("handset-transfer"), "#!/bin/sh\necho mine\n", true));

    const Run first = run(m_stage + QStringLiteral("disc/Talvane/setup"), {QStringLiteral("--yes")});
    QVERIFY2(first.code == 0, qPrintable(first.output));

    // The program directory as it stands, without the disc and without replacing the user's settings.
    for (const char *name :
         {"PhoneHub", "MsgDesk", "show/PicReel", "handset-transfer", "handset-emulator",
          "libtalvane_skinkit.so", "PhoneLink2.so", "skin/default/Font.ini", "skin/default/SMS/skin.ini"}) {
        const QFileInfo installed(lib() + QLatin1String(name));
        QVERIFY2(installed.isFile(), name);
        QCOMPARE(readFile(installed.filePath()), readFile(m_stage + QLatin1String(name)));
        QCOMPARE(installed.isExecutable(), QFileInfo(m_stage + QLatin1String(name)).isExecutable());
    }
    QCOMPARE(QFileInfo(lib() + QStringLiteral("msgdesk")).symLinkTarget(), lib() + QStringLiteral("MsgDesk"));
    QVERIFY(!QFileInfo::exists(lib() + QStringLiteral("disc")));
    QVERIFY(!QFileInfo::exists(lib() + QStringLiteral("Port.ini")));
    QCOMPARE(readFile(lib() + QStringLiteral("port.INI")), QByteArray("[Port]\r\nCom=7\r\n"));
    QVERIFY(first.output.contains(QStringLiteral("Kept as they were: your Port.ini\n")));

    // The suite's programs are reachable from ~/.local/bin; the user's own file there stays, and
    // libraries, other names of a program and the developers' tools are not put there.
    for (const char *name : {"PhoneHub", "MsgDesk", "remove-talvane"})
        QCOMPARE(QFileInfo(bin() + QLatin1String(name)).symLinkTarget(), lib() + QLatin1String(name));
    QCOMPARE(QFileInfo(bin() + QStringLiteral("PicReel")).symLinkTarget(),
             lib() + QStringLiteral("show/PicReel"));
    QCOMPARE(readFile(bin() + QStringLiteral("handset-transfer")), QByteArray("#!/bin/sh\necho mine\n"));
    for (const char *name : {"PhoneLink2.so", "libtalvane_skinkit.so", "msgdesk", "handset-emulator"}) {
        const QFileInfo link(bin() + QLatin1String(name));
        QVERIFY2(!link.exists() && !link.isSymLink(), name);
    }

    // A menu entry and icons for each program there; CardSync is not, and is named as missing.
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    QVERIFY2(!validator.isEmpty(), "desktop-file-validate (desktop-file-utils) is needed");
    QString escapedLib = lib();
    escapedLib.replace(QLatin1Char('%'), QStringLiteral("%%"));
    for (const char *place : {"PhoneHub", "MsgDesk", "show/PicReel"}) {
        const QString program = QFileInfo(QLatin1String(place)).fileName();
        const QString id = QStringLiteral("talvane-") + program.toLower();
        const QString entry = apps() + id + QStringLiteral(".desktop");
        const Run check = run(validator, {entry});
        QVERIFY2(check.code == 0 && check.output.trimmed().isEmpty(), qPrintable(entry + check.output));
        const QStringList lines = QString::fromUtf8(readFile(entry)).split(QLatin1Char('\n'));
        QVERIFY(lines.contains(QStringLiteral("Name=") + program));
        QVERIFY(
            lines.contains(QStringLiteral("Exec=\"") + escapedLib + QLatin1String(place) + QLatin1Char('"')));
        QVERIFY(lines.contains(QStringLiteral("Icon=") + id));
        for (int size : {48, 128, 256}) {
            const QImage icon(m_home + QStringLiteral("/.local/share/icons/hicolor/%1x%1/apps/").arg(size) +
                              id + QStringLiteral(".png"));
            QCOMPARE(icon.size(), QSize(size, size));
        }
    }
    QVERIFY(!QFileInfo::exists(apps() + QStringLiteral("talvane-cardsync.desktop")));
    QVERIFY(first.output.split(QLatin1Char('\n'))
                .contains(QStringLiteral("Not on this disc, so without a menu entry: CardSync")));
    QVERIFY(
        first.output.contains(QStringLiteral("Left alone: ") + bin() + QStringLiteral("handset-transfer")));
    QVERIFY(first.output.contains(
        QStringLiteral("To remove Talvane again, run: ~/.local/lib/talvane/remove-talvane")));

    // Running it again changes nothing.
    const QMap<QString, QString> before = snapshot(m_home);
    const Run second = run(m_stage + QStringLiteral("disc/Talvane/setup"), {QStringLiteral("--yes")});
    QVERIFY2(second.code == 0, qPrintable(second.output));
    QVERIFY(second.output.contains(QStringLiteral("nothing changed")));
    QCOMPARE(snapshot(m_home), before);
}

void TestInstallers::suiteAsksFirst_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("installs");
    QTest::newRow("no answer") << QByteArray() << false;
    QTest::newRow("no") << QByteArray("n\n") << false;
    QTest::newRow("something else") << QByteArray("later\n") << false;
    QTest::newRow("yes") << QByteArray("yes\n") << true;
}

void TestInstallers::suiteAsksFirst()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, installs);
    makeProgramDirectory();
    const QMap<QString, QString> before = snapshot(m_home);
    const Run asked = run(m_stage + QStringLiteral("disc/Talvane/setup"), {}, answer);
    QVERIFY2(asked.code == 0, qPrintable(asked.output));
    QVERIFY2(asked.output.contains(QStringLiteral("Install Talvane? [y/N] ")), qPrintable(asked.output));
    if (!installs) {
        QVERIFY(asked.output.contains(QStringLiteral("Nothing was changed.")));
        QCOMPARE(snapshot(m_home), before);
        return;
    }
    QVERIFY(QFileInfo(lib() + QStringLiteral("PhoneHub")).isExecutable());
    QVERIFY(asked.output.contains(QStringLiteral("Talvane is installed (")));
}

// What the user keeps in the program directory beside the suite's files stays out of the install.
void TestInstallers::suiteInstallsOnlyItsOwnFiles()
{
    makeProgramDirectory();
    QVERIFY(writeFile(m_stage + QStringLiteral("My Photos/beach.jpg"), "\xff\xd8\xff\xe0 photo"));
    QVERIFY(writeFile(m_stage + QStringLiteral("notes.txt"), "mine\n"));
    QVERIFY(writeFile(m_stage + QStringLiteral("skin/default/mine.ini"), "[mine]\n"));
    QVERIFY(writeFile(m_stage + QStringLiteral("pcInbox.dat"), "messages\r\n"));
    const Run installed = run(m_stage + QStringLiteral("disc/Talvane/setup"), {QStringLiteral("--yes")});
    QVERIFY2(installed.code == 0, qPrintable(installed.output));
    QStringList files;
    QDirIterator it(lib(), QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(lib().size());
    files.sort();
    QCOMPARE(files, QStringList({"MsgDesk", "PhoneHub", "PhoneLink2.so", "Port.ini", "handset-emulator",
                                 "handset-transfer", "libtalvane_skinkit.so", "msgdesk", "remove-talvane",
                                 "show/PicReel", "skin/default/Font.ini", "skin/default/SMS/skin.ini"}));
}

void TestInstallers::suiteRefusesABadList_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("said");
    QTest::newRow("a listed file missing")
        << QStringList({"PhoneHub", "CardSync"}) << "files of the suite are missing from";
    QTest::newRow("a place outside") << QStringList({"PhoneHub", "../home/.bashrc"})
                                     << "names a place outside the program directory: ../home/.bashrc";
    QTest::newRow("an absolute place")
        << QStringList({"/etc/passwd"}) << "names a place outside the program directory: /etc/passwd";
    QTest::newRow("empty") << QStringList() << "the list of the suite's files is empty";
    QTest::newRow("no list") << QStringList({"-"}) << "is missing from the disc";
}

// A list that does not describe the program directory changes nothing.
void TestInstallers::suiteRefusesABadList()
{
    QFETCH(QStringList, list);
    QFETCH(QString, said);
    makeProgramDirectory();
    if (list == QStringList({"-"}))
        QVERIFY(QFile::remove(m_stage + QStringLiteral("disc/Talvane/files.txt")));
    else
        QVERIFY(writeSuiteList(list));
    const QMap<QString, QString> before = snapshot(m_home);
    const Run refused = run(m_stage + QStringLiteral("disc/Talvane/setup"), {QStringLiteral("--yes")});
    QCOMPARE(refused.code, 1);
    QVERIFY2(refused.output.contains(QStringLiteral("Error: ")) && refused.output.contains(said),
             qPrintable(refused.output));
    QCOMPARE(snapshot(m_home), before);
}

// The list the build ships beside the installer names the staged programs, libraries and shipped
// files, each of them there, and nothing of the disc or of what the programs write.
void TestInstallers::stagedListIsTheSuite()
{
    const QString stage = QStringLiteral(TALVANE_STAGE_DIR "/");
    QStringList listed;
    for (const QString &line : QString::fromUtf8(readFile(kDisc + QStringLiteral("Talvane/files.txt")))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1Char('#')))
            listed << line;
    }
    for (const char *name : {"PhoneHub", "MsgDesk", "CardSync", "CardSync_III", "LensRoom", "BorderKit",
                             "show/PicReel", "show/picreel.ini", "PhoneLink2.so", "TransferKit.so",
                             "libtalvane_skinkit.so", "handset-transfer", "Port.ini", "Help/index.htm"})
        QVERIFY2(listed.contains(QLatin1String(name)), name);
    for (const QString &rel : listed) {
        QVERIFY2(QFileInfo(stage + rel).isFile() || QFileInfo(stage + rel).isSymLink(), qPrintable(rel));
        QVERIFY2(!rel.startsWith(QLatin1String("disc/")), qPrintable(rel));
        QVERIFY2(!QFileInfo(rel).fileName().startsWith(QLatin1Char('.')), qPrintable(rel));
        QVERIFY2(!rel.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive), qPrintable(rel));
    }
}

void TestInstallers::installersOpenATerminal_data()
{
    QTest::addColumn<QStringList>("terminals"); // those this desktop has
    QTest::addColumn<QString>("desktop");       // XDG_CURRENT_DESKTOP
    QTest::addColumn<QString>("installer");
    QTest::addColumn<QStringList>("expected"); // the terminal's command line; {SETUP} is the installer
    const QStringList every({"xterm", "konsole", "gnome-terminal", "xfce4-terminal", "lxterminal"});
    QTest::newRow("the system's choice first")
        << (QStringList(every) << "x-terminal-emulator") << "KDE"
        << "Talvane/setup" << QStringList({"x-terminal-emulator", "-e", "{SETUP}", "--dry-run", "--pause"});
    QTest::newRow("the desktop's own")
        << every << "ubuntu:GNOME"
        << "Talvane/setup" << QStringList({"gnome-terminal", "--", "{SETUP}", "--dry-run", "--pause"});
    QTest::newRow("the desktop's own, KDE")
        << every << "KDE"
        << "Driver/setup" << QStringList({"konsole", "-e", "{SETUP}", "--dry-run", "--pause"});
    QTest::newRow("xfce") << QStringList({"xterm", "xfce4-terminal"}) << "XFCE"
                          << "Runtime/setup"
                          << QStringList({"xfce4-terminal", "-x", "{SETUP}", "--dry-run", "--pause"});
    QTest::newRow("one text for lxterminal")
        << QStringList({"lxterminal"}) << ""
        << "Talvane/setup" << QStringList({"lxterminal", "-e", "'{SETUP}' '--dry-run' '--pause'"});
    QTest::newRow("plain xterm") << QStringList({"xterm"}) << "GNOME"
                                 << "Talvane/setup"
                                 << QStringList({"xterm", "-e", "{SETUP}", "--dry-run", "--pause"});
    QTest::newRow("no terminal") << QStringList() << "GNOME"
                                 << "Talvane/setup" << QStringList();
}

// Started from the desktop (no terminal on its input and output, a display), an installer runs
// again in the first terminal window it finds, so that it can be read and answered; without one it
// goes on where it is, for the setup panel's window.
void TestInstallers::installersOpenATerminal()
{
    QFETCH(QStringList, terminals);
    QFETCH(QString, desktop);
    QFETCH(QString, installer);
    QFETCH(QStringList, expected);
    makeProgramDirectory();
    // Only the tools the installers need before they look for a terminal, so that the terminals of
    // this machine stay out of sight.
    const QString tools = m_dir->filePath(QStringLiteral("tools/"));
    QVERIFY(QDir().mkpath(tools));
    for (const char *tool : {"bash", "basename", "dirname", "readlink", "tr", "setsid", "cat", "id", "mv"}) {
        const QString real = QStandardPaths::findExecutable(QLatin1String(tool));
        QVERIFY2(!real.isEmpty(), tool);
        QVERIFY(QFile::link(real, tools + QLatin1String(tool)));
    }
    const QString log = m_dir->filePath(QStringLiteral("terminal.log"));
    for (const QString &terminal : terminals)
        QVERIFY(writeFile(tools + terminal,
                          "#!/bin/sh\nfor a in \"${0##*/}\" \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                              log.toUtf8() + ".new\"\nmv \"" + log.toUtf8() + ".new\" \"" + log.toUtf8() +
                              "\"\n",
                          true));
    const QString setup = m_stage + QStringLiteral("disc/") + installer;
    const Run started = run(setup, {QStringLiteral("--dry-run")}, {},
                            {{QStringLiteral("PATH"), tools},
                             {QStringLiteral("DISPLAY"), QStringLiteral(":9")},
                             {QStringLiteral("XDG_CURRENT_DESKTOP"), desktop}});
    if (expected.isEmpty()) {
        // It goes on without a window of its own; these tools do not take it far, but its first
        // words are there to be shown.
        QVERIFY2(started.output.contains(QStringLiteral("Talvane for ")), qPrintable(started.output));
        QVERIFY(!QFileInfo::exists(log));
        return;
    }
    QVERIFY2(started.code == 0 && started.output.isEmpty(), qPrintable(started.output));
    // The terminal lives on its own, apart from the installer that started it.
    for (int i = 0; i < 100 && !QFileInfo::exists(log); ++i)
        QThread::msleep(50);
    expected.replaceInStrings(QStringLiteral("{SETUP}"), setup);
    QCOMPARE(QString::fromUtf8(readFile(log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
}

void TestInstallers::suiteFollowsTheProgramDirectory()
{
    makeProgramDirectory();
    QVERIFY(run(m_stage + QStringLiteral("disc/Talvane/setup"), {QStringLiteral("--yes")}).code == 0);
    // The user runs MsgDesk, which writes its message folder into its program directory.
    QVERIFY(writeFile(lib() + QStringLiteral("pcInbox.dat"), "messages\r\n"));

    // The next disc no longer has MsgDesk, has a new skin file and a new PhoneHub.
    QVERIFY(QFile::remove(m_stage + QStringLiteral("MsgDesk")));
    QVERIFY(QFile::remove(m_stage + QStringLiteral("msgdesk")));
    QVERIFY(writeFile(m_stage + QStringLiteral("skin/default/Panel.ini"), "[Panel]\r\n"));
    QVERIFY(writeFile(m_stage + QStringLiteral("PhoneHub"), "#!/bin/sh\necho PhoneHub 2\n", true));
    QVERIFY(writeSuiteList({"PhoneHub", "show/PicReel", "handset-transfer", "handset-emulator",
                            "libtalvane_skinkit.so", "PhoneLink2.so", "skin/default/Font.ini",
                            "skin/default/Panel.ini", "skin/default/SMS/skin.ini", "Port.ini"}));
    const Run update = run(m_stage + QStringLiteral("disc/Talvane/setup"), {QStringLiteral("--yes")});
    QVERIFY2(update.code == 0, qPrintable(update.output));
    // Port.ini still holds what the suite shipped: it is not called the user's.
    QVERIFY2(!update.output.contains(QStringLiteral("Kept as they were")), qPrintable(update.output));

    QCOMPARE(readFile(lib() + QStringLiteral("PhoneHub")), QByteArray("#!/bin/sh\necho PhoneHub 2\n"));
    QVERIFY(QFileInfo(lib() + QStringLiteral("skin/default/Panel.ini")).isFile());
    for (const QString &gone :
         {lib() + QStringLiteral("MsgDesk"), lib() + QStringLiteral("msgdesk"),
          bin() + QStringLiteral("MsgDesk"), bin() + QStringLiteral("msgdesk"),
          apps() + QStringLiteral("talvane-msgdesk.desktop"),
          m_home + QStringLiteral("/.local/share/icons/hicolor/48x48/apps/talvane-msgdesk.png")})
        QVERIFY2(!QFileInfo(gone).exists() && !QFileInfo(gone).isSymLink(), qPrintable(gone));
    QVERIFY(QFileInfo::exists(apps() + QStringLiteral("talvane-phonehub.desktop")));
    QCOMPARE(readFile(lib() + QStringLiteral("pcInbox.dat")), QByteArray("messages\r\n"));
}

void TestInstallers::suiteDryRunChangesNothing()
{
    makeProgramDirectory();
    const QMap<QString, QString> before = snapshot(m_home);
    const Run dry = run(m_stage + QStringLiteral("disc/Talvane/setup"), {QStringLiteral("--dry-run")});
    QVERIFY2(dry.code == 0, qPrintable(dry.output));
    QCOMPARE(snapshot(m_home), before);
    for (const char *said : {"would copy PhoneHub", "would link msgdesk", "would link ~/.local/bin/PicReel",
                             "would write the menu entry of MsgDesk", "none was"})
        QVERIFY2(dry.output.contains(QLatin1String(said)), said);
}

void TestInstallers::suiteRemoval_data()
{
    QTest::addColumn<bool>("portChanged");
    QTest::addColumn<bool>("ownIconFolder");
    QTest::newRow("Port.ini as shipped") << false << false;
    QTest::newRow("Port.ini changed by the hub") << true << false;
    QTest::newRow("an icon folder of the user's before") << false << true;
}

void TestInstallers::suiteRemoval()
{
    QFETCH(bool, portChanged);
    QFETCH(bool, ownIconFolder);
    m_home = m_dir->filePath(QStringLiteral("my home"));
    QVERIFY(QDir().mkpath(m_home));
    // The user's own folder, empty, that the installer puts its icon folders into.
    const QString ownFolder = m_home + QStringLiteral("/.local/share/icons");
    if (ownIconFolder)
        QVERIFY(QDir().mkpath(ownFolder));
    makeProgramDirectory();
    QVERIFY(run(m_stage + QStringLiteral("disc/Talvane/setup"), {QStringLiteral("--yes")}).code == 0);
    QVERIFY(writeFile(lib() + QStringLiteral("pcSent.dat"), "sent\r\n"));
    if (portChanged)
        QVERIFY(writeFile(lib() + QStringLiteral("Port.ini"), "[Port]\r\nCom=3\r\n"));
    QVERIFY(writeFile(bin() + QStringLiteral("own-tool"), "#!/bin/sh\n", true));
    // The user has put a program of their own where the installer's link to PhoneHub was.
    QVERIFY(QFile::remove(bin() + QStringLiteral("PhoneHub")));
    QVERIFY(writeFile(bin() + QStringLiteral("PhoneHub"), "#!/bin/sh\necho mine\n", true));
    const QString remover = lib() + QStringLiteral("remove-talvane");

    // It asks first; no answer is a no.
    const QMap<QString, QString> before = snapshot(m_home);
    Run answer = run(remover, {}, "n\n");
    QVERIFY(answer.output.contains(QStringLiteral("Nothing was removed.")));
    QCOMPARE(run(remover, {}).code, 0);
    QCOMPARE(snapshot(m_home), before);

    answer = run(remover, {}, "y\n");
    QVERIFY2(answer.code == 0, qPrintable(answer.output));
    // Only what the programs wrote stays (a settings file still as shipped goes), and the user's
    // own file beside the links.
    QStringList left;
    QDirIterator it(m_home, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        left << it.next().mid(m_home.size());
    // The menu's cache went with the menu folder the installer made; the folder that stays knows
    // which of the folders around it are the installer's.
    left.sort();
    QStringList expected({QStringLiteral("/.local/bin/PhoneHub"), QStringLiteral("/.local/bin/own-tool"),
                          QStringLiteral("/.local/lib/talvane/.installed-folders"),
                          QStringLiteral("/.local/lib/talvane/pcSent.dat")});
    if (portChanged)
        expected.insert(3, QStringLiteral("/.local/lib/talvane/Port.ini"));
    QCOMPARE(left, expected);
    QCOMPARE(readFile(bin() + QStringLiteral("PhoneHub")), QByteArray("#!/bin/sh\necho mine\n"));
    QVERIFY(answer.output.contains(QStringLiteral("pcSent.dat")));
    // The command it suggests for them works as it is printed, spaces and all.
    QString folder = lib();
    folder.chop(1);
    QVERIFY2(answer.output.contains(QStringLiteral("rm -r ") +
                                    folder.replace(QLatin1Char(' '), QStringLiteral("\\ ")) +
                                    QLatin1Char('\n')),
             qPrintable(answer.output));
    // No link is left behind, dangling or not.
    QCOMPARE(QDir(bin()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("own-tool"), QStringLiteral("PhoneHub")}));
    // The folders the installer made for its links, entries and icons go when they are empty; those
    // that still hold something, and the user's own, stay.
    QStringList folders;
    QDirIterator dirs(m_home, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (dirs.hasNext())
        folders << dirs.next().mid(m_home.size());
    folders.sort();
    QStringList expectedFolders({QStringLiteral("/.local"), QStringLiteral("/.local/bin"),
                                 QStringLiteral("/.local/lib"), QStringLiteral("/.local/lib/talvane")});
    if (ownIconFolder)
        expectedFolders << QStringLiteral("/.local/share") << QStringLiteral("/.local/share/icons");
    QCOMPARE(folders, expectedFolders);

    // Installed again and removed with --all, the folder goes as a whole.
    QVERIFY(run(m_stage + QStringLiteral("disc/Talvane/setup"), {QStringLiteral("--yes")}).code == 0);
    answer = run(remover, {QStringLiteral("--all"), QStringLiteral("--yes")});
    QVERIFY2(answer.code == 0, qPrintable(answer.output));
    QVERIFY(!QFileInfo::exists(lib()));
    // ~/.local/lib was the installer's; ~/.local/bin holds the user's files.
    QVERIFY(!QFileInfo::exists(m_home + QStringLiteral("/.local/lib")));
    QCOMPARE(QFileInfo::exists(ownFolder), ownIconFolder);
}

// The programs and libraries that the suite's installer copies find the suite's libraries beside
// themselves (or in the folder above, from a show or the disc), never in the build tree they came from.
void TestInstallers::installedProgramsUseOnlyTheirOwnLibraries()
{
    const QString stage = QStringLiteral(TALVANE_STAGE_DIR "/");
    int checked = 0;
    QDirIterator it(stage, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile head(file);
        if (!head.open(QIODevice::ReadOnly) || head.read(4) != QByteArrayLiteral("\x7f\x45\x4c\x46"))
            continue;
        QProcess readelf;
        readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), file});
        QVERIFY2(readelf.waitForFinished(), "readelf (binutils) is needed");
        const QString dynamic = QString::fromUtf8(readelf.readAllStandardOutput());
        static const QRegularExpression searchPath(
            QStringLiteral(R"(\((?:RPATH|RUNPATH)\)[^\[]*\[([^\]]*)\])"));
        for (auto match = searchPath.globalMatch(dynamic); match.hasNext();) {
            for (const QString &dir : match.next().captured(1).split(QLatin1Char(':')))
                QVERIFY2(dir == QLatin1String("$ORIGIN") || dir.startsWith(QLatin1String("$ORIGIN/")),
                         qPrintable(file.mid(stage.size()) + QStringLiteral(" searches ") + dir));
        }
        ++checked;
    }
    // PhoneHub, MsgDesk, CardSync, PicReel, SetupDeck and their libraries at the least.
    QVERIFY(checked >= 8);
}

void TestInstallers::driverDryRun()
{
    const Run dry = run(m_stage + QStringLiteral("disc/Driver/setup"),
                        {QStringLiteral("--dry-run"), QStringLiteral("--user"), QStringLiteral("nobody")});
    QVERIFY2(dry.code == 0, qPrintable(dry.output));
    QVERIFY(!QFileInfo::exists(m_log));
    QVERIFY(dry.output.contains(QStringLiteral("Step 1 of 2")));
    QVERIFY(dry.output.contains(QStringLiteral("Step 2 of 2")));
    QVERIFY(dry.output.contains(QStringLiteral("usermod -a -G ")));
    QVERIFY(!dry.output.contains(QStringLiteral("usermod -a -G root"))); // never root's own group
    QVERIFY(dry.output.contains(QStringLiteral("/etc/udev/rules.d/70-talvane-serial.rules")));
    // The USB identities of the common adapters, as their makers publish them.
    for (const char *id :
         {"ATTRS{idVendor}==\"0403\", ATTRS{idProduct}==\"6001|",
          "ATTRS{idVendor}==\"067b\", ATTRS{idProduct}==\"2303|",
          "ATTRS{idVendor}==\"10c4\", ATTRS{idProduct}==\"ea60|",
          "ATTRS{idVendor}==\"1a86\", ATTRS{idProduct}==\"7523|", "ENV{ID_MM_DEVICE_IGNORE}=\"1\""})
        QVERIFY2(dry.output.contains(QLatin1String(id)), id);
    QVERIFY(dry.output.contains(QStringLiteral("Dry run finished: nothing was changed.")));
}

void TestInstallers::driverAsksFirst_data()
{
    QTest::addColumn<QByteArray>("answers");
    QTest::addColumn<bool>("changes");
    QTest::newRow("no, no") << QByteArray("n\nno\n") << false;
    QTest::newRow("no answer") << QByteArray() << false;
    QTest::newRow("yes, yes") << QByteArray("y\nyes\n") << true;
}

void TestInstallers::driverAsksFirst()
{
    QFETCH(QByteArray, answers);
    QFETCH(bool, changes);
    if (QFileInfo::exists(QStringLiteral("/etc/udev/rules.d/70-talvane-serial.rules")))
        QSKIP("this machine has the rule installed already");
    const Run asked = run(m_stage + QStringLiteral("disc/Driver/setup"),
                          {QStringLiteral("--user"), QStringLiteral("nobody")}, answers);
    QVERIFY2(asked.code == 0, qPrintable(asked.output));
    QVERIFY(asked.output.contains(QStringLiteral("Add 'nobody' to the group")));
    QVERIFY(asked.output.contains(QStringLiteral("Install this rule? [y/N]")));
    const QString log = QString::fromUtf8(readFile(m_log));
    if (!changes) {
        QVERIFY(log.isEmpty());
        QCOMPARE(asked.output.count(QStringLiteral("Skipped")), 2);
        QVERIFY(asked.output.contains(QStringLiteral("Nothing was changed.")));
        return;
    }
    QVERIFY2(log.contains(QStringLiteral("usermod -a -G ")) && log.contains(QStringLiteral(" nobody\n")),
             qPrintable(log));
    QVERIFY(log.contains(QStringLiteral(" /etc/udev/rules.d/70-talvane-serial.rules\n")));
    QVERIFY(log.contains(QStringLiteral("udevadm control --reload-rules\n")));
    const QByteArray rule = readFile(m_log + QStringLiteral(".rule"));
    QVERIFY(rule.contains("ATTRS{idVendor}==\"0403\""));
    QVERIFY(rule.contains("MODE=\"0660\""));
}

void TestInstallers::runtimeDryRun_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("said");
    QTest::newRow("one missing")
        << QByteArray("bash coreutils\n# not a package\ntalvane-no-such-package\n")
        << "would run: apt-get install -y --no-install-recommends talvane-no-such-package";
    QTest::newRow("all installed") << QByteArray("bash\ncoreutils # the basics\n")
                                   << "All of them are installed";
}

void TestInstallers::runtimeDryRun()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, said);
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-query")).isEmpty())
        QSKIP("not a Debian system");
    QVERIFY(writeFile(m_stage + QStringLiteral("disc/Runtime/packages.txt"), list));
    const Run dry = run(m_stage + QStringLiteral("disc/Runtime/setup"), {QStringLiteral("--dry-run")});
    QVERIFY2(dry.code == 0, qPrintable(dry.output));
    // Not root, the command is shown as it would run through sudo.
    QString shown = dry.output;
    shown.replace(QStringLiteral("would run: sudo "), QStringLiteral("would run: "));
    QVERIFY2(shown.contains(said), qPrintable(dry.output));
    QVERIFY(!dry.output.contains(QStringLiteral("not a package")));
    QVERIFY(!QFileInfo::exists(m_log));
}

void TestInstallers::runtimeAsksFirst_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("commands");
    QTest::newRow("no") << QByteArray("n\n") << "";
    QTest::newRow("yes")
        << QByteArray("y\n")
        << "apt-get update\napt-get install -y --no-install-recommends talvane-no-such-package\n";
}

void TestInstallers::runtimeAsksFirst()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, commands);
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-query")).isEmpty())
        QSKIP("not a Debian system");
    QVERIFY(
        writeFile(m_stage + QStringLiteral("disc/Runtime/packages.txt"), "bash talvane-no-such-package\n"));
    const Run asked = run(m_stage + QStringLiteral("disc/Runtime/setup"), {}, answer);
    QVERIFY2(asked.code == 0, qPrintable(asked.output));
    QVERIFY(asked.output.contains(QStringLiteral("Not installed yet: talvane-no-such-package")));
    QCOMPARE(QString::fromUtf8(readFile(m_log)), commands);
}

void TestInstallers::runtimeListIsTheBuildScriptsList()
{
    QProcess bash;
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("-c"),
                QStringLiteral("source \"$1\" && printf '%s\\n' \"${TALVANE_RUNTIME_PACKAGES[@]}\""),
                QStringLiteral("bash"), QStringLiteral(TALVANE_SOURCE_DIR "/scripts/common.sh")});
    QVERIFY(bash.waitForFinished());
    const QByteArray expected = bash.readAllStandardOutput();
    QVERIFY(expected.contains("libqt6widgets6\n"));
    QCOMPARE(readFile(kDisc + QStringLiteral("Runtime/packages.txt")), expected);
}

QTEST_APPLESS_MAIN(TestInstallers)
#include "tst_installers.moc"
