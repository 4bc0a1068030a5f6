// Closing the player must end its show thread at once, even in the middle of a transition that
// would take seconds (Slide moves 5 pixels every 100 ms): the time from the stop request until
// the thread has acknowledged it and ended.
#include "picreel/core/framebuffer.h"
#include "picreel/core/slideshow.h"
#include "picreel/core/slideshowhost.h"
#include "testpictures.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace talvane::picreel;

namespace {

// Shows every frame at once and counts them.
class CountingHost : public SlideShowHost
{
public:
    void attach(SlideShow &show) { m_show = &show; }
    void present(const FrameBuffer &) override
    {
        ++frames;
        m_show->state().frameShown.store(true);
    }
    void setButtonEnabled(ShowButton, bool) override {}
    void showingPicture(const QString &) override {}
    void pictureUnreadable(const QString &) override {}
    void repaintWindow() override {}
    std::atomic<int> frames{0};

private:
    SlideShow *m_show = nullptr;
};

void BM_StopDuringSlide(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    if (!talvane::picreel::testing::writeJpeg(path, talvane::picreel::testing::patternedPicture(1280, 960))) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    PictureList pictures;
    pictures.append(path);
    ShowSettings settings;
    settings.effectStyle = EffectStyle::Slide;
    for (auto _ : state) {
        CountingHost host;
        SlideShow show(ShowMode::FullScreen, pictures, host);
        host.attach(show);
        show.settings().store(settings);
        show.start({1280, 1024, 1280, 1024});
        // Two frames in: the transition has started and is pausing between its strips.
        while (host.frames.load() < 2)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        const auto begin = std::chrono::steady_clock::now();
        show.stop();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
}
BENCHMARK(BM_StopDuringSlide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
