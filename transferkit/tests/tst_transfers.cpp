#include "transferkit/tests/randombytes.h"
#include "transferkit/tests/testclasses.h"

#include "emulator/handsetemulator.h"
#include "emulator/transfercontacts.h"
#include "platform/atomicfile.h"
#include "platform/clock.h"
#include "transferkit/crc32.h"
#include "transferkit/filestream.h"
#include "transferkit/frame.h"
#include "transferkit/handsetclient.h"
#include "transferkit/mpdarchive.h"
#include "transferkit/serialline.h"
#include "transferkit/updownload.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <vector>

using namespace talvane::emulator;
using namespace talvane::transferkit;
namespace platform = talvane::platform;

namespace {

HandsetState sampleHandset()
{
    HandsetState s = HandsetState::empty();
    s.folders[QStringLiteral("Pictures")] = {{QStringLiteral("beach.jpg"), randomBytes(61000, 1)},
                                             {QStringLiteral("cat 2.jpg"), randomBytes(23456, 2)}};
    s.folders[QStringLiteral("Ringtones")] = {{QStringLiteral("tune.mid"), randomBytes(4096, 3)}};
    s.folders[QStringLiteral("Animations")] = {{QStringLiteral("wave.gif"), randomBytes(30001, 4)}};
    s.folders[QStringLiteral("Frames")] = {{QStringLiteral("empty.png"), {}}};
    s.folders[QStringLiteral("Applications")] = {{QStringLiteral("Game.jar"), randomBytes(80000, 5)},
                                                 {QStringLiteral("Game.jad"), "MIDlet-Name: Game\n"}};
    Contact a;
    a.index = 1;
    a.name = QStringLiteral("Åsa Berg");
    a.mobile = QStringLiteral("+46701234567");
    a.company = QStringLiteral("Berg; Söner, AB");
    a.address = QStringLiteral("Storgatan 1\n111 22 Stockholm");
    a.birthdayYear = 1970;
    a.birthdayMonth = 2;
    a.birthdayDay = 28;
    Contact b;
    b.index = 2;
    b.name = QStringLiteral("Bob");
    b.home = QStringLiteral("0123");
    b.fax = QStringLiteral("0456");
    b.email = QStringLiteral("bob@example.org");
    b.jobTitle = QStringLiteral("Chef");
    s.contacts = {a, b};
    return s;
}

bool sameContacts(const std::vector<Contact> &x, const std::vector<Contact> &y)
{
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i) {
        const Contact &a = x[i], &b = y[i];
        if (a.name != b.name || a.mobile != b.mobile || a.home != b.home || a.business != b.business ||
            a.other != b.other || a.fax != b.fax || a.company != b.company || a.jobTitle != b.jobTitle ||
            a.address != b.address || a.email != b.email || a.birthdayYear != b.birthdayYear ||
            a.birthdayMonth != b.birthdayMonth || a.birthdayDay != b.birthdayDay)
            return false;
    }
    return true;
}

bool sameFolders(const HandsetState &a, const HandsetState &b)
{
    if (a.folders.size() != b.folders.size())
        return false;
    for (const auto &[name, files] : a.folders) {
        auto it = b.folders.find(name);
        if (it == b.folders.end() || it->second.size() != files.size())
            return false;
        for (const HandsetFile &f : files) {
            auto g = std::find_if(it->second.begin(), it->second.end(),
                                  [&](const HandsetFile &h) { return h.name == f.name; });
            if (g == it->second.end() || g->data != f.data)
                return false;
        }
    }
    return true;
}

std::vector<int> g_progress;
std::thread::id g_progressThread;
void recordProgress(int value)
{
    g_progress.push_back(value);
    g_progressThread = std::this_thread::get_id();
}

// One job as the hub runs it: handset to PC (download) or PC to handset (upload).
int runJob(bool toHandset, int port, int code, const QString &path)
{
    CUpDownLoad t;
    t.SetConnectPort(unsigned(port));
    tag_DataType type{};
    SetDataTypePath(type, code, QFile::encodeName(path).constData());
    t.SetDataType(type);
    int files = 0;
    return toHandset ? t.StartUpload(files) : t.StartDownload(files);
}

int download(int port, int code, const QString &path)
{
    return runJob(false, port, code, path);
}

int upload(int port, int code, const QString &path)
{
    return runJob(true, port, code, path);
}

// The line as the PC reads it, with the handset's acknowledgement of the end of a stream
// (the one acknowledgement that carries a status byte) damaged once.
class EndAckLosingLine : public Line
{
public:
    explicit EndAckLosingLine(Line &line) : m_line(line) {}
    bool write(const QByteArray &bytes) override { return m_line.write(bytes); }
    void discardInput() override { m_line.discardInput(); }
    bool read(QByteArray &out, int timeoutMs) override
    {
        if (!m_line.read(out, timeoutMs))
            return false;
        for (char &c : out) {
            if (m_damageNext) {
                c = char(c ^ 0xFF);
                m_damageNext = false;
                damaged = true;
            }
            m_header.append(c);
            if (m_header.size() > 12)
                m_header.remove(0, 1);
            const auto *h = reinterpret_cast<const unsigned char *>(m_header.constData());
            if (!damaged && m_header.size() == 12 && h[0] == 0xA5 && h[1] == 0xC3 && h[2] == 2 && h[8] == 1 &&
                h[9] == 0 && crc16(h, 10) == std::uint16_t(h[10] | h[11] << 8))
                m_damageNext = true;
        }
        return true;
    }
    bool damaged = false;

private:
    Line &m_line;
    QByteArray m_header;
    bool m_damageNext = false;
};

// The PC's port as a PC that is killed sees it: after reading `limit` bytes it closes the port
// and reads nothing more.
class DyingLine : public Line
{
public:
    DyingLine(SerialLine &line, qsizetype limit) : m_line(line), m_left(limit) {}
    bool write(const QByteArray &bytes) override { return m_left > 0 && m_line.write(bytes); }
    bool read(QByteArray &out, int timeoutMs) override
    {
        if (m_left <= 0 || !m_line.read(out, timeoutMs))
            return die();
        m_left -= out.size();
        return true;
    }

private:
    bool die()
    {
        m_left = 0;
        m_line.close();
        return false;
    }
    SerialLine &m_line;
    qsizetype m_left;
};

// A handset that answers the first command with `answer` and then sends `then`; it hears
// nothing else.
class ScriptedHandset : public Line
{
public:
    ScriptedHandset(const QByteArray &answer, const QByteArray &then) : m_script(answer + then) {}
    bool write(const QByteArray &) override
    {
        m_pending += m_script;
        m_script.clear();
        return true;
    }
    bool read(QByteArray &out, int timeoutMs) override
    {
        out.clear();
        if (m_pending.isEmpty())
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, 20)));
        out.swap(m_pending);
        return true;
    }

private:
    QByteArray m_script;
    QByteArray m_pending;
};

// The test's own clock, for a wait of minutes that takes no time.
std::atomic<std::int64_t> g_testNow{0};
std::int64_t testNow()
{
    return g_testNow.load();
}
struct TestClock
{
    TestClock() { platform::setSteadyClock(testNow); }
    ~TestClock() { platform::setSteadyClock(nullptr); }
};

// A handset that answers the first command with `start`, carried at 115200 bit/s, and is then
// gone: the line brings only `knock` every `every` ms. A read that finds nothing moves the test's clock on by
// its wait.
class GoneHandset : public Line
{
public:
    GoneHandset(const QByteArray &start, const QByteArray &knock, int every)
        : m_start(start), m_knock(knock), m_every(every)
    {
    }
    bool write(const QByteArray &) override
    {
        m_pending += m_start;
        m_start.clear();
        return true;
    }
    bool read(QByteArray &out, int timeoutMs) override
    {
        out.clear();
        if (!m_pending.isEmpty()) {
            // At 115200 bit/s: 1152 bytes in 100 ms.
            out = m_pending.left(1152);
            m_pending.remove(0, out.size());
            goneAt = g_testNow += (out.size() * 100 + 1151) / 1152;
            m_nextKnock = goneAt + m_every;
            return true;
        }
        if (goneAt >= 0 && g_testNow - goneAt > 600000)
            return false; // ten minutes: the reader never gives up
        const std::int64_t until = g_testNow + timeoutMs;
        if (goneAt >= 0 && !m_knock.isEmpty() && m_nextKnock <= until) {
            g_testNow = std::max<std::int64_t>(g_testNow, m_nextKnock);
            m_nextKnock += m_every;
            out = m_knock;
            return true;
        }
        g_testNow = until;
        return true;
    }
    std::int64_t goneAt = -1; // when the last of `start` was read

private:
    QByteArray m_start;
    QByteArray m_knock;
    int m_every;
    QByteArray m_pending;
    std::int64_t m_nextKnock = 0;
};

} // namespace

class TestTransfers : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QTemporaryDir m_files;
    std::vector<std::unique_ptr<HandsetEmulator>> m_handsets;

    HandsetEmulator &handset(int port, const HandsetState &state, const LineFaults &faults = {}, int baud = 0)
    {
        EmulatorOptions options;
        options.faults = faults;
        options.baud = baud;
        auto h = std::make_unique<HandsetEmulator>(options);
        h->setState(state);
        const auto started = h->start();
        if (!started || !h->linkComPort(port))
            qFatal("cannot start the handset: %s", qPrintable(started.error()));
        m_handsets.push_back(std::move(h));
        return *m_handsets.back();
    }

    QString file(const QString &name) const { return m_files.filePath(name); }

private slots:
    void initTestCase();
    void cleanup();
    void backupAndRestore();
    void contactsBackupAndRestore();
    void javaApplication();
    void jadWithoutJar();
    void probeFindsHandset_data();
    void probeFindsHandset();
    void slowHandsetJobs_data();
    void slowHandsetJobs();
    void memoryFull_data();
    void memoryFull();
    void lineCut_data();
    void lineCut();
    void damagedLine_data();
    void damagedLine();
    void lostEndAcknowledgement_data();
    void lostEndAcknowledgement();
    void backupSizeAnnounced_data();
    void backupSizeAnnounced();
    void handsetGoneMidBackup_data();
    void handsetGoneMidBackup();
    void damagedBackupFileIsNotSent_data();
    void damagedBackupFileIsNotSent();
    void unknownFolderChangesNothing();
    void commandLine_data();
    void commandLine();
    void unwritableTraceIsSaid();
    void backInCommandModeAfterATransfer_data();
    void backInCommandModeAfterATransfer();
    void jobsBackToBack_data();
    void jobsBackToBack();
    void namedPortOnly_data();
    void namedPortOnly();
    void pcKilledMidBackup_data();
    void pcKilledMidBackup();
    void pcKilledMidRestore();
};

void TestTransfers::initTestCase()
{
    QVERIFY(m_home.isValid() && m_files.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
    QDir().mkpath(m_home.filePath(QStringLiteral("config")));
}

void TestTransfers::cleanup()
{
    for (auto &h : m_handsets)
        h->stop();
    m_handsets.clear();
    // Drop every port link, so each test sees only its own handsets.
    QDir(m_home.filePath(QStringLiteral("config/Talvane/ports"))).removeRecursively();
    SetProgressFunc(nullptr);
}

void TestTransfers::backupAndRestore()
{
    const HandsetState original = sampleHandset();
    handset(4, original);
    g_progress.clear();
    SetProgressFunc(recordProgress);
    // An older backup that others could read: the new one, holding contacts, is the owner's only.
    const QString path = file(QStringLiteral("all.mpd"));
    QVERIFY(platform::writeFileAtomically(path, "older"));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    QCOMPARE(download(4, FileDataAllFolders, path), 1);
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0600u);

    // Progress runs from 0 to 100, never backwards, on the thread that ran the transfer.
    QVERIFY(g_progress.size() >= 3);
    QCOMPARE(g_progress.front(), 0);
    QCOMPARE(g_progress.back(), 100);
    QVERIFY(std::is_sorted(g_progress.begin(), g_progress.end()));
    QVERIFY(g_progressThread == std::this_thread::get_id());

    const auto backup = readMpdFile(path);
    QVERIFY2(backup, qPrintable(backup.error()));
    QCOMPARE(backup->content, MpdContent::AllFolders);
    QCOMPARE(backup->files.size(), size_t(7));

    // A restore onto an empty handset gives it the same folders; files of its own stay.
    HandsetState fresh = HandsetState::empty();
    fresh.folders[QStringLiteral("Pictures")] = {{QStringLiteral("mine.jpg"), "keep me"}};
    HandsetEmulator &target = handset(6, fresh);
    QCOMPARE(upload(6, FileDataAllFolders, path), 1);
    HandsetState after = target.state();
    auto &pictures = after.folders[QStringLiteral("Pictures")];
    const auto mine = std::find_if(pictures.begin(), pictures.end(),
                                   [](const HandsetFile &f) { return f.name == QLatin1String("mine.jpg"); });
    QVERIFY(mine != pictures.end());
    QCOMPARE(mine->data, QByteArray("keep me"));
    pictures.erase(mine);
    QVERIFY(sameFolders(after, original));
}

void TestTransfers::contactsBackupAndRestore()
{
    const HandsetState original = sampleHandset();
    handset(4, original);
    const QString path = file(QStringLiteral("contacts.mpd"));
    QCOMPARE(download(4, FileDataContacts, path), 1);
    const auto backup = readMpdFile(path);
    QVERIFY(backup);
    QCOMPARE(backup->content, MpdContent::Contacts);
    QCOMPARE(backup->files.size(), size_t(1));
    QCOMPARE(backup->files[0].name, QString::fromLatin1(kContactsFile));
    QVERIFY(backup->files[0].data.contains("FN:Åsa Berg"));

    HandsetEmulator &target = handset(6, HandsetState::empty());
    QCOMPARE(upload(6, FileDataAllFolders, path), 1);
    QVERIFY(sameContacts(target.state().contacts, original.contacts));
    QVERIFY(sameFolders(target.state(), HandsetState::empty()));
}

void TestTransfers::javaApplication()
{
    HandsetEmulator &h = handset(4, HandsetState::empty());
    QDir(m_files.path()).mkpath(QStringLiteral("java"));
    const QByteArray jar = randomBytes(45000, 8);
    QVERIFY(platform::writeFileAtomically(file(QStringLiteral("java/Chess.jad")), "MIDlet-Name: Chess\n"));
    QVERIFY(platform::writeFileAtomically(file(QStringLiteral("java/Chess.JAR")),
                                          jar)); // found whatever its case
    QCOMPARE(upload(4, FileDataJava, file(QStringLiteral("java/Chess.jad"))), 1);
    const auto apps = h.state().folders[QStringLiteral("Applications")];
    QCOMPARE(apps.size(), size_t(2));
    QCOMPARE(apps[0].name, QStringLiteral("Chess.jad"));
    QCOMPARE(apps[1].name, QStringLiteral("Chess.JAR"));
    QCOMPARE(apps[1].data, jar);
}

void TestTransfers::jadWithoutJar()
{
    HandsetEmulator &h = handset(4, HandsetState::empty());
    QVERIFY(platform::writeFileAtomically(file(QStringLiteral("Lonely.jad")), "MIDlet-Name: Lonely\n"));
    QCOMPARE(upload(4, FileDataJava, file(QStringLiteral("Lonely.jad"))), -1);
    QCOMPARE(h.bytesReceived(), 0); // refused before the handset was asked anything
    QVERIFY(h.state().folders[QStringLiteral("Applications")].empty());
}

void TestTransfers::probeFindsHandset_data()
{
    QTest::addColumn<int>("configured");
    QTest::addColumn<int>("live");
    QTest::addColumn<int>("delayMs"); // how long the live handset takes to answer
    QTest::addColumn<int>("silent");  // a port with a device that answers nothing, 0 for none
    QTest::addColumn<int>("quick");   // a second handset that answers at once, 0 for none
    QTest::addColumn<int>("expected");
    QTest::newRow("configured port answers") << 7 << 7 << 0 << 0 << 0 << 7;
    QTest::newRow("configured port dead, handset on 5") << 3 << 5 << 0 << 3 << 0 << 5;
    QTest::newRow("configured port missing, handset on 5") << 9 << 5 << 0 << 2 << 0 << 5;
    QTest::newRow("handset on 1 is only found when configured") << 4 << 1 << 0 << 0 << 0 << -1;
    QTest::newRow("handset on 1 configured") << 1 << 1 << 0 << 0 << 0 << 1;
    QTest::newRow("nothing anywhere") << 3 << 0 << 0 << 3 << 0 << -1;
    QTest::newRow("configured port, 300 ms") << 7 << 7 << 300 << 0 << 0 << 7;
    QTest::newRow("scan behind a silent port, 300 ms") << 3 << 5 << 300 << 2 << 0 << 5;
    QTest::newRow("configured port, 1.5 s") << 7 << 7 << 1500 << 0 << 0 << 7;
    QTest::newRow("scan behind a silent port, 1.5 s") << 3 << 5 << 1500 << 2 << 0 << 5;
    // The lowest port that answers is the one found, however much sooner a higher one answers.
    QTest::newRow("slow handset below a quick one") << 0 << 4 << 1500 << 0 << 11 << 4;
}

void TestTransfers::probeFindsHandset()
{
    QFETCH(int, configured);
    QFETCH(int, live);
    QFETCH(int, delayMs);
    QFETCH(int, silent);
    QFETCH(int, quick);
    QFETCH(int, expected);
    LineFaults slow;
    slow.delayMs = delayMs;
    if (live > 0)
        handset(live, HandsetState::empty(), slow);
    if (silent > 0) {
        LineFaults quiet;
        quiet.silent = true;
        handset(silent, HandsetState::empty(), quiet);
    }
    if (quick > 0)
        handset(quick, HandsetState::empty());
    CUpDownLoad t;
    QCOMPARE(probeHandsetPort(t, configured), expected);
    if (expected > 0)
        QCOMPARE(t.ATInit(), 1); // left bound to the port that answered
}

void TestTransfers::slowHandsetJobs_data()
{
    QTest::addColumn<bool>("toHandset");
    QTest::addColumn<int>("code");
    QTest::newRow("backup") << false << int(FileDataAllFolders);
    QTest::newRow("contacts") << false << int(FileDataContacts);
    QTest::newRow("restore") << true << int(FileDataAllFolders);
    QTest::newRow("java") << true << int(FileDataJava);
}

void TestTransfers::slowHandsetJobs()
{
    // A handset that answers every command in 1.5 s, within the 2 s a command is waited for: the
    // probe finds it and the job that follows on the same port runs, although the probe's
    // repeated questions are still being answered when the job starts.
    QFETCH(bool, toHandset);
    QFETCH(int, code);
    MpdWriter source(MpdContent::AllFolders, 0);
    source.add(QStringLiteral("Pictures"), QStringLiteral("slow.jpg"), randomBytes(20000, 31));
    QVERIFY(platform::writeFileAtomically(file(QStringLiteral("slow-source.mpd")), source.finish()));
    QDir(m_files.path()).mkpath(QStringLiteral("slowapp"));
    QVERIFY(platform::writeFileAtomically(file(QStringLiteral("slowapp/Slow.jad")), "MIDlet-Name: Slow\n"));
    QVERIFY(platform::writeFileAtomically(file(QStringLiteral("slowapp/Slow.jar")), randomBytes(9000, 32)));
    LineFaults slow;
    slow.delayMs = 1500;
    HandsetEmulator &h = handset(5, sampleHandset(), slow);
    CUpDownLoad t;
    QCOMPARE(probeHandsetPort(t, 5), 5);
    const QString path = !toHandset             ? file(QStringLiteral("slow-backup.mpd"))
                         : code == FileDataJava ? file(QStringLiteral("slowapp/Slow.jad"))
                                                : file(QStringLiteral("slow-source.mpd"));
    tag_DataType type{};
    QVERIFY(SetDataTypePath(type, code, QFile::encodeName(path).constData()));
    t.SetDataType(type);
    int files = 0;
    const int result = toHandset ? t.StartUpload(files) : t.StartDownload(files);
    QVERIFY2(result == 1, CUpDownLoad::LastError());
    if (toHandset)
        QCOMPARE(h.state()
                     .folders
                     .at(code == FileDataJava ? QStringLiteral("Applications") : QStringLiteral("Pictures"))
                     .back()
                     .name,
                 code == FileDataJava ? QStringLiteral("Slow.jar") : QStringLiteral("slow.jpg"));
    else
        QVERIFY(readMpdFile(path));
}

void TestTransfers::memoryFull_data()
{
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<qint64>("alreadyUsed");
    QTest::addColumn<int>("code");
    // The backup's files are larger than the whole memory: refused at once.
    QTest::newRow("restore larger than the memory") << qint64(100000) << qint64(0) << int(FileDataAllFolders);
    // They fit the memory but not beside what is already there: refused at the end.
    QTest::newRow("restore beside other files")
        << qint64(260000) << qint64(100000) << int(FileDataAllFolders);
    QTest::newRow("java beside other files") << qint64(60000) << qint64(30000) << int(FileDataJava);
}

void TestTransfers::memoryFull()
{
    QFETCH(qint64, capacity);
    QFETCH(qint64, alreadyUsed);
    QFETCH(int, code);
    const QString backup = file(QStringLiteral("full.mpd"));
    handset(4, sampleHandset());
    QCOMPARE(download(4, FileDataAllFolders, backup), 1);
    QDir(m_files.path()).mkpath(QStringLiteral("big"));
    QVERIFY(platform::writeFileAtomically(file(QStringLiteral("big/Big.jad")), "MIDlet-Name: Big\n"));
    QVERIFY(platform::writeFileAtomically(file(QStringLiteral("big/Big.jar")), randomBytes(40000, 9)));

    HandsetState small = HandsetState::empty();
    small.fileCapacity = capacity;
    if (alreadyUsed > 0)
        small.folders[QStringLiteral("Pictures")] = {
            {QStringLiteral("old.jpg"), randomBytes(alreadyUsed, 10)}};
    HandsetEmulator &h = handset(6, small);
    const QString path = code == FileDataJava ? file(QStringLiteral("big/Big.jad")) : backup;
    QCOMPARE(upload(6, code, path), -2);
    QVERIFY(sameFolders(h.state(), small));
}

void TestTransfers::lineCut_data()
{
    QTest::addColumn<bool>("backup");
    QTest::addColumn<qint64>("cutAfter"); // bytes the handset sends before the line goes dead
    QTest::newRow("in the middle of a backup") << true << qint64(90000);
    QTest::newRow("in the middle of a restore") << false << qint64(600);
}

void TestTransfers::lineCut()
{
    QFETCH(bool, backup);
    QFETCH(qint64, cutAfter);
    const QString good = file(QStringLiteral("cut-source.mpd"));
    handset(4, sampleHandset());
    QCOMPARE(download(4, FileDataAllFolders, good), 1);

    LineFaults faults;
    faults.cutAfter = cutAfter;
    if (backup) {
        handset(6, sampleHandset(), faults);
        QDir(m_files.path()).mkpath(QStringLiteral("cut"));
        const QString path = file(QStringLiteral("cut/phone.mpd"));
        QVERIFY(platform::writeFileAtomically(path, "an older backup"));
        QCOMPARE(download(6, FileDataAllFolders, path), -1);
        // The older file is untouched and nothing half-written is left beside it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("an older backup"));
        QCOMPARE(QDir(file(QStringLiteral("cut"))).entryList(QDir::Files),
                 QStringList(QStringLiteral("phone.mpd")));
    } else {
        const HandsetState before = HandsetState::empty();
        HandsetEmulator &h = handset(6, before, faults);
        QCOMPARE(upload(6, FileDataAllFolders, good), -1);
        QVERIFY(h.isCut());
        QVERIFY(sameFolders(h.state(), before));
        QVERIFY(h.state().contacts.empty());
    }
}

void TestTransfers::damagedLine_data()
{
    QTest::addColumn<bool>("backup");
    QTest::addColumn<double>("rate"); // chance that a byte the handset sends is damaged
    QTest::addColumn<int>("baud");    // the handset's line, 0 for as fast as the terminal goes
    QTest::addColumn<int>("bytes");   // one picture of this size, 0 for the sample handset
    QTest::addColumn<int>("expected");
    QTest::newRow("backup, repaired") << true << 2e-5 << 0 << 0 << 1;
    // At 1e-4 a third of the blocks arrive damaged, on a fast line and on a paced one alike.
    QTest::newRow("backup, a third damaged") << true << 1e-4 << 0 << 1500000 << 1;
    QTest::newRow("backup, a third damaged, 115200 bit/s") << true << 1e-4 << 115200 << 24000 << 1;
    QTest::newRow("backup, beyond repair") << true << 1e-3 << 0 << 0 << -1;
    QTest::newRow("restore, acknowledgements damaged") << false << 5e-4 << 0 << 0 << 1;
}

void TestTransfers::damagedLine()
{
    QFETCH(bool, backup);
    QFETCH(double, rate);
    QFETCH(int, baud);
    QFETCH(int, bytes);
    QFETCH(int, expected);
    HandsetState original = sampleHandset();
    if (bytes > 0) {
        original = HandsetState::empty();
        original.folders[QStringLiteral("Pictures")] = {{QStringLiteral("big.jpg"), randomBytes(bytes, 17)}};
    }
    LineFaults faults;
    faults.corruptRate = rate;
    faults.seed = 42;
    const QString path = file(QStringLiteral("damaged.mpd"));
    QFile::remove(path);
    if (backup) {
        handset(4, original, faults, baud);
        QCOMPARE(download(4, FileDataAllFolders, path), expected);
        if (expected == 1) {
            const auto r = readMpdFile(path);
            QVERIFY(r);
            HandsetState copy = HandsetState::empty();
            for (const auto &f : r->files)
                copy.folders[f.folder].push_back({f.name, f.data});
            QVERIFY(sameFolders(copy, original));
        } else {
            QVERIFY(!QFile::exists(path));
        }
    } else {
        handset(4, original);
        QCOMPARE(download(4, FileDataAllFolders, path), 1);
        HandsetEmulator &h = handset(6, HandsetState::empty(), faults, baud);
        QCOMPARE(upload(6, FileDataAllFolders, path), expected);
        QVERIFY(sameFolders(h.state(), original));
    }
}

void TestTransfers::lostEndAcknowledgement_data()
{
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<int>("expected");
    QTest::newRow("files kept") << qint64(1000000) << int(TransferOk);
    QTest::newRow("memory full at the end") << qint64(15000) << int(TransferMemoryFull);
}

void TestTransfers::lostEndAcknowledgement()
{
    // The handset's verdict still reaches the PC when its acknowledgement of the end is lost.
    QFETCH(qint64, capacity);
    QFETCH(int, expected);
    HandsetState before = HandsetState::empty();
    before.fileCapacity = capacity;
    before.folders[QStringLiteral("Pictures")] = {{QStringLiteral("old.jpg"), randomBytes(6000, 14)}};
    HandsetEmulator &h = handset(4, before);
    SerialLine serial;
    QVERIFY(serial.open(4));
    EndAckLosingLine line(serial);
    HandsetClient client(line);
    QVERIFY(client.identify(1000));
    const std::vector<MpdFile> files{
        {QStringLiteral("Pictures"), QStringLiteral("new.jpg"), randomBytes(10000, 15)}};
    const TransferOutcome outcome = client.upload(files, {});
    QVERIFY(line.damaged);
    QCOMPARE(outcome.result, expected);
    QCOMPARE(h.state().folders.at(QStringLiteral("Pictures")).size(), size_t(expected == TransferOk ? 2 : 1));
}

void TestTransfers::backupSizeAnnounced_data()
{
    QTest::addColumn<QByteArray>("total");
    QTest::addColumn<int>("expected");
    QTest::newRow("as sent") << QByteArray("3") << int(TransferOk);
    QTest::newRow("more than a backup file holds")
        << QByteArray("9000000000000000000") << int(TransferFailed);
}

void TestTransfers::backupSizeAnnounced()
{
    // The handset's announced size is not trusted beyond what a backup file may hold.
    QFETCH(QByteArray, total);
    QFETCH(int, expected);
    // Data frame 0 holding the stream of Pictures/a.jpg ("abc"), End 1, and the closing OK.
    const QByteArray blocks = QByteArray::fromHex("A5C3010000000000 2C00 0737"
                                                  "46 08 5069637475726573 05 612E6A7067 0300000000000000"
                                                  "616263 C2412435 45 01000000 0300000000000000"
                                                  "103541AA"
                                                  "A5C30400010000000000 9279 F2CE240C") +
                              "\r\nOK\r\n";
    ScriptedHandset line("\r\n+TKGET: 1," + total + "\r\n", blocks);
    HandsetClient client(line);
    g_progress.clear();
    const QString path = file(QStringLiteral("announced.mpd"));
    QFile::remove(path);
    QCOMPARE(client.backup(MpdContent::AllFolders, path, recordProgress).result, expected);
    QCOMPARE(QFile::exists(path), expected == TransferOk);
    QVERIFY(std::all_of(g_progress.begin(), g_progress.end(), [](int v) { return v >= 0 && v <= 100; }));
}

void TestTransfers::handsetGoneMidBackup_data()
{
    QTest::addColumn<QByteArray>("knock");
    QTest::addColumn<int>("every");
    QTest::newRow("silence") << QByteArray() << 1000;
    QTest::newRow("an unsolicited line every second") << QByteArray("\r\n+CMTI: \"SM\",3\r\n") << 1000;
    QTest::newRow("noise every 20 ms") << QByteArray("\xA5\xC3\x01") << 20;
}

void TestTransfers::handsetGoneMidBackup()
{
    // The handset sends the first blocks of a backup and is gone; what the line brings afterwards
    // does not keep the PC waiting. It gives up after 3 s and a window's time at 115200 bit/s
    // (8 x 4112 bytes: 2856 ms), then waits the 3 s for a closing line that never comes.
    QFETCH(QByteArray, knock);
    QFETCH(int, every);
    const std::vector<MpdFile> files{
        {QStringLiteral("Pictures"), QStringLiteral("big.jpg"), randomBytes(100000, 8)}};
    const QByteArray stream = encodeFileStream(files);
    QByteArray start = "\r\n+TKGET: 1,100000\r\n";
    for (std::uint32_t seq = 0; seq < 4; ++seq)
        start += encodeFrame({FrameType::Data, seq, stream.mid(qsizetype(seq) * 4096, 4096)});
    TestClock clock;
    g_testNow = 1000;
    GoneHandset line(start, knock, every);
    HandsetClient client(line);
    const TransferOutcome outcome =
        client.backup(MpdContent::AllFolders, file(QStringLiteral("gone.mpd")), {});
    QCOMPARE(outcome.result, int(TransferFailed));
    QCOMPARE(outcome.error, QStringLiteral("the peer stopped sending"));
    QVERIFY2(g_testNow - line.goneAt <= 3000 + 2856 + 3000 + 200,
             qPrintable(QStringLiteral("%1 ms after the handset was gone").arg(g_testNow - line.goneAt)));
    QVERIFY(!QFile::exists(file(QStringLiteral("gone.mpd"))));
}

void TestTransfers::damagedBackupFileIsNotSent_data()
{
    QTest::addColumn<int>("damage"); // 0 cut in half, 1 one byte changed, 2 not a backup
    QTest::newRow("cut in half") << 0;
    QTest::newRow("one byte changed") << 1;
    QTest::newRow("not a backup") << 2;
}

void TestTransfers::damagedBackupFileIsNotSent()
{
    QFETCH(int, damage);
    const QString good = file(QStringLiteral("whole.mpd"));
    handset(4, sampleHandset());
    QCOMPARE(download(4, FileDataAllFolders, good), 1);
    QFile f(good);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    if (damage == 0)
        bytes.truncate(bytes.size() / 2);
    else if (damage == 1)
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x10);
    else
        bytes = "MIDlet-Name: not a backup\n";
    const QString bad = file(QStringLiteral("bad.mpd"));
    QVERIFY(platform::writeFileAtomically(bad, bytes));

    const HandsetState before = HandsetState::empty();
    HandsetEmulator &h = handset(6, before);
    QCOMPARE(upload(6, FileDataAllFolders, bad), -1);
    QCOMPARE(h.bytesReceived(), 0);
    QVERIFY(sameFolders(h.state(), before));
}

void TestTransfers::unknownFolderChangesNothing()
{
    // One good file and one for a folder the handset does not have: neither is kept.
    MpdWriter w(MpdContent::AllFolders, 0);
    w.add(QStringLiteral("Pictures"), QStringLiteral("fine.jpg"), randomBytes(5000, 12));
    w.add(QStringLiteral("Secret"), QStringLiteral("x.bin"), randomBytes(100, 13));
    const QString path = file(QStringLiteral("unknown-folder.mpd"));
    QVERIFY(platform::writeFileAtomically(path, w.finish()));
    const HandsetState before = HandsetState::empty();
    HandsetEmulator &h = handset(4, before);
    QCOMPARE(upload(4, FileDataAllFolders, path), -1);
    QVERIFY(sameFolders(h.state(), before));
}

void TestTransfers::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");   // expected start of standard output
    QTest::addColumn<QString>("error"); // expected part of standard error
    QTest::addColumn<int>("heard");     // bytes the silent handset on COM3 receives, -1: any
    // Without a port the search asks COM2 to COM16 at once and finds COM5 once the silent COM3
    // has had its 2 s: "\rAT+TKINFO?\r" (12 bytes) every 250 ms, eight times.
    QTest::newRow("probe without a port") << QStringList{"probe"} << 0 << "5\n"
                                          << "" << 8 * 12;
    QTest::newRow("backup") << QStringList{"--port", "5", "backup", "@/cli.mpd"} << 0
                            << "Animations: 1 files, 30001 bytes"
                            << "" << 0;
    QTest::newRow("restore onto a full handset")
        << QStringList{"--port", "5", "restore", "@/big.mpd"} << 2 << ""
        << "memory full" << 0;
    QTest::newRow("jad without jar") << QStringList{"--port", "3", "java", "@/Nojar.jad"} << 1 << ""
                                     << "no JAR beside the JAD" << 0;
    QTest::newRow("jad missing") << QStringList{"--port", "3", "java", "@/Missing.jad"} << 1 << ""
                                 << "no such JAD file" << 0;
    QTest::newRow("path too long") << QStringList{"--port", "3", "backup", "@/" + QString(5000, u'x')} << 1
                                   << ""
                                   << "the file name is too long" << 0;
    QTest::newRow("backup into a missing folder, no port named")
        << QStringList{"backup", "@/gone/phone.mpd"} << 1 << ""
        << "no such folder: " << 0;
    QTest::newRow("restore of a damaged file")
        << QStringList{"--port", "3", "restore", "@/Nojar.jad"} << 1 << ""
        << "the backup file is cut short" << 0;
    QTest::newRow("port 0") << QStringList{"--port", "0", "probe"} << 1 << ""
                            << "usage:" << 0;
    QTest::newRow("port 256") << QStringList{"--port", "256", "probe"} << 1 << ""
                              << "usage:" << 0;
    QTest::newRow("unknown job") << QStringList{"--port", "5", "format"} << 1 << ""
                                 << "usage:" << 0;
}

void TestTransfers::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, error);
    QFETCH(int, heard);
    HandsetState state = sampleHandset();
    state.fileCapacity = 250000;
    handset(5, state);
    LineFaults quiet;
    quiet.silent = true;
    HandsetEmulator &silent = handset(3, HandsetState::empty(), quiet);
    // A backup that cannot fit beside what the handset holds.
    MpdWriter big(MpdContent::AllFolders, 0);
    big.add(QStringLiteral("Pictures"), QStringLiteral("huge.jpg"), randomBytes(100000, 11));
    QVERIFY(platform::writeFileAtomically(file(QStringLiteral("big.mpd")), big.finish()));
    QVERIFY(platform::writeFileAtomically(file(QStringLiteral("Nojar.jad")), "MIDlet-Name: X\n"));
    for (QString &a : args)
        a.replace(u'@', m_files.path());

    QProcess p;
    p.start(QStringLiteral(TALVANE_STAGE_DIR "/handset-transfer"), args);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), exitCode);
    const QString stdOut = QString::fromUtf8(p.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(out.isEmpty() || stdOut.startsWith(out), qPrintable(stdOut));
    QVERIFY2(stdErr.contains(error), qPrintable(stdErr));
    if (exitCode != 0)
        QCOMPARE(stdErr.count(u'\n'), 1); // one line saying why
    if (heard >= 0)
        QCOMPARE(silent.bytesReceived(), heard);
}

// One job as a script runs it: the program, to its end.
struct Job
{
    int exitCode = -1;
    QString error;
};

Job runProgram(const QStringList &args,
               const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TALVANE_STAGE_DIR "/handset-transfer"), args);
    Job job;
    if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit)
        job.exitCode = p.exitCode();
    job.error = QString::fromUtf8(p.readAllStandardError());
    return job;
}

// A user who asks for a line trace in a folder that does not exist learns that there is none,
// and the job itself still runs.
void TestTransfers::unwritableTraceIsSaid()
{
    handset(5, sampleHandset());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALVANE_LINE_TRACE"), m_files.filePath(QStringLiteral("gone/trace.txt")));
    const Job job = runProgram({QStringLiteral("--port"), QStringLiteral("5"), QStringLiteral("probe")}, env);
    QCOMPARE(job.exitCode, 0);
    QVERIFY2(job.error.contains(QStringLiteral("line trace not written")) &&
                 job.error.contains(QStringLiteral("gone/trace.txt")),
             qPrintable(job.error));
}

void TestTransfers::backInCommandModeAfterATransfer_data()
{
    QTest::addColumn<bool>("toHandset");
    QTest::newRow("after files sent") << true;
    QTest::newRow("after a backup") << false;
}

void TestTransfers::backInCommandModeAfterATransfer()
{
    // A transfer is over only once the handset takes commands again: the identification that
    // follows at once is answered at the first try.
    QFETCH(bool, toHandset);
    handset(4, sampleHandset());
    SerialLine serial;
    QVERIFY(serial.open(4));
    HandsetClient client(serial);
    QVERIFY(client.identify(1000));
    const TransferOutcome outcome =
        toHandset
            ? client.upload({{QStringLiteral("Pictures"), QStringLiteral("n.jpg"), randomBytes(9000, 3)}}, {})
            : client.backup(MpdContent::Contacts, file(QStringLiteral("quick.mpd")), {});
    QCOMPARE(outcome.result, int(TransferOk));
    QVERIFY(client.identify(200));
}

void TestTransfers::jobsBackToBack_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::newRow("restore, then backup")
        << QStringList{"restore", "@/source.mpd"} << QStringList{"backup", "@/after.mpd"};
    QTest::newRow("java, then probe") << QStringList{"java", "@/app/Game.jad"} << QStringList{"probe"};
    QTest::newRow("backup, then restore")
        << QStringList{"backup", "@/after.mpd"} << QStringList{"restore", "@/source.mpd"};
}

void TestTransfers::jobsBackToBack()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    MpdWriter source(MpdContent::AllFolders, 0);
    source.add(QStringLiteral("Pictures"), QStringLiteral("a.jpg"), randomBytes(30000, 4));
    source.add(QStringLiteral("Ringtones"), QStringLiteral("b.mid"), randomBytes(3000, 5));
    QVERIFY(platform::writeFileAtomically(file(QStringLiteral("source.mpd")), source.finish()));
    QDir(m_files.path()).mkpath(QStringLiteral("app"));
    QVERIFY(platform::writeFileAtomically(file(QStringLiteral("app/Game.jad")), "MIDlet-Name: Game\n"));
    QVERIFY(platform::writeFileAtomically(file(QStringLiteral("app/Game.jar")), randomBytes(20000, 6)));
    handset(7, HandsetState::empty());
    for (QStringList args : {first, second}) {
        for (QString &a : args)
            a.replace(u'@', m_files.path());
        const Job job = runProgram(QStringList{"--port", "7"} + args);
        QVERIFY2(job.exitCode == 0, qPrintable(args.join(u' ') + u':' + job.error));
    }
}

void TestTransfers::namedPortOnly_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<bool>("busy"); // COM7 held by another program, else its handset is silent
    QTest::addColumn<QString>("error");
    QTest::newRow("restore, port busy") << "restore" << true << "COM7 is in use by another program";
    QTest::newRow("restore, port silent") << "restore" << false << "no handset answers on COM7";
    QTest::newRow("backup, port busy") << "backup" << true << "COM7 is in use by another program";
    QTest::newRow("probe, port silent") << "probe" << false << "no handset answers on COM7";
}

void TestTransfers::namedPortOnly()
{
    // Two handsets: a job meant for COM7 never goes to the one on COM8.
    QFETCH(QString, job);
    QFETCH(bool, busy);
    QFETCH(QString, error);
    handset(2, sampleHandset());
    const QString source = file(QStringLiteral("meant-for-7.mpd"));
    QCOMPARE(download(2, FileDataAllFolders, source), 1);
    LineFaults faults;
    faults.silent = !busy;
    handset(7, HandsetState::empty(), faults);
    const HandsetState other = sampleHandset();
    HandsetEmulator &eight = handset(8, other);
    SerialLine holder;
    if (busy)
        QVERIFY(holder.open(7));
    QStringList args{"--port", "7", job};
    if (job != QLatin1String("probe"))
        args << (job == QLatin1String("restore") ? source : file(QStringLiteral("from-7.mpd")));
    const Job ran = runProgram(args);
    QCOMPARE(ran.exitCode, 1);
    QCOMPARE(ran.error, QStringLiteral("handset-transfer: ") + error + u'\n');
    QCOMPARE(eight.bytesReceived(), 0);
    QVERIFY(sameFolders(eight.state(), other));
}

void TestTransfers::pcKilledMidBackup_data()
{
    QTest::addColumn<int>("baud");         // the handset's line, 0 for as fast as the terminal goes
    QTest::addColumn<int>("pcReadsBytes"); // what the PC reads of the backup before it is killed
    QTest::newRow("fast line, nothing read") << 0 << 0;
    // Killed after acknowledging the first blocks, whose last acknowledgements reach the handset
    // after it has left the transfer.
    QTest::newRow("115200 bit/s, the first blocks read") << 115200 << 33000;
}

void TestTransfers::pcKilledMidBackup()
{
    // The PC goes away in the middle of a backup (its port closed as when it is killed) and nobody
    // reads the line any more; the handset gives the transfer up and answers the next PC.
    QFETCH(int, baud);
    QFETCH(int, pcReadsBytes);
    HandsetState big = HandsetState::empty();
    big.folders[QStringLiteral("Pictures")] = {{QStringLiteral("big.jpg"), randomBytes(2000000, 21)}};
    HandsetEmulator &h = handset(6, big, {}, baud);
    {
        SerialLine serial;
        QVERIFY(serial.open(6));
        QVERIFY(HandsetClient(serial).identify(1000));
        DyingLine pc(serial, pcReadsBytes + 1);
        HandsetClient client(pc);
        QCOMPARE(client.backup(MpdContent::AllFolders, file(QStringLiteral("killed.mpd")), {}).result,
                 int(TransferFailed));
    }
    // The handset is back between commands (its state free again) within a few seconds ...
    std::atomic<bool> idle{false};
    std::thread waiter([&] {
        (void)h.state();
        idle = true;
    });
    const bool gaveUp = QTest::qWaitFor([&] { return idle.load(); }, 15000);
    if (!gaveUp)
        h.stop();
    waiter.join();
    QVERIFY(gaveUp);
    // ... and the next PC's probe is answered at once, although the dead PC's last
    // acknowledgements reached the handset as a command line without an end.
    CUpDownLoad probe;
    probe.SetConnectPort(6);
    QCOMPARE(probe.ATInit(), 1);
}

void TestTransfers::pcKilledMidRestore()
{
    // handset-transfer is killed in the middle of a restore and the next PC probes every second:
    // each probe's question reaches the handset while it still waits for the dead PC's blocks. It
    // takes commands again once the silence is over (3 s and a window's time at 115200 bit/s,
    // 2856 ms), however many probes knock meanwhile.
    MpdWriter source(MpdContent::AllFolders, 0);
    source.add(QStringLiteral("Pictures"), QStringLiteral("big.jpg"), randomBytes(2000000, 22));
    QVERIFY(platform::writeFileAtomically(file(QStringLiteral("big-restore.mpd")), source.finish()));
    HandsetState roomy = HandsetState::empty();
    roomy.fileCapacity = 4000000;
    HandsetEmulator &h = handset(6, roomy, {}, 4000000);
    QProcess pc;
    pc.start(QStringLiteral(TALVANE_STAGE_DIR "/handset-transfer"),
             {QStringLiteral("--port"), QStringLiteral("6"), QStringLiteral("restore"),
              file(QStringLiteral("big-restore.mpd"))});
    QVERIFY(QTest::qWaitFor([&] { return h.bytesReceived() > 300000; }, 20000));
    pc.kill();
    QVERIFY(pc.waitForFinished(5000));
    const qint64 killed = platform::steadyMs();
    bool answered = false;
    while (!answered && platform::steadyMs() - killed < 20000) {
        const qint64 knock = platform::steadyMs();
        SerialLine serial;
        QVERIFY(serial.open(6));
        answered = HandsetClient(serial).identify(250);
        serial.close();
        if (!answered)
            QTest::qWait(int(std::max<qint64>(1, knock + 1000 - platform::steadyMs())));
    }
    const qint64 deaf = platform::steadyMs() - killed;
    QVERIFY2(answered, "the handset stayed deaf for 20 s");
    // The silence, the blocks still on their way when the PC died, and a probe's second.
    QVERIFY2(deaf < 3000 + 2856 + 2000, qPrintable(QStringLiteral("deaf for %1 ms").arg(deaf)));
    QVERIFY(sameFolders(h.state(), roomy)); // nothing of the cut restore is kept
}

static talvane::transferkit::tests::Register<TestTransfers> registerTransfers;

#include "tst_transfers.moc"
