// Measures the transition effects as they reach the screen, in the real player window on an X
// server (a private Xvfb of 1920 x 1080 unless DISPLAY names one):
//   BM_Effect/<effect>: the wall time of each of the 25 effects on a 1920 x 1080 picture, from
//       the start of its run to the end of its last step, against the time its design sets: its
//       step pauses plus one 1 ms poll for every frame it waits for (design_ms). "ratio" is the
//       wall time over that; the target is at most 1.1. The frames, waits and pauses are the
//       run's own record; wait_ms and pause_ms say how much of the wall time went to waiting for
//       the screen and to the pauses (the rest is drawing);
//   BM_HandOff/<w>x<h>: the time present() takes to hand one whole frame to the window (a Motion
//       cross-fade, every pixel changed in every frame)  vs  a plain copy of the frame
//       (copy_us). The target, a ratio of at most 2, is read against this, the show thread's
//       share. present() leaves the turning of the frame into the screen's form to the UI thread;
//       that share, the whole frame turned (convert_us, painting not counted), is set against the
//       same copy beside it (ratio_convert).
// Pass --benchmark_filter to run a few; the slow effects (Slide, MoveIn) take half a minute each.

#include "picreel/core/effectchoice.h"
#include "picreel/core/framebuffer.h"
#include "picreel/core/picturelist.h"
#include "picreel/core/randomsource.h"
#include "picreel/core/transitionengine.h"
#include "picreel/core/uitext.h"
#include "picreel/ui/controlbar.h"
#include "picreel/ui/playerwindow.h"
#include "picreel/ui/slideview.h"
#include "platform/widgetservices.h"
#include "testpictures.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

using namespace talvane::picreel;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A private X server for the run, stopped at the end.
class PrivateXServer
{
public:
    bool start(const QString &screen)
    {
        int n = 140;
        while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
               QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            ++n;
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                               screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start();
        if (!m_server.waitForStarted(5000))
            return false;
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        for (int i = 0; i < 100 && !QFile::exists(socket); ++i)
            QThread::msleep(50);
        if (!QFile::exists(socket))
            return false;
        qputenv("DISPLAY", QStringLiteral(":%1").arg(n).toLatin1());
        return true;
    }
    ~PrivateXServer()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(3000);
        }
    }

private:
    QProcess m_server;
};

// Runs the event loop until done() or the time is up; false when the time ran out.
template <typename Done>
bool runUntil(Done &&done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

// The style and direction that give each effect.
struct Choice
{
    EffectStyle style;
    Direction direction;
};

std::map<TransitionEffect, Choice> choices()
{
    std::map<TransitionEffect, Choice> result;
    RandomSource random(1);
    for (int s = 0; s <= int(EffectStyle::Motion); ++s)
        for (int d = 0; d < 4; ++d) {
            const TransitionEffect effect = chooseEffect(EffectStyle(s), Direction(d), false, random);
            result.emplace(effect, Choice{EffectStyle(s), Direction(d)});
        }
    return result;
}

// The player on its show folder of two photo-like pictures of the screen's size, playing with
// repeat on and a hold of one second; it collects the records of the transitions it ends.
class Player
{
public:
    // Made at the first use and ended before the application.
    static Player &instance()
    {
        if (!s_player)
            s_player.reset(new Player);
        return *s_player;
    }
    static void end() { s_player.reset(); }

    bool ok() const { return m_ok; }

    // Waits for the next finished run of effect under its style and direction.
    std::optional<TransitionRecord> next(TransitionEffect effect)
    {
        const Choice choice = choices().at(effect);
        m_window->view()->show().settings().update([&](ShowSettings &s) {
            s.effectStyle = choice.style;
            s.direction = choice.direction;
            s.holdTime = 1;
            s.repeat = true;
        });
        m_records.clear();
        std::optional<TransitionRecord> found;
        runUntil(
            [&] {
                for (const TransitionRecord &r : m_records)
                    if (r.effect == effect && r.finished)
                        found = r;
                return found.has_value();
            },
            120000);
        return found;
    }

private:
    Player()
    {
        if (!m_dir.isValid())
            return;
        for (int i = 0; i < 2; ++i) {
            const QString path = m_dir.filePath(QStringLiteral("picture%1.jpg").arg(i));
            if (!testing::writeJpeg(path, testing::photoLikePicture(kWidth, kHeight, std::uint32_t(i + 1))))
                return;
        }
        m_texts = std::make_unique<UiText>(m_dir.filePath(QStringLiteral("picreel.ini")));
        m_window = std::make_unique<PlayerWindow>(m_dir.path() + QLatin1Char('/'), *m_texts);
        QObject::connect(m_window->view(), &SlideView::transitionEnded,
                         [this](const TransitionRecord &r) { m_records.push_back(r); });
        m_window->start();
        if (!runUntil([&] { return !m_records.empty(); }, 20000))
            return;
        emit m_window->bar()->clicked(ControlBar::Play);
        m_ok = m_window->view()->show().state().playing.load();
    }

    static std::unique_ptr<Player> s_player;
    QTemporaryDir m_dir;
    std::unique_ptr<UiText> m_texts;
    std::unique_ptr<PlayerWindow> m_window;
    std::vector<TransitionRecord> m_records;
    bool m_ok = false;
};

std::unique_ptr<Player> Player::s_player;

void BM_Effect(benchmark::State &state, TransitionEffect effect)
{
    Player &player = Player::instance();
    if (!player.ok()) {
        state.SkipWithError("the player did not start");
        return;
    }
    double wallMs = 0;
    double designMs = 0;
    double handOffUs = 0;
    double waitMs = 0;
    double pauseMs = 0;
    int frames = 0;
    int waited = 0;
    for (auto _ : state) {
        const std::optional<TransitionRecord> record = player.next(effect);
        if (!record) {
            state.SkipWithError("the effect did not end");
            return;
        }
        state.SetIterationTime(double(record->drawUs) / 1e6);
        wallMs += double(record->drawUs) / 1000;
        designMs += double(record->designMs());
        handOffUs += double(record->handOffUs);
        waitMs += double(record->waitUs) / 1000;
        pauseMs += double(record->pauseUs) / 1000;
        frames += record->framesPresented;
        waited += record->framesWaited;
    }
    const double n = double(state.iterations());
    state.counters["design_ms"] = designMs / n;
    // None has neither pauses nor waits: its wall time stands alone.
    if (designMs > 0)
        state.counters["ratio"] = wallMs / designMs;
    state.counters["frames"] = frames / n;
    state.counters["waited"] = waited / n;
    state.counters["handoff_us"] = frames > 0 ? handOffUs / frames : 0;
    // Where the wall time went: waiting for the screen and pausing (the rest is drawing).
    state.counters["wait_ms"] = waitMs / n;
    state.counters["pause_ms"] = pauseMs / n;
}

// The time of a plain copy of a frame of w x h, both buffers already in use.
double frameCopyUs(int w, int h)
{
    const std::size_t bytes = std::size_t(w) * std::size_t(h) * 3;
    std::vector<std::uint8_t> from(bytes, 7);
    std::vector<std::uint8_t> to(bytes, 0);
    constexpr int kCopies = 50;
    std::memcpy(to.data(), from.data(), bytes);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCopies; ++i) {
        from[std::size_t(i)] = std::uint8_t(i);
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
           kCopies;
}

// The UI thread's share of handing a whole w x h frame over: every row turned into the screen's
// form, top-down, as the view does with the blocks a frame changed.
double frameConvertUs(int w, int h)
{
    std::vector<std::uint8_t> from(std::size_t(w) * std::size_t(h) * 3, 7);
    std::vector<std::uint32_t> to(std::size_t(w) * std::size_t(h), 0);
    const auto convert = [&] {
        for (int y = 0; y < h; ++y)
            bgrToRgb32(from.data() + std::size_t(y) * std::size_t(w) * 3,
                       to.data() + std::size_t(h - 1 - y) * std::size_t(w), w);
    };
    convert();
    constexpr int kConversions = 50;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kConversions; ++i) {
        from[std::size_t(i)] = std::uint8_t(i);
        convert();
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
           kConversions;
}

// A full-screen view of w x h on its own window, entering one w x h picture by Motion: every
// frame changes every pixel.
void BM_HandOff(benchmark::State &state)
{
    const int w = int(state.range(0));
    const int h = int(state.range(1));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    if (!testing::writeJpeg(path, testing::photoLikePicture(w, h))) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    PictureList pictures;
    pictures.append(path);
    ShowSettings settings;
    settings.effectStyle = EffectStyle::Motion;
    double handOffUs = 0;
    double copyUs = 0;
    double convertUs = 0;
    int frames = 0;
    for (auto _ : state) {
        SlideView view(ShowMode::FullScreen, pictures, settings, QString());
        view.setGeometry(0, 0, w, h);
        view.setVisible(true);
        std::optional<TransitionRecord> record;
        QObject::connect(&view, &SlideView::transitionEnded, [&](const TransitionRecord &r) { record = r; });
        view.startShow(QSize(w, h));
        if (!runUntil([&] { return record.has_value(); }, 60000) || record->framesPresented == 0) {
            state.SkipWithError("the transition did not end");
            return;
        }
        view.show().stop();
        const double perFrame = double(record->handOffUs) / record->framesPresented;
        state.SetIterationTime(perFrame / 1e6);
        handOffUs += double(record->handOffUs);
        frames += record->framesPresented;
        copyUs += frameCopyUs(w, h);
        convertUs += frameConvertUs(w, h);
    }
    const double perFrame = handOffUs / frames;
    const double copy = copyUs / double(state.iterations());
    const double convert = convertUs / double(state.iterations());
    state.counters["copy_us"] = copy;
    state.counters["ratio"] = perFrame / copy;
    state.counters["convert_us"] = convert;
    state.counters["ratio_convert"] = convert / copy;
}
BENCHMARK(BM_HandOff)
    ->ArgNames({"w", "h"})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

const char *effectName(TransitionEffect effect)
{
    static const char *const names[] = {"None",      "VLine",   "HLine",       "SlideRight", "SlideLeft",
                                        "SlideDown", "SlideUp", "DropDown",    "DropUp",     "DropRight",
                                        "DropLeft",  "Random",  "Cycle",       "WipeRight",  "WipeLeft",
                                        "WipeDown",  "WipeUp",  "MoveInRight", "MoveInLeft", "MoveInDown",
                                        "MoveInUp",  "BWipe",   "Cross",       "Matte",      "Motion"};
    return names[int(effect)];
}

} // namespace

int main(int argc, char **argv)
{
    std::unique_ptr<PrivateXServer> server;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        server = std::make_unique<PrivateXServer>();
        if (!server->start(QStringLiteral("%1x%2x24").arg(kWidth).arg(kHeight))) {
            std::fprintf(stderr, "cannot start Xvfb\n");
            return 1;
        }
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    // The player sizes itself to the screen, which the platform reads once its widget part is in.
    talvane::platform::installWidgetServices();
    for (int e = 0; e <= int(TransitionEffect::Motion); ++e) {
        const auto effect = TransitionEffect(e);
        // Effects of a few seconds or less run three times.
        const bool slow = (e >= 3 && e <= 6) || (e >= 17 && e <= 20);
        benchmark::RegisterBenchmark((std::string("BM_Effect/") + effectName(effect)).c_str(), BM_Effect,
                                     effect)
            ->Iterations(slow ? 1 : 3)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Player::end();
    return 0;
}
