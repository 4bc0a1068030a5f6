// Transfer speed at 115200 bit/s through the emulator's paced line: our backup and restore
// of 2 MB of incompressible handset files, and ZMODEM (sz and rz) carrying the same files
// through the same kind of line; one picture of 100 KB sent into a folder and fetched back, as
// the wizards and the media manager move them. Also the probe over fifteen dead ports.
#include "emulator/emulatorline.h"
#include "emulator/handsetemulator.h"
#include "transferkit/handsetjob.h"
#include "transferkit/mpdarchive.h"
#include "transferkit/tests/randombytes.h"
#include "transferkit/updownload.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace talvane::emulator;
using talvane::transferkit::randomBytes;

namespace {

constexpr int kBaud = 115200;
constexpr double kLineBytesPerSecond = kBaud / 10.0; // 8N1: ten bit times a byte
constexpr int kFiles = 16;
constexpr qsizetype kFileSize = 2 * 1024 * 1024 / kFiles;

struct Env
{
    QTemporaryDir home;
    Env()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
        QDir().mkpath(home.filePath(QStringLiteral("config")));
        QLoggingCategory::setFilterRules(QStringLiteral("talvane.*=false"));
    }
};

Env &env()
{
    static Env e;
    return e;
}

// Sixteen files of random bytes (like JPEGs and JARs, they do not compress), 2 MB in all.
HandsetState fullHandset()
{
    HandsetState s = HandsetState::empty();
    const QStringList folders{QStringLiteral("Pictures"), QStringLiteral("Applications"),
                              QStringLiteral("Ringtones"), QStringLiteral("Animations")};
    for (int i = 0; i < kFiles; ++i)
        s.folders[folders[i % folders.size()]].push_back(
            {QStringLiteral("file%1.bin").arg(i), randomBytes(kFileSize, quint32(i + 1))});
    return s;
}

struct Pty
{
    int master = -1;
    int slave = -1;
    QString name;
    Pty()
    {
        char buf[128];
        termios raw{};
        cfmakeraw(&raw);
        cfsetspeed(&raw, B115200);
        if (::openpty(&master, &slave, buf, &raw, nullptr) == 0)
            name = QString::fromLocal8Bit(buf);
    }
    ~Pty()
    {
        ::close(master);
        ::close(slave);
    }
};

// What the emulator's paced line really carries in bytes per second, in each direction:
// toPc through its writes (the backup's way), fromPc through its reads (the restore's way,
// and the way ZMODEM's data goes below).
struct Carried
{
    double toPc = 0;
    double fromPc = 0;
};

Carried measureLine()
{
    constexpr qsizetype kBytes = 46080; // four seconds of line time
    Carried c;
    {
        Pty p;
        EmulatorLine line(p.master, kBaud, LineFaults{});
        std::atomic<bool> stop{false};
        std::thread drain([&] {
            char buf[8192];
            while (!stop) {
                pollfd f{p.slave, POLLIN, 0};
                if (::poll(&f, 1, 20) > 0)
                    (void)!::read(p.slave, buf, sizeof buf);
            }
        });
        const auto t0 = std::chrono::steady_clock::now();
        line.write(QByteArray(kBytes, 'x'));
        c.toPc =
            double(kBytes) / std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        stop = true;
        drain.join();
    }
    {
        Pty p;
        EmulatorLine line(p.master, kBaud, LineFaults{});
        std::thread fill([&] {
            const QByteArray data(kBytes, 'y');
            for (qsizetype off = 0; off < data.size();) {
                const ssize_t n = ::write(p.slave, data.constData() + off, size_t(data.size() - off));
                if (n > 0)
                    off += n;
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        char buf[8192];
        qsizetype got = 0;
        std::chrono::steady_clock::time_point t0;
        while (got < kBytes) {
            const ssize_t n = line.read(buf, sizeof buf, 1000);
            if (n <= 0)
                break;
            if (got == 0)
                t0 = std::chrono::steady_clock::now();
            got += n;
        }
        c.fromPc = double(got) / std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        fill.join();
    }
    return c;
}

const Carried &carried()
{
    static const Carried c = measureLine();
    return c;
}

// share_of_line_pct: file bytes per second against the nominal 11520 bytes per second;
// share_of_carried_pct: against what the paced line carried when measured in this run.
void reportRate(benchmark::State &state, double seconds, double carriedRate)
{
    const double rate = double(kFiles * kFileSize) / seconds;
    state.counters["file_bytes_per_s"] = rate;
    state.counters["share_of_line_pct"] = 100.0 * rate / kLineBytesPerSecond;
    state.counters["share_of_carried_pct"] = 100.0 * rate / carriedRate;
}

void BM_LineCarries(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(carried());
    state.counters["to_pc_pct"] = 100.0 * carried().toPc / kLineBytesPerSecond;
    state.counters["from_pc_pct"] = 100.0 * carried().fromPc / kLineBytesPerSecond;
}

int run(bool download, int code, const QString &path)
{
    CUpDownLoad t;
    t.SetConnectPort(4);
    tag_DataType type{};
    SetDataTypePath(type, code, QFile::encodeName(path).constData());
    t.SetDataType(type);
    int files = 0;
    return download ? t.StartDownload(files) : t.StartUpload(files);
}

void BM_Backup(benchmark::State &state)
{
    const QString path = env().home.filePath(QStringLiteral("bench.mpd"));
    for (auto _ : state) {
        EmulatorOptions options;
        options.baud = kBaud;
        HandsetEmulator h(options);
        h.setState(fullHandset());
        if (!h.start() || !h.linkComPort(4)) {
            state.SkipWithError("no handset");
            return;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const int result = run(true, FileDataAllFolders, path);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (result != 1)
            state.SkipWithError("backup failed");
        state.SetIterationTime(s);
        reportRate(state, s, carried().toPc);
        h.stop();
    }
}

void BM_Restore(benchmark::State &state)
{
    const QString path = env().home.filePath(QStringLiteral("bench-restore.mpd"));
    {
        HandsetEmulator source;
        source.setState(fullHandset());
        if (!source.start() || !source.linkComPort(4)) {
            state.SkipWithError("no handset");
            return;
        }
        if (run(true, FileDataAllFolders, path) != 1)
            state.SkipWithError("could not make the backup to restore");
        source.stop();
    }
    for (auto _ : state) {
        EmulatorOptions options;
        options.baud = kBaud;
        HandsetEmulator h(options);
        h.setState(HandsetState::empty());
        if (!h.start() || !h.linkComPort(4)) {
            state.SkipWithError("no handset");
            return;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const int result = run(false, FileDataAllFolders, path);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (result != 1 || h.state().filesUsed() != kFiles * kFileSize)
            state.SkipWithError("restore failed");
        state.SetIterationTime(s);
        reportRate(state, s, carried().fromPc);
        h.stop();
    }
}

constexpr qsizetype kOneFile = 100 * 1024;

// One file of 100 KB through the media commands on a line that the handset has already answered:
// into Pictures (put), or back from there (get). The time runs from the command to its return,
// the handset's closing line included.
void oneFile(benchmark::State &state, bool toHandset)
{
    const QByteArray picture = randomBytes(kOneFile, 77);
    const QString path = env().home.filePath(QStringLiteral("one.jpg"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(picture) != picture.size()) {
        state.SkipWithError("cannot write the file to send");
        return;
    }
    out.close();
    for (auto _ : state) {
        EmulatorOptions options;
        options.baud = kBaud;
        HandsetEmulator h(options);
        HandsetState s = HandsetState::empty();
        if (!toHandset)
            s.folders[QStringLiteral("Pictures")] = {{QStringLiteral("one.jpg"), picture}};
        h.setState(s);
        if (!h.start() || !h.linkComPort(4)) {
            state.SkipWithError("no handset");
            return;
        }
        double secs = 0;
        bool moved = false;
        const auto ran =
            talvane::transferkit::runOnHandset(4, [&](talvane::transferkit::HandsetClient &client) {
                const auto t0 = std::chrono::steady_clock::now();
                QByteArray back;
                const int result =
                    toHandset
                        ? talvane::transferkit::sendFilesToFolder(client, QStringLiteral("Pictures"), {path},
                                                                  {})
                              .result
                        : client.fetchFile(QStringLiteral("Pictures"), QStringLiteral("one.jpg"), back, {})
                              .result;
                secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                moved = result == 1 && (toHandset ? h.state().filesUsed() == kOneFile : back == picture);
            });
        if (!ran || !moved)
            state.SkipWithError("the file did not arrive");
        state.SetIterationTime(secs);
        const double rate = double(kOneFile) / secs;
        state.counters["file_bytes_per_s"] = rate;
        state.counters["share_of_line_pct"] = 100.0 * rate / kLineBytesPerSecond;
        state.counters["share_of_carried_pct"] =
            100.0 * rate / (toHandset ? carried().fromPc : carried().toPc);
        h.stop();
    }
}

void BM_PutOneFile(benchmark::State &state)
{
    oneFile(state, true);
}

void BM_GetOneFile(benchmark::State &state)
{
    oneFile(state, false);
}

// sz on one terminal, rz on another, and between them the emulator's paced line at 115200 bit/s.
void BM_Zmodem(benchmark::State &state)
{
    const QString sz = QStandardPaths::findExecutable(QStringLiteral("sz"));
    const QString rz = QStandardPaths::findExecutable(QStringLiteral("rz"));
    if (sz.isEmpty() || rz.isEmpty()) {
        state.SkipWithError("sz and rz (lrzsz) are not installed");
        return;
    }
    QTemporaryDir work;
    QDir(work.path()).mkpath(QStringLiteral("out"));
    QStringList files;
    const HandsetState s = fullHandset();
    for (const auto &[folder, list] : s.folders)
        for (const HandsetFile &f : list) {
            QFile out(work.filePath(f.name));
            out.open(QIODevice::WriteOnly);
            out.write(f.data);
            files << out.fileName();
        }
    for (auto _ : state) {
        Pty a, b;
        EmulatorLine line(a.master, kBaud, LineFaults{});
        std::atomic<bool> stop{false};
        std::thread forward([&] {
            char buf[4096];
            while (!stop) {
                const ssize_t n = line.read(buf, sizeof buf, 50);
                for (ssize_t off = 0; n > 0 && off < n;) {
                    const ssize_t w = ::write(b.master, buf + off, size_t(n - off));
                    if (w > 0)
                        off += w;
                    else
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
        });
        std::thread back([&] {
            char buf[4096];
            while (!stop) {
                pollfd p{b.master, POLLIN, 0};
                if (::poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
                    const ssize_t n = ::read(b.master, buf, sizeof buf);
                    if (n > 0)
                        line.write(QByteArray(buf, n));
                }
            }
        });
        QProcess receiver, sender;
        receiver.setWorkingDirectory(work.filePath(QStringLiteral("out")));
        receiver.setStandardInputFile(b.name);
        receiver.setStandardOutputFile(b.name, QIODevice::Append);
        receiver.setStandardErrorFile(QProcess::nullDevice());
        sender.setStandardInputFile(a.name);
        sender.setStandardOutputFile(a.name, QIODevice::Append);
        sender.setStandardErrorFile(QProcess::nullDevice());
        const auto t0 = std::chrono::steady_clock::now();
        receiver.start(rz, {QStringLiteral("-b"), QStringLiteral("-y")});
        sender.start(sz, QStringList{QStringLiteral("-b")} + files);
        const bool done = sender.waitForFinished(600000) && receiver.waitForFinished(60000);
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        stop = true;
        line.stop();
        forward.join();
        back.join();
        bool same = done && sender.exitCode() == 0 && receiver.exitCode() == 0;
        for (const QString &f : files) {
            QFile x(f), y(work.filePath(QStringLiteral("out/") + QFileInfo(f).fileName()));
            same = same && x.open(QIODevice::ReadOnly) && y.open(QIODevice::ReadOnly) &&
                   x.readAll() == y.readAll();
        }
        if (!same)
            state.SkipWithError("ZMODEM did not carry the files");
        state.SetIterationTime(secs);
        reportRate(state, secs, carried().fromPc);
        QDir(work.filePath(QStringLiteral("out"))).removeRecursively();
        QDir(work.path()).mkpath(QStringLiteral("out"));
    }
}

// Checking a backup before a restore, by the number of members (all empty, the worst case for
// the checks per member): it must grow in step with the members.
void BM_CheckBackup(benchmark::State &state)
{
    const int members = int(state.range(0));
    static std::map<int, QByteArray> archives;
    QByteArray &bytes = archives[members];
    if (bytes.isEmpty()) {
        talvane::transferkit::MpdWriter writer(talvane::transferkit::MpdContent::AllFolders, 0);
        for (int i = 0; i < members; ++i)
            writer.add(QStringLiteral("Pictures"), QStringLiteral("picture %1.jpg").arg(i), {});
        bytes = writer.finish();
    }
    for (auto _ : state) {
        const auto checked = talvane::transferkit::parseMpd(bytes);
        if (!checked)
            state.SkipWithError("the backup was refused");
        benchmark::DoNotOptimize(checked);
    }
    state.SetComplexityN(members);
}

// Fifteen ports with a device that answers nothing, and the configured port dead too.
void BM_ProbeDeadPorts(benchmark::State &state)
{
    env();
    std::vector<std::unique_ptr<HandsetEmulator>> silent;
    for (int port = 2; port <= 16; ++port) {
        EmulatorOptions options;
        options.faults.silent = true;
        auto h = std::make_unique<HandsetEmulator>(options);
        h->setState(HandsetState::empty());
        if (!h->start() || !h->linkComPort(port)) {
            state.SkipWithError("no handset");
            return;
        }
        silent.push_back(std::move(h));
    }
    for (auto _ : state) {
        CUpDownLoad t;
        if (talvane::transferkit::probeHandsetPort(t, 3) != -1)
            state.SkipWithError("a silent port answered");
    }
    for (auto &h : silent)
        h->stop();
    QDir(env().home.filePath(QStringLiteral("config/Talvane/ports"))).removeRecursively();
}

} // namespace

BENCHMARK(BM_LineCarries)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ProbeDeadPorts)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Backup)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_Restore)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_PutOneFile)->Iterations(3)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_GetOneFile)->Iterations(3)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_Zmodem)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK(BM_CheckBackup)
    ->RangeMultiplier(2)
    ->Range(5000, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

int main(int argc, char **argv)
{
    env();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
