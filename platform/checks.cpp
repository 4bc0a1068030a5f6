#include "platform/checks.h"

#include <atomic>

namespace talvane::platform {

namespace {

// -1: the real answer; 0 or 1: the answer a test asked for.
std::atomic<int> g_componentRuntime{-1};
std::atomic<int> g_multimedia{-1};
// Width and height packed in one word so that a reader never sees half of a change.
std::atomic<std::int64_t> g_screen{-1};
std::atomic<ScreenReader> g_screenReader{nullptr};

int toSwitch(std::optional<bool> answer)
{
    return answer ? (*answer ? 1 : 0) : -1;
}

} // namespace

bool startComponentRuntime()
{
    return g_componentRuntime.load() != 0;
}

bool multimediaRuntimePresent()
{
    return g_multimedia.load() != 0;
}

namespace {

ScreenArea screenArea()
{
    const std::int64_t packed = g_screen.load();
    if (packed >= 0) {
        const QRect fixed(0, 0, int(packed >> 32), int(packed & 0xffffffff));
        return {fixed, fixed};
    }
    const ScreenReader reader = g_screenReader.load();
    return reader ? reader() : ScreenArea{};
}

} // namespace

QSize screenSize()
{
    const QRect geometry = screenArea().geometry;
    return geometry.isNull() ? QSize() : geometry.size();
}

QRect screenGeometry()
{
    return screenArea().geometry;
}

QRect screenWorkArea()
{
    return screenArea().workArea;
}

void setScreenReader(ScreenReader reader)
{
    g_screenReader.store(reader);
}

void setComponentRuntimeStarts(std::optional<bool> answer)
{
    g_componentRuntime.store(toSwitch(answer));
}

void setMultimediaRuntimePresent(std::optional<bool> answer)
{
    g_multimedia.store(toSwitch(answer));
}

void setScreenSize(std::optional<QSize> size)
{
    if (!size) {
        g_screen.store(-1);
        return;
    }
    const std::int64_t w = std::max(0, size->width());
    const std::int64_t h = std::max(0, size->height());
    g_screen.store((w << 32) | h);
}

} // namespace talvane::platform
