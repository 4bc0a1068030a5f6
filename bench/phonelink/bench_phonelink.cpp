// Reading a full handset through PhoneLink2.so and the emulator at 115200 baud: how close the
// reads come to the time the line needs for the bytes that cross it both ways (ratio), and how
// many line bytes each record costs. The message reads also run on an unpaced line (baud 0), where
// the library's own work shows, each with the line trace off and on (TALVANE_LINE_TRACE): off, it
// must cost nothing. The handset phone book, the calendar and the SIM book (with the vhoInitPB
// before it) are also read as CardSync's progress window reads them, with a progress callback
// installed ("Followed"): that costs the count the library then asks of the handset up front;
// `reports` counts the callback's calls.

#include "emulator/handsetemulator.h"
#include "phonelink/phonelinkbinder.h"

#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

using namespace talvane;

namespace {

constexpr int kBaud = 115200;
constexpr int kPort = 8;

std::atomic<int> g_reports{0};
int onProgress(int percent)
{
    ++g_reports;
    return percent;
}

emulator::HandsetState fullHandset()
{
    emulator::HandsetState s = emulator::HandsetState::empty();
    s.simMessageCapacity = 200;
    const QString words =
        QStringLiteral("Meet at the station at eight, bring the tickets and the umbrella please. ");
    for (int i = 0; i < 1000; ++i) {
        emulator::StoredMessage m;
        m.status = i % 4 == 3 ? 7 : (i % 2 ? 1 : 3);
        QString text = i % 10 == 0 ? QString(20 + i % 50, QChar(0x4E2D + i % 7))
                                   : words.repeated(3).left(30 + (i * 37) % 131);
        m.plain = emulator::StoredMessage::Plain{QStringLiteral("+49171%1").arg(1000000 + i), text,
                                                 QStringLiteral("2004-12-15T13:45:30+01:00")};
        (i < 200 ? s.simMessages : s.handsetMessages).push_back(m);
    }
    for (int i = 0; i < 300; ++i) {
        emulator::Contact c;
        c.name = QStringLiteral("Contact Person %1").arg(i);
        c.mobile = QStringLiteral("+49171%1").arg(2000000 + i);
        c.home = QStringLiteral("+4930%1").arg(3000000 + i);
        c.business = QStringLiteral("+4940%1").arg(4000000 + i);
        c.other = QStringLiteral("+4950%1").arg(5000000 + i);
        c.fax = QStringLiteral("+4960%1").arg(6000000 + i);
        c.company = QStringLiteral("Example Trading Company");
        c.jobTitle = QStringLiteral("Sales Manager");
        c.address = QStringLiteral("%1 Long Street, 10115 Berlin").arg(i + 1);
        c.email = QStringLiteral("contact.person%1@example.org").arg(i);
        c.birthdayYear = 1970 + i % 30;
        c.birthdayMonth = 1 + i % 12;
        c.birthdayDay = 1 + i % 28;
        s.contacts.push_back(c);
    }
    for (int i = 0; i < 100; ++i) {
        emulator::CalendarItem e;
        e.title = QStringLiteral("Appointment %1").arg(i);
        e.content = QStringLiteral("Room %1, bring the quarterly report").arg(100 + i);
        e.startYear = e.endYear = 2005;
        e.startMonth = e.endMonth = 1 + i % 12;
        e.startDay = e.endDay = 1 + i % 28;
        e.hour = 9 + i % 8;
        e.minute = (i * 5) % 60;
        e.importance = i % 3;
        e.repeat = i % 5;
        e.reminder = i % 2;
        s.calendar.push_back(e);
    }
    for (int i = 1; i <= 250; ++i)
        s.simBook.push_back(
            {i, QStringLiteral("+4930%1").arg(7000000 + i), QStringLiteral("SIM Name %1").arg(i)});
    return s;
}

struct Rig
{
    QTemporaryDir home;
    phonelink::PhoneLinkBinder lib;
    std::unique_ptr<emulator::HandsetEmulator> handset;

    // baud 0: an unpaced line; with `trace`, the line trace goes to a file in the rig's folder.
    bool start(int baud, bool trace)
    {
        qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
        if (trace)
            qputenv("TALVANE_LINE_TRACE", home.filePath(QStringLiteral("line.log")).toLocal8Bit());
        else
            qunsetenv("TALVANE_LINE_TRACE");
        if (!lib.load(QStringLiteral(TALVANE_STAGE_DIR)))
            return false;
        emulator::EmulatorOptions options;
        options.baud = baud;
        options.builtInExtensions = false;
        handset = std::make_unique<emulator::HandsetEmulator>(options);
        handset->setState(fullHandset());
        return handset->start() && handset->linkComPort(kPort) && lib.openSim(kPort, kBaud) && lib.initSms();
    }
    ~Rig() { qunsetenv("TALVANE_LINE_TRACE"); }
};

// Runs one read, timing it and counting the bytes that crossed the line both ways. The first
// argument is the line's speed (0 unpaced), the second whether the line trace is on.
template <typename Read>
void measure(benchmark::State &state, Read read)
{
    Rig rig;
    const int baud = int(state.range(0));
    if (!rig.start(baud, state.range(1) != 0)) {
        state.SkipWithError("no handset");
        return;
    }
    bool first = true;
    for (auto _ : state) {
        // Each read starts on a fresh link, so nothing is served from what an earlier one kept.
        if (!first && !(rig.lib.openSim(kPort, kBaud) && rig.lib.initSms())) {
            state.SkipWithError("the link did not open again");
            break;
        }
        first = false;
        const qint64 before = rig.handset->bytesSent() + rig.handset->bytesReceived();
        const auto start = std::chrono::steady_clock::now();
        g_reports = 0;
        const int records = read(rig.lib);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const qint64 bytes = rig.handset->bytesSent() + rig.handset->bytesReceived() - before;
        rig.lib.closeSim();
        state.SetIterationTime(seconds);
        const double lineSeconds = double(bytes) * 10.0 / kBaud;
        state.counters["records"] = records;
        state.counters["line_bytes"] = double(bytes);
        state.counters["bytes_per_record"] = records ? double(bytes) / records : 0;
        state.counters["line_seconds"] = lineSeconds;
        state.counters["ratio"] = lineSeconds > 0 ? seconds / lineSeconds : 0;
        state.counters["reports"] = g_reports.load();
    }
}

// As MsgDesk reads: the SIM's received and sent messages, then the handset memory twice.
void BM_ReadMessages(benchmark::State &state)
{
    measure(state, [](phonelink::PhoneLinkBinder &lib) {
        std::vector<PhoneRecord> sim(1000);
        std::vector<HandsetRecord> handset(1000);
        int n = lib.getReceiverSms(sim.data());
        n += lib.getHandSetSms(handset.data());
        n += lib.getSenderSms(sim.data());
        lib.getHandSetSms(handset.data());
        return n;
    });
}

int readContacts(phonelink::PhoneLinkBinder &lib)
{
    std::vector<HandsetBookEntry> table(300);
    return lib.getPbOrvik(table.data());
}

int readCalendar(phonelink::PhoneLinkBinder &lib)
{
    std::vector<CalendarEntry> table(300);
    return lib.getCalOrvik(table.data());
}

int readSimBook(phonelink::PhoneLinkBinder &lib)
{
    std::vector<SimBookEntry> table(255);
    return lib.initPb() > 0 ? lib.getPb(table.data()) : 0;
}

// The read as CardSync's progress window runs it: with the progress callback installed.
template <int (*Read)(phonelink::PhoneLinkBinder &)>
int followed(phonelink::PhoneLinkBinder &lib)
{
    lib.setProgressFunc(onProgress);
    const int records = Read(lib);
    lib.setProgressFunc(nullptr);
    return records;
}

template <int (*Read)(phonelink::PhoneLinkBinder &)>
void BM_Read(benchmark::State &state)
{
    measure(state, Read);
}

// Each read at a line speed (0: unpaced) with the line trace off or on, timed over `iterations`
// fresh links.
void add(const char *name, void (*read)(benchmark::State &), std::initializer_list<std::pair<int, int>> runs,
         int iterations)
{
    for (const auto &[baud, trace] : runs)
        benchmark::RegisterBenchmark(name, read)
            ->ArgNames({"baud", "trace"})
            ->Args({baud, trace})
            ->Iterations(iterations)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    add("BM_ReadMessages", BM_ReadMessages, {{kBaud, 0}, {kBaud, 1}}, 1);
    add("BM_ReadMessages", BM_ReadMessages, {{0, 0}, {0, 1}}, 20);
    add("BM_ReadContacts", BM_Read<readContacts>, {{kBaud, 0}}, 1);
    add("BM_ReadCalendar", BM_Read<readCalendar>, {{kBaud, 0}}, 3);
    add("BM_ReadSimBook", BM_Read<readSimBook>, {{kBaud, 0}}, 3);
    add("BM_ReadContactsFollowed", BM_Read<followed<readContacts>>, {{kBaud, 0}}, 1);
    add("BM_ReadCalendarFollowed", BM_Read<followed<readCalendar>>, {{kBaud, 0}}, 3);
    add("BM_ReadSimBookFollowed", BM_Read<followed<readSimBook>>, {{kBaud, 0}}, 3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
