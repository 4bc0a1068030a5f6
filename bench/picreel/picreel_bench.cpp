// Measures, each against its yardstick:
//   preparing a 6000 x 4000 JPEG for a 1920 x 1080 window  vs  decoding the same file alone;
//   one Motion frame at 1920 x 1080                        vs  a plain copy of that frame;
//   the nearest-pixel scaler                               vs  a copy of its output size.
// The JPEG is written at start-up into a temporary folder.

#include "picreel/core/effecthost.h"
#include "picreel/core/framebuffer.h"
#include "picreel/core/nearestscaler.h"
#include "picreel/core/picturepreparation.h"
#include "picreel/core/randomsource.h"
#include "picreel/core/showclock.h"
#include "picreel/core/showstate.h"
#include "picreel/core/transitionengine.h"
#include "picreel/core/virtualclock.h"
#include "testpictures.h"

#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

using namespace talvane::picreel;
using talvane::skinkit::PictureImage;

namespace {

// A smooth photo-like picture: gradients with a gentle texture.
PictureImage photoLike(int width, int height)
{
    PictureImage picture;
    if (!picture.create(width, height))
        return picture;
    for (int y = 0; y < height; ++y) {
        std::uint8_t *row = picture.row(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = std::uint8_t(255 * x / width);
            row[3 * x + 1] = std::uint8_t(255 * y / height);
            row[3 * x + 2] = std::uint8_t(128 + ((x / 7 + y / 5) % 16) * 4);
        }
    }
    return picture;
}

const QString &bigJpeg()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("big.jpg"));
        testing::writeJpeg(file, photoLike(6000, 4000), 90);
        return file;
    }();
    return path;
}

void BM_DecodeJpeg(benchmark::State &state)
{
    const QString path = bigJpeg();
    for (auto _ : state) {
        PictureImage picture;
        if (!picture.load(path))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(picture.bits());
    }
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

void BM_DecodeAndPrepare(benchmark::State &state)
{
    const QString path = bigJpeg();
    const ShowSettings settings;
    for (auto _ : state) {
        PictureImage picture;
        if (!picture.load(path) || !preparePicture(picture, 1920, 1080, 1920, 1080, settings))
            state.SkipWithError("prepare failed");
        benchmark::DoNotOptimize(picture.bits());
    }
}
BENCHMARK(BM_DecodeAndPrepare)->Unit(benchmark::kMillisecond);

class NullHost : public EffectHost
{
public:
    explicit NullHost(ShowState &state) : m_state(state) {}
    void present(const FrameBuffer &frame) override
    {
        benchmark::DoNotOptimize(frame.bits());
        m_state.frameShown.store(true);
    }

private:
    ShowState &m_state;
};

// The whole Motion effect (31 frames); frame_time is the time of one frame.
void BM_MotionFrame(benchmark::State &state)
{
    const PictureImage picture = photoLike(1920, 1080);
    const PictureImage previous = testing::patternedPicture(1920, 1080);
    ShowState show;
    show.frameShown.store(true);
    NullHost host(show);
    RandomSource random(1);
    VirtualClock clock;
    TransitionEngine engine(EngineKind::FullScreen, show, host, random, clock);
    FrameBuffer frame;
    TransitionJob job;
    job.picture = viewOf(picture);
    job.previous = viewOf(previous);
    job.frameWidth = 1920;
    job.frameHeight = 1080;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.run(TransitionEffect::Motion, job, frame));
    state.counters["frame_time"] = benchmark::Counter(
        double(state.iterations()) * 31, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MotionFrame)->Unit(benchmark::kMillisecond);

// How long a full-screen step pause of 100 ms goes on after the stop request: the time from
// setting the flag to the pause returning.
void BM_StopDuringPause(benchmark::State &state)
{
    for (auto _ : state) {
        ShowState show;
        NullHost host(show);
        RandomSource random(1);
        TransitionEngine engine(EngineKind::FullScreen, show, host, random, ShowClock::steady());
        std::atomic<bool> started{false};
        std::atomic<std::int64_t> returnedAt{0};
        std::thread thread([&] {
            started.store(true);
            engine.pause(100);
            returnedAt.store(std::chrono::steady_clock::now().time_since_epoch().count());
        });
        while (!started.load())
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto stopAt = std::chrono::steady_clock::now().time_since_epoch().count();
        show.stopRequest.store(true);
        thread.join();
        state.SetIterationTime(double(returnedAt.load() - stopAt) * 1e-9);
    }
}
BENCHMARK(BM_StopDuringPause)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

void copyBench(benchmark::State &state, std::size_t bytes)
{
    std::vector<std::uint8_t> from(bytes, 7);
    std::vector<std::uint8_t> to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void BM_CopyFrame1920x1080(benchmark::State &state)
{
    copyBench(state, std::size_t(1920) * 1080 * 3);
}
BENCHMARK(BM_CopyFrame1920x1080)->Unit(benchmark::kMicrosecond);

void scaleBench(benchmark::State &state, int sw, int sh, int w, int h)
{
    const PictureImage source = photoLike(sw, sh);
    std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(h) * 3);
    for (auto _ : state) {
        if (!NearestScaler::scale(viewOf(source), w, h, out.data(), w * 3, w, h))
            state.SkipWithError("scale failed");
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

void BM_Scale6000x4000To1620x1080(benchmark::State &state)
{
    scaleBench(state, 6000, 4000, 1620, 1080);
}
BENCHMARK(BM_Scale6000x4000To1620x1080)->Unit(benchmark::kMicrosecond);

void BM_Copy1620x1080(benchmark::State &state)
{
    copyBench(state, std::size_t(1620) * 1080 * 3);
}
BENCHMARK(BM_Copy1620x1080)->Unit(benchmark::kMicrosecond);

// The memory floor of that shrink: reading each of the 1080 source rows it uses, as whole rows,
// from a picture too large for the caches.
void BM_ReadUsedRows6000x4000(benchmark::State &state)
{
    const PictureImage source = photoLike(6000, 4000);
    const std::vector<int> rows = NearestScaler::buildMap(4000, 1080);
    std::vector<std::uint8_t> scratch(std::size_t(source.stride()));
    for (auto _ : state) {
        for (int r : rows)
            std::memcpy(scratch.data(), source.row(r), scratch.size());
        benchmark::DoNotOptimize(scratch.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReadUsedRows6000x4000)->Unit(benchmark::kMicrosecond);

void BM_Scale1024x768To1440x1080(benchmark::State &state)
{
    scaleBench(state, 1024, 768, 1440, 1080);
}
BENCHMARK(BM_Scale1024x768To1440x1080)->Unit(benchmark::kMicrosecond);

void BM_Copy1440x1080(benchmark::State &state)
{
    copyBench(state, std::size_t(1440) * 1080 * 3);
}
BENCHMARK(BM_Copy1440x1080)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
