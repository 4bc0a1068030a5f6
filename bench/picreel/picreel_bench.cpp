// Measures, each against its yardstick in the same run:
//   loading a 6000 x 4000 photo-like JPEG whole, and loading and preparing it for a 1920 x 1080
//       screen  vs  a bare decode of the same file by the JPEG library, both ways side by side:
//       into a fresh buffer (ratio_fresh: like every load, a decode of one picture gets its memory
//       from the system) and into a reused one (ratio_reused: the library's pure decoding speed,
//       none of the buffer's pages touched for the first time). The three are timed in turn
//       within each iteration, each going first in turn, so that a busy machine slows all alike.
//       The target for preparing is ratio_reused <= 0.9;
//   the library's own reduced decodes at 1/8 to 4/8 against the same two;
//   the heap that preparing it takes at its peak  vs  the prepared frame plus the reduced decode;
//   one Motion frame at 1920 x 1080  vs  a plain copy of that frame;
//   the nearest-pixel scaler  vs  a copy of its output size.
// The photo (noise, texture and broad shapes at quality 90) is drawn at build time.

#include "bench/picreel/heapcount.h"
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

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <memory>
#include <thread>
#include <vector>

using namespace talvane::picreel;
using talvane::skinkit::PictureImage;

namespace {

const QString kPhoto = QStringLiteral(TALVANE_BENCH_PHOTO);
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

double mib(std::size_t bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// The JPEG library alone: the file decoded in the library's own colour order into a plain
// buffer, every row asked for at once, at eighths / 8 of its size. With reused, the buffer is
// kept from call to call, so none of its pages is touched for the first time: the library's pure
// decoding speed.
bool bareDecode(std::vector<std::uint8_t> *reused, unsigned eighths = 8)
{
    std::FILE *file = std::fopen(TALVANE_BENCH_PHOTO, "rb");
    if (!file)
        return false;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = eighths;
    cinfo.scale_denom = 8;
    jpeg_start_decompress(&cinfo);
    const std::size_t rowBytes = std::size_t(cinfo.output_width) * std::size_t(cinfo.output_components);
    const std::size_t bytes = rowBytes * cinfo.output_height;
    std::unique_ptr<std::uint8_t[]> fresh;
    std::uint8_t *buffer;
    if (reused) {
        reused->resize(bytes);
        buffer = reused->data();
    } else {
        fresh.reset(new std::uint8_t[bytes]);
        buffer = fresh.get();
    }
    std::vector<JSAMPROW> rows(cinfo.output_height);
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = buffer + y * rowBytes;
    while (cinfo.output_scanline < cinfo.output_height)
        jpeg_read_scanlines(&cinfo, rows.data() + cinfo.output_scanline,
                            cinfo.output_height - cinfo.output_scanline);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    benchmark::DoNotOptimize(buffer);
    benchmark::ClobberMemory();
    return true;
}

template <typename Operation>
double millisecondsOf(Operation &&operation, bool &ok)
{
    const auto start = std::chrono::steady_clock::now();
    ok = operation() && ok;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Times operation against the bare decode into a fresh buffer and into a reused one, the three
// in turn within each iteration (which goes first rotates). The reported time is the
// operation's; "ratio_fresh" and "ratio_reused" are its total over each yardstick's.
template <typename Operation>
void againstBareDecode(benchmark::State &state, Operation &&operation)
{
    std::vector<std::uint8_t> reusedBuffer;
    bareDecode(&reusedBuffer);
    double totals[3] = {0, 0, 0}; // operation, fresh, reused
    int first = 0;
    bool ok = true;
    for (auto _ : state) {
        double ms[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            const int which = (first + k) % 3;
            if (which == 0)
                ms[0] = millisecondsOf(operation, ok);
            else if (which == 1)
                ms[1] = millisecondsOf([] { return bareDecode(nullptr); }, ok);
            else
                ms[2] = millisecondsOf([&] { return bareDecode(&reusedBuffer); }, ok);
        }
        first = (first + 1) % 3;
        state.SetIterationTime(ms[0] / 1000);
        for (int k = 0; k < 3; ++k)
            totals[k] += ms[k];
    }
    if (!ok)
        state.SkipWithError("a decode failed");
    const double n = double(state.iterations());
    state.counters["fresh_ms"] = totals[1] / n;
    state.counters["reused_ms"] = totals[2] / n;
    state.counters["ratio_fresh"] = totals[0] / totals[1];
    state.counters["ratio_reused"] = totals[0] / totals[2];
}

// Times load, filling a fresh picture each time, against the bare decode.
template <typename Load>
void pictureAgainstBareDecode(benchmark::State &state, Load &&load)
{
    againstBareDecode(state, [&] {
        PictureImage picture;
        const bool ok = load(picture);
        benchmark::DoNotOptimize(picture.bits());
        return ok;
    });
}

// Enough rounds for steady ratios, each of the three first as often.
void pairedRuns(benchmark::internal::Benchmark *b)
{
    b->Iterations(12)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void BM_LoadWhole(benchmark::State &state)
{
    pictureAgainstBareDecode(state, [](PictureImage &picture) { return picture.load(kPhoto); });
}
BENCHMARK(BM_LoadWhole)->Apply(pairedRuns);

// The show's path: the file loaded for the screen (decoded reduced) and prepared.
void BM_LoadAndPrepare1920x1080(benchmark::State &state)
{
    pictureAgainstBareDecode(state, [](PictureImage &picture) {
        return loadPreparedPicture(picture, kPhoto, kScreenWidth, kScreenHeight, kScreenWidth, kScreenHeight,
                                   ShowSettings());
    });
}
BENCHMARK(BM_LoadAndPrepare1920x1080)->Apply(pairedRuns);

// For comparison: the whole picture decoded, then prepared, as the show did before.
void BM_LoadWholeThenPrepare1920x1080(benchmark::State &state)
{
    pictureAgainstBareDecode(state, [](PictureImage &picture) {
        return picture.load(kPhoto) && preparePicture(picture, kScreenWidth, kScreenHeight, kScreenWidth,
                                                      kScreenHeight, ShowSettings());
    });
}
BENCHMARK(BM_LoadWholeThenPrepare1920x1080)->Apply(pairedRuns);

// The library's own reduced decodes, into a fresh buffer, against its whole decodes: how far a
// reduced decode can go below the whole one at all (every coefficient is still read from the
// file, whatever the scale), and which scales are the fast ones.
void BM_BareDecodeReduced(benchmark::State &state)
{
    const auto eighths = unsigned(state.range(0));
    againstBareDecode(state, [eighths] { return bareDecode(nullptr, eighths); });
}
BENCHMARK(BM_BareDecodeReduced)
    ->ArgName("eighths")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The most heap in use while the picture is loaded and prepared, beyond what was in use before,
// against the prepared frame plus the reduced decode. Argument 1 measures the whole decode
// followed by preparation instead.
void BM_PreparePeakHeap(benchmark::State &state)
{
    const ShowSettings settings;
    const bool whole = state.range(0) != 0;
    std::size_t peak = 0;
    std::size_t frame = 0;
    bool ok = true;
    for (auto _ : state) {
        PictureImage picture;
        talvane::bench::heapPeakSinceLastCall();
        const std::size_t before = talvane::bench::heapInUse();
        ok = (whole ? picture.load(kPhoto) && preparePicture(picture, kScreenWidth, kScreenHeight,
                                                             kScreenWidth, kScreenHeight, settings)
                    : loadPreparedPicture(picture, kPhoto, kScreenWidth, kScreenHeight, kScreenWidth,
                                          kScreenHeight, settings)) &&
             ok;
        peak = std::max(peak, talvane::bench::heapPeakSinceLastCall() - before);
        frame = picture.byteCount();
    }
    PictureImage decoded;
    ok = (whole ? decoded.load(kPhoto)
                : loadForWindow(decoded, kPhoto, kScreenWidth, kScreenHeight, kScreenWidth, kScreenHeight,
                                settings)) &&
         ok;
    if (!ok) {
        state.SkipWithError("a decode failed");
        return;
    }
    const std::size_t floor = frame + decoded.byteCount();
    state.counters["peak_MiB"] = mib(peak);
    state.counters["frame_MiB"] = mib(frame);
    state.counters["decode_MiB"] = mib(decoded.byteCount());
    state.counters["decode_w"] = decoded.width();
    state.counters["decode_h"] = decoded.height();
    state.counters["peak_over_floor"] = double(peak) / double(floor);
}
BENCHMARK(BM_PreparePeakHeap)->ArgName("whole")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// The photo decoded whole, for the scaler benchmarks below.
const PictureImage &wholePhoto()
{
    static const PictureImage picture = [] {
        PictureImage p;
        p.load(kPhoto);
        return p;
    }();
    return picture;
}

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
    const PictureImage picture = testing::photoLikePicture(1920, 1080);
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

void scaleBench(benchmark::State &state, const PictureImage &source, int w, int h)
{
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
    scaleBench(state, wholePhoto(), 1620, 1080);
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
    const PictureImage &source = wholePhoto();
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
    scaleBench(state, testing::photoLikePicture(1024, 768), 1440, 1080);
}
BENCHMARK(BM_Scale1024x768To1440x1080)->Unit(benchmark::kMicrosecond);

void BM_Copy1440x1080(benchmark::State &state)
{
    copyBench(state, std::size_t(1440) * 1080 * 3);
}
BENCHMARK(BM_Copy1440x1080)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
