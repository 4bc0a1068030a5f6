#include "picreel/core/transitionengine.h"

#include "picreel/core/effecthost.h"
#include "picreel/core/framebuffer.h"
#include "picreel/core/motionblend.h"
#include "picreel/core/nearestscaler.h"
#include "picreel/core/randomsource.h"
#include "picreel/core/showclock.h"
#include "picreel/core/showstate.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <thread>

namespace talvane::picreel {

namespace {

// One transition in progress: the frame, the picture and its place, and the pacing.
class Run
{
public:
    Run(TransitionEngine &engine, RandomSource &random, const TransitionJob &job, FrameBuffer &frame,
        std::vector<std::uint8_t> &stretch)
        : m_engine(engine), m_random(random), m_job(job), m_frame(frame), m_pic(job.picture),
          m_w(job.picture.width), m_h(job.picture.height), m_stretch(stretch)
    {
    }

    bool draw(TransitionEffect effect);

private:
    using E = TransitionEffect;

    // A block of the picture, in picture coordinates, to the same place in the frame.
    void copy(int x, int y, int width, int height)
    {
        m_frame.copyRect(m_pic, x, y, width, height, m_job.px + x, m_job.py + y);
    }
    // A block of the picture to another place relative to the picture's corner.
    void copyTo(int sx, int sy, int width, int height, int dx, int dy)
    {
        m_frame.copyRect(m_pic, sx, sy, width, height, m_job.px + dx, m_job.py + dy);
    }
    bool wait() { return m_engine.waitForShownFrame(); }
    // The whole picture lies inside the frame at its place.
    bool insideFrame() const
    {
        return m_job.px >= 0 && m_job.py >= 0 && m_job.px + m_w <= m_frame.width() &&
               m_job.py + m_h <= m_frame.height() && m_pic.bytesPerPixel == 3;
    }
    void columnsRowByRow(int first, int n, int groups);
    // False when the show stopped while the frame waited for the one before it to be shown.
    bool present() { return m_engine.present(m_frame); }
    // Presents the frame and pauses.
    bool show(int pauseMs) { return present() && m_engine.stepPause(pauseMs); }

    bool none();
    bool lines(bool vertical);
    bool slideRight();
    bool slideLeft();
    bool slideVertical(bool down);
    bool dropVertical(bool down);
    bool dropHorizontal(bool right);
    bool random();
    bool cycle();
    bool wipe(E effect);
    bool moveIn(E effect);
    bool bwipe();
    bool cross();
    bool matte();
    bool motion();

    TransitionEngine &m_engine;
    RandomSource &m_random;
    const TransitionJob &m_job;
    FrameBuffer &m_frame;
    const PictureView m_pic;
    const int m_w;
    const int m_h;
    std::vector<std::uint8_t> &m_stretch;
};

bool Run::draw(TransitionEffect effect)
{
    switch (effect) {
    case E::None:
        return none();
    case E::VLine:
        return lines(true);
    case E::HLine:
        return lines(false);
    case E::SlideRight:
        return slideRight();
    case E::SlideLeft:
        return slideLeft();
    case E::SlideDown:
        return slideVertical(true);
    case E::SlideUp:
        return slideVertical(false);
    case E::DropDown:
        return dropVertical(true);
    case E::DropUp:
        return dropVertical(false);
    case E::DropRight:
        return dropHorizontal(true);
    case E::DropLeft:
        return dropHorizontal(false);
    case E::Random:
        return random();
    case E::Cycle:
        return cycle();
    case E::WipeRight:
    case E::WipeLeft:
    case E::WipeDown:
    case E::WipeUp:
        return wipe(effect);
    case E::MoveInRight:
    case E::MoveInLeft:
    case E::MoveInDown:
    case E::MoveInUp:
        return moveIn(effect);
    case E::BWipe:
        return bwipe();
    case E::Cross:
        return cross();
    case E::Matte:
        return matte();
    case E::Motion:
        return motion();
    }
    return none();
}

bool Run::none()
{
    copy(0, 0, m_w, m_h);
    return present();
}

// N interleaved passes of one-pixel lines; the strip past the last whole group of N (right edge
// for columns, bottom edge for rows) is drawn with the last pass so the picture ends complete.
bool Run::lines(bool vertical)
{
    const int n = std::max(1, m_engine.steps().linePasses);
    const int extent = vertical ? m_w : m_h;
    const int groups = std::max(1, extent / n);
    const int covered = (extent / n) * n;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && !wait())
            return false;
        if (vertical && insideFrame()) {
            columnsRowByRow(i, n, groups);
        } else {
            for (int j = 0; j < groups; ++j) {
                const int d = j * n + i;
                if (d >= extent)
                    continue;
                if (vertical)
                    copy(d, 0, 1, m_h);
                else
                    copy(0, m_h - 1 - d, m_w, 1);
            }
        }
        if (i == n - 1 && extent >= n && covered < extent) {
            if (vertical)
                copy(covered, 0, extent - covered, m_h);
            else
                copy(0, 0, m_w, extent - covered);
        }
        if (!show(m_engine.steps().linePause))
            return false;
    }
    return true;
}

// The columns first, first + n, ... of the picture (fewer than groups where they pass its
// width), copied a row at a time: the same pixels as column by column, read and written in
// memory order instead of a frame row apart.
void Run::columnsRowByRow(int first, int n, int groups)
{
    int count = 0;
    while (count < groups && first + count * n < m_w)
        ++count;
    for (int y = 0; y < m_h; ++y) {
        const std::uint8_t *in = m_pic.rowFromBottom(y) + std::size_t(first) * 3;
        std::uint8_t *out = m_frame.rowFromBottom(m_job.py + y) + std::size_t(m_job.px + first) * 3;
        for (int j = 0; j < count; ++j, in += std::size_t(n) * 3, out += std::size_t(n) * 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
    for (int j = 0; j < count; ++j)
        m_frame.markChanged(m_job.px + first + j * n, m_job.py, 1, m_h);
}

bool Run::slideRight()
{
    const int s = std::max(1, m_engine.steps().slideStrip);
    for (int o = 0; o < m_w; o += s) {
        if (o > 0 && !wait())
            return false;
        copy(std::min(o, m_w - s), 0, s, m_h);
        if (!show(m_engine.steps().slidePause))
            return false;
    }
    return true;
}

bool Run::slideLeft()
{
    const int s = std::max(1, m_engine.steps().slideStrip);
    for (int o = m_w; o >= 0; o -= s) {
        if (!wait())
            return false;
        copy(std::max(o - s, 0), 0, s, m_h);
        if (!show(m_engine.steps().slidePause))
            return false;
    }
    return true;
}

bool Run::slideVertical(bool down)
{
    const int s = std::max(1, m_engine.steps().slideStrip);
    bool first = true;
    for (int t = 0; t < m_h; t += s) {
        if (t + s > m_h)
            t = m_h - s;
        if (!first && !wait())
            return false;
        first = false;
        copy(0, down ? m_h - t - s : t, m_w, s);
        if (!show(m_engine.steps().slidePause))
            return false;
    }
    return true;
}

// Columns of random growth from the top edge (down) or the bottom edge (up).
bool Run::dropVertical(bool down)
{
    const int n = std::max(1, m_engine.steps().dropWidth);
    m_random.restart();
    std::vector<int> depth(std::size_t(m_w / n + 1), 0);
    for (;;) {
        bool open = false;
        for (int d : depth)
            open = open || d < m_h;
        if (!open)
            return true;
        if (!wait())
            return false;
        for (std::size_t i = 0; i < depth.size(); ++i) {
            int &d = depth[i];
            if (d >= m_h)
                continue;
            const int x = std::min(int(i) * n, m_w - n);
            int r = m_random.below(10);
            if (down) {
                r = std::min(r, m_h - d);
                copy(x, m_h - d - r, n, r);
            } else {
                copy(x, std::min(d, m_h - r), n, r);
            }
            d += r;
        }
        if (!show(m_engine.steps().dropPause))
            return false;
    }
}

// Bands of random growth from the left edge (right) or the right edge (left). Drop Left counts
// its bands by the window height; the surplus bands all lie on the top band.
bool Run::dropHorizontal(bool right)
{
    const int n = std::max(1, m_engine.steps().dropWidth);
    m_random.restart();
    const int bands = (right ? m_h : m_job.frameHeight) / n + 1;
    std::vector<int> length(std::size_t(std::max(bands, 1)), 0);
    for (;;) {
        bool open = false;
        for (int d : length)
            open = open || d < m_w;
        if (!open)
            return true;
        if (!wait())
            return false;
        for (std::size_t i = 0; i < length.size(); ++i) {
            int &d = length[i];
            if (d >= m_w)
                continue;
            const int y = std::min(int(i) * n, m_h - n);
            const int r = std::min(m_random.below(10), m_w - d);
            copy(right ? d : m_w - d - r, y, r, n);
            d += r;
        }
        if (!show(m_engine.steps().dropPause))
            return false;
    }
}

namespace {

// Start and extent of grid cell c along an edge of the given size: cells are n wide, the
// cells past the last whole one become the widened last cell reaching the edge, and an edge
// shorter than n is one cell of its own size.
void gridCell(int c, int n, int size, int &start, int &extent)
{
    if (size < n) {
        start = 0;
        extent = size;
        return;
    }
    if (size - n < c * n) {
        c = size / n - 1;
        start = c * n;
        extent = size - start;
        return;
    }
    start = c * n;
    extent = n;
}

constexpr int kMaxGrid = 100;

std::int64_t microsecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

bool Run::random()
{
    const int n = std::max(1, m_engine.steps().randomCell);
    m_random.restart();
    const int cols = std::min(m_w / n + 1, kMaxGrid);
    const int rows = std::min(m_h / n + 1, kMaxGrid);
    std::vector<bool> drawn(std::size_t(cols) * std::size_t(rows), false);
    for (int remaining = cols * rows; remaining > 0; --remaining) {
        if (!wait())
            return false;
        int c = 0;
        int r = 0;
        do {
            c = m_random.below(cols);
            r = m_random.below(rows);
        } while (drawn[std::size_t(r) * std::size_t(cols) + std::size_t(c)]);
        drawn[std::size_t(r) * std::size_t(cols) + std::size_t(c)] = true;
        int x = 0, cw = 0, y = 0, ch = 0;
        gridCell(c, n, m_w, x, cw);
        gridCell(r, n, m_h, y, ch);
        copy(x, y, cw, ch);
        if (!present())
            return false;
        if (remaining % 10 == 0 && !m_engine.stepPause(m_engine.steps().randomPause))
            return false;
    }
    // The whole picture last (over cells the grid cap left out), drawn once the previous frame
    // was shown, as every frame is.
    if (!wait())
        return false;
    copy(0, 0, m_w, m_h);
    return present();
}

// A clockwise spiral of n x n blocks, outer ring first.
bool Run::cycle()
{
    const int n = std::max(1, m_engine.steps().cycleBlock);
    const int v = m_w / n;
    const int u = m_h / n;
    auto block = [&](int x, int y) {
        if (!wait())
            return false;
        copy(x, y, n, n);
        return show(m_engine.steps().cyclePause);
    };
    for (int i = 0; i <= (u + 1) / 2; ++i) {
        const int k = v - 2 * i + 1;
        const int rings = u - 2 * i + 1;
        for (int j = 0; j < k; ++j)
            if (!block(i * n + std::min(j * n, m_w - n), std::max(0, m_h - (i + 1) * n)))
                return false;
        for (int j = 0; j < rings; ++j)
            if (!block(std::max(0, m_w - (i + 1) * n), std::max(0, m_h - (i + j + 1) * n)))
                return false;
        for (int j = 0; j < k; ++j)
            if (!block(std::max(0, m_w - (i + j + 1) * n), std::min(i * n, m_h - n)))
                return false;
        for (int j = 0; j < rings; ++j)
            if (!block(std::min(i * n, m_w - n), std::min((i + j) * n, m_h - n)))
                return false;
    }
    return true;
}

// The whole picture stretched into a growing width (Right, Left) or height (Down, Up).
bool Run::wipe(E effect)
{
    const int n = std::max(1, m_engine.steps().wipeGrowth);
    const bool horizontal = effect == E::WipeRight || effect == E::WipeLeft;
    const int steps = (horizontal ? m_w : m_h) / n + 1;
    for (int s = 1; s <= steps; ++s) {
        int sw = m_w;
        int sh = m_h;
        if (horizontal) {
            sw = std::min(s * n, m_w);
            sw = (sw + 3) / 4 * 4;
        } else {
            sh = std::min(s * n, m_h);
        }
        int dx = m_job.px;
        int dy = m_job.py;
        if (effect == E::WipeLeft)
            dx = m_job.px + m_w - sw;
        else if (effect == E::WipeDown)
            dy = m_job.py + m_h - sh;
        if (!wait())
            return false;
        // Each stretch covers the one before it (it grows from a fixed edge), so the black frame
        // of every step is the first step's, and the stretch is scaled straight into its place.
        if (dx >= 0 && dy >= 0 && dx + sw <= m_frame.width() && dy + sh <= m_frame.height()) {
            if (!NearestScaler::scale(m_pic, sw, sh, m_frame.rowFromBottom(dy) + std::size_t(dx) * 3,
                                      m_frame.stride(), sw, sh))
                return false;
            m_frame.markChanged(dx, dy, sw, sh);
        } else {
            const int stride = sw * 3;
            try {
                m_stretch.resize(std::size_t(stride) * std::size_t(sh));
            } catch (const std::bad_alloc &) {
                return false;
            }
            if (!NearestScaler::scale(m_pic, sw, sh, m_stretch.data(), stride, sw, sh))
                return false;
            m_frame.fillBlack();
            m_frame.copyRect(PictureView{m_stretch.data(), sw, sh, stride, 3}, 0, 0, sw, sh, dx, dy);
        }
        if (!show(m_engine.steps().wipePause))
            return false;
    }
    return true;
}

// The picture slides in from one edge, its leading part first; the frame is not cleared
// between steps.
bool Run::moveIn(E effect)
{
    const int s = std::max(1, m_engine.steps().moveStep);
    const bool horizontal = effect == E::MoveInRight || effect == E::MoveInLeft;
    const int extent = horizontal ? m_w : m_h;
    for (int i = 1; i <= extent / s + 1; ++i) {
        const int t = std::min(i * s, extent);
        if (!wait())
            return false;
        switch (effect) {
        case E::MoveInRight:
            copyTo(m_w - t, 0, t, m_h, 0, 0);
            break;
        case E::MoveInLeft:
            copyTo(0, 0, t, m_h, m_w - t, 0);
            break;
        case E::MoveInDown:
            copyTo(0, 0, m_w, t, 0, m_h - t);
            break;
        default:
            copyTo(0, m_h - t, m_w, t, 0, 0);
            break;
        }
        if (!show(m_engine.steps().movePause))
            return false;
    }
    return true;
}

// Four vertical quarters, the first and third growing upward, the second and fourth downward.
bool Run::bwipe()
{
    const int n = std::max(1, m_engine.steps().stepCount);
    for (int i = 0; i < n; ++i) {
        const int a = int(std::int64_t(m_h) * i / n);
        const int b = int(std::int64_t(m_h) * (i + 1) / n);
        if (!wait())
            return false;
        for (int q = 0; q < 4; ++q) {
            const int x0 = q * m_w / 4;
            const int x1 = (q + 1) * m_w / 4;
            copy(x0, q % 2 == 0 ? a : m_h - b, x1 - x0, b - a);
        }
        if (!show(m_engine.steps().stepPause))
            return false;
    }
    return true;
}

// Bands growing outward from the middle row and the middle column.
bool Run::cross()
{
    const int n = std::max(1, m_engine.steps().stepCount);
    const std::int64_t d = 2 * std::int64_t(n);
    const int c = m_h / 2;
    const int g = m_w / 2;
    for (int i = 0; i < n; ++i) {
        const int a = int(m_h * std::int64_t(i) / d);
        const int b = int(m_h * std::int64_t(i + 1) / d);
        const int e = int(m_w * std::int64_t(i) / d);
        const int f = int(m_w * std::int64_t(i + 1) / d);
        if (!wait())
            return false;
        copy(0, c + a, m_w, b - a);
        copy(0, c - b, m_w, b - a);
        copy(g - f, 0, f - e, m_h);
        copy(g + e, 0, f - e, m_h);
        if (!show(m_engine.steps().stepPause))
            return false;
    }
    return true;
}

// The four quarters slide in from the four edges. An odd height counts one row less, so the top
// row stays black.
bool Run::matte()
{
    const int n = std::max(1, m_engine.steps().stepCount);
    const int h = m_h & ~1;
    const int half = h / 2;
    const int g = m_w / 2;
    for (int i = 1; i <= n; ++i) {
        const int u = int(m_w * std::int64_t(i) / (2 * std::int64_t(n)));
        const int t = int(h * std::int64_t(i) / (2 * std::int64_t(n)));
        if (!wait())
            return false;
        copyTo(g - u, 0, u, half, 0, 0);         // lower left, from the left edge
        copyTo(g, half - t, m_w - g, t, g, 0);   // lower right, from the bottom edge
        copyTo(g, half, u, half, m_w - u, half); // upper right, from the right edge
        copyTo(0, half, g, t, 0, h - t);         // upper left, from the top edge
        if (!show(m_engine.steps().stepPause))
            return false;
    }
    return true;
}

// A cross-fade from the previous picture (or from black) to the new one in m + 1 frames.
bool Run::motion()
{
    const int m = std::max(1, m_job.motionFrames);
    const PictureView &old = m_job.previous;
    const bool hasOld = !old.isNull() && old.bytesPerPixel == 3;
    const int fw = m_frame.width();
    const int fh = m_frame.height();

    const int nx0 = m_job.px, nx1 = m_job.px + m_w, ny0 = m_job.py, ny1 = m_job.py + m_h;
    const int ox0 = m_job.qx, ox1 = hasOld ? m_job.qx + old.width : m_job.qx;
    const int oy0 = m_job.qy, oy1 = hasOld ? m_job.qy + old.height : m_job.qy;
    const int bx0 = std::max(0, hasOld ? std::min(nx0, ox0) : nx0);
    const int bx1 = std::min(fw, hasOld ? std::max(nx1, ox1) : nx1);
    const int by0 = std::max(0, hasOld ? std::min(ny0, oy0) : ny0);
    const int by1 = std::min(fh, hasOld ? std::max(ny1, oy1) : ny1);

    const std::size_t stride = std::size_t(m_frame.stride());
    for (int i = 0; i <= m; ++i) {
        if (!wait())
            return false;
        const MotionBlend blend(i, m);
        // Outside the box the frame stays the black it was reset to.
        m_frame.markChanged(bx0, by0, bx1 - bx0, by1 - by0);
        // Every byte of the frame is written once: black outside the pictures, the blend inside.
        for (int y = 0; y < fh; ++y) {
            std::uint8_t *out = m_frame.rowFromBottom(y);
            if (y < by0 || y >= by1 || bx0 >= bx1) {
                std::memset(out, 0, stride);
                continue;
            }
            std::memset(out, 0, std::size_t(bx0) * 3);
            std::memset(out + std::size_t(bx1) * 3, 0, std::size_t(fw - bx1) * 3);
            const std::uint8_t *newRow = y >= ny0 && y < ny1 ? m_pic.rowFromBottom(y - ny0) : nullptr;
            const std::uint8_t *oldRow = hasOld && y >= oy0 && y < oy1 ? old.rowFromBottom(y - oy0) : nullptr;
            // Cut the row at every picture edge and treat each piece by what covers it.
            int cuts[6] = {bx0,
                           bx1,
                           std::clamp(nx0, bx0, bx1),
                           std::clamp(nx1, bx0, bx1),
                           std::clamp(ox0, bx0, bx1),
                           std::clamp(ox1, bx0, bx1)};
            std::sort(std::begin(cuts), std::end(cuts));
            for (int k = 0; k + 1 < 6; ++k) {
                const int s = cuts[k];
                const int e = cuts[k + 1];
                if (s >= e)
                    continue;
                const bool inNew = newRow && s >= nx0 && e <= nx1;
                const bool inOld = oldRow && s >= ox0 && e <= ox1;
                std::uint8_t *dst = out + std::size_t(s) * 3;
                const int count = (e - s) * 3;
                if (inNew && inOld)
                    blend.blend(newRow + std::size_t(s - nx0) * 3, oldRow + std::size_t(s - ox0) * 3, dst,
                                count);
                else if (inNew)
                    blend.fadeNew(newRow + std::size_t(s - nx0) * 3, dst, count);
                else if (inOld)
                    blend.fadeOld(oldRow + std::size_t(s - ox0) * 3, dst, count);
                else
                    std::memset(dst, 0, std::size_t(count));
            }
        }
        if (!show(m_engine.steps().motionPause))
            return false;
    }
    return true;
}

} // namespace

TransitionEngine::TransitionEngine(EngineKind kind, ShowState &state, EffectHost &host, RandomSource &random,
                                   ShowClock &clock)
    : m_kind(kind), m_steps(StepConstants::forKind(kind)), m_state(state), m_host(host), m_random(random),
      m_clock(clock)
{
}

bool TransitionEngine::run(TransitionEffect effect, const TransitionJob &job, FrameBuffer &frame)
{
    if (job.picture.isNull() || job.picture.bytesPerPixel != 3)
        return false;
    if (!waitUntilTaken() || !frame.reset(job.frameWidth, job.frameHeight))
        return false;
    m_okCount = m_state.settingsOkCount.load();
    m_inRun = true;
    m_waitPending = false;
    m_record = TransitionRecord();
    m_record.effect = effect;
    const auto start = std::chrono::steady_clock::now();
    Run run(*this, m_random, job, frame, m_stretch);
    const bool drawn = run.draw(effect);
    m_record.drawUs = microsecondsSince(start);
    m_record.finished = drawn;
    const bool held = drawn && pause(job.holdMs);
    m_inRun = false;
    return held;
}

bool TransitionEngine::present(FrameBuffer &frame)
{
    if (m_waitPending) {
        m_waitPending = false;
        const auto waitStart = std::chrono::steady_clock::now();
        const bool shown = pollForShownFrame();
        m_record.waitUs += microsecondsSince(waitStart);
        if (!shown)
            return false;
    }
    const auto start = std::chrono::steady_clock::now();
    if (m_host.holdsFrames())
        m_state.frameTaken.store(false, std::memory_order_release);
    m_host.present(frame);
    frame.clearChanges();
    m_record.handOffUs += microsecondsSince(start);
    ++m_record.framesPresented;
    return true;
}

bool TransitionEngine::stepPause(int ms)
{
    const auto start = std::chrono::steady_clock::now();
    m_record.pauseMs += std::max(ms, 0);
    const bool ended = pause(ms);
    m_record.pauseUs += microsecondsSince(start);
    return ended;
}

bool TransitionEngine::pause(int ms)
{
    return pauseSince(ms, m_inRun ? m_okCount : m_state.settingsOkCount.load());
}

bool TransitionEngine::pauseSince(int ms, unsigned okCount)
{
    if (ms <= 0)
        return true;
    const bool holds = m_kind == EngineKind::FullScreen;
    const std::int64_t start = m_clock.nowUs();
    const std::int64_t span = std::int64_t(ms) * 1000;
    for (;;) {
        if (m_state.stopRequest.load())
            return false;
        if (holds && m_state.settingsOkCount.load() != okCount)
            return false;
        if (!(holds && m_state.dialogHolding()) && m_clock.nowUs() - start > span)
            return true;
        m_clock.sleepMs(1);
    }
}

bool TransitionEngine::waitForShownFrame()
{
    // The wait's first poll starts now and the frame is drawn within it; present() ends it.
    const auto start = std::chrono::steady_clock::now();
    m_pollStartUs = m_clock.nowUs();
    m_waitPending = true;
    const bool taken = waitUntilTaken();
    if (m_inRun) {
        ++m_record.framesWaited;
        m_record.waitUs += microsecondsSince(start);
    }
    return taken;
}

bool TransitionEngine::pollForShownFrame()
{
    // Every frame waited for costs at least one 1 ms poll: the effects' pace is their pauses and
    // those polls, however fast the screen shows a frame. The first poll began with the wait, so
    // the drawing of the frame since then is part of it.
    for (;;) {
        if (m_state.stopRequest.load())
            return false;
        const std::int64_t left = 1000 - (m_clock.nowUs() - m_pollStartUs);
        if (left > 0)
            m_clock.sleepUs(int(left));
        m_pollStartUs = m_clock.nowUs();
        // A window that reads the frame itself has shown it only once it has also taken it.
        if (m_state.frameTaken.load(std::memory_order_acquire) && m_state.frameShown.exchange(false))
            return true;
    }
}

bool TransitionEngine::waitUntilTaken()
{
    while (!m_state.frameTaken.load(std::memory_order_acquire)) {
        if (m_state.stopRequest.load())
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

} // namespace talvane::picreel
