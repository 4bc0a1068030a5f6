#include "picreel/core/effecthost.h"
#include "picreel/core/framebuffer.h"
#include "picreel/core/motionblend.h"
#include "picreel/core/picturepreparation.h"
#include "picreel/core/randomsource.h"
#include "picreel/core/showclock.h"
#include "picreel/core/showstate.h"
#include "picreel/core/transitionengine.h"
#include "picreel/core/virtualclock.h"
#include "picreel/tests/testpictures.h"

#include <QtTest>
#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <thread>

using namespace talvane::picreel;
using talvane::picreel::testing::patternedPicture;
using talvane::skinkit::PictureImage;

namespace {

// A window that shows every frame at once; it keeps each frame when asked.
class InstantHost : public EffectHost
{
public:
    explicit InstantHost(ShowState &state, bool keepFrames = false) : m_state(state), m_keep(keepFrames) {}
    void present(const FrameBuffer &frame) override
    {
        ++presented;
        if (m_keep)
            frames.emplace_back(frame.bits(), frame.bits() + frame.byteCount());
        m_state.frameShown.store(true);
    }
    int presented = 0;
    std::vector<std::vector<std::uint8_t>> frames;

private:
    ShowState &m_state;
    bool m_keep;
};

// Counts the pixels of the frame that differ from the picture at (px, py) and black elsewhere.
// Rows listed from the top of the picture in skipTopRows are expected black.
int mismatches(const FrameBuffer &frame, const PictureImage &picture, int px, int py, int blackTopRows = 0)
{
    int bad = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const auto got = frame.pixel(x, y);
            const int ix = x - px;
            const int iyTop = picture.height() - 1 - (y - py);
            FrameBuffer::Pixel want{0, 0, 0};
            if (ix >= 0 && ix < picture.width() && y >= py && y < py + picture.height() &&
                iyTop >= blackTopRows) {
                const auto p = picture.pixel(ix, iyTop);
                want = {p->blue, p->green, p->red};
            }
            if (!got || *got != want)
                ++bad;
        }
    }
    return bad;
}

// A window that keeps its own screen from what each present says changed (black first when the
// frame was cleared, then the changed blocks) and counts the presents after which that screen
// differs from the frame.
class ChangesHost : public EffectHost
{
public:
    explicit ChangesHost(ShowState &state) : m_state(state) {}
    void present(const FrameBuffer &frame) override
    {
        const std::size_t bytes = frame.byteCount();
        if (frame.cleared() || screen.size() != bytes)
            screen.assign(bytes, 0);
        for (const FrameRect &r : frame.changes()) {
            if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > frame.width() ||
                r.y + r.height > frame.height()) {
                ++outside;
                continue;
            }
            for (int y = r.y; y < r.y + r.height; ++y)
                std::memcpy(screen.data() + std::size_t(y) * std::size_t(frame.stride()) +
                                std::size_t(r.x) * 3,
                            frame.rowFromBottom(y) + std::size_t(r.x) * 3, std::size_t(r.width) * 3);
        }
        if (std::memcmp(screen.data(), frame.bits(), bytes) != 0)
            ++stale;
        ++presented;
        m_state.frameShown.store(true);
    }
    std::vector<std::uint8_t> screen;
    int presented = 0;
    int stale = 0;
    int outside = 0;

private:
    ShowState &m_state;
};

struct Rig
{
    explicit Rig(EngineKind kind, std::uint32_t seed = 7, bool keepFrames = false)
        : random(seed), host(state, keepFrames), engine(kind, state, host, random, clock)
    {
        // The window has shown its first frame.
        state.frameShown.store(true);
    }
    bool run(TransitionEffect effect, const PictureImage &picture, int frameWidth, int frameHeight, int px,
             int py)
    {
        TransitionJob job;
        job.picture = viewOf(picture);
        job.px = px;
        job.py = py;
        job.frameWidth = frameWidth;
        job.frameHeight = frameHeight;
        return engine.run(effect, job, frame);
    }
    ShowState state;
    VirtualClock clock;
    RandomSource random;
    InstantHost host;
    TransitionEngine engine;
    FrameBuffer frame;
};

// The box of pixels that differ between two frames of the given width: x0, y0, x1, y1 (inclusive),
// or x0 = -1 when none differ.
std::array<int, 4> changedBox(const std::vector<std::uint8_t> &a, const std::vector<std::uint8_t> &b,
                              int width, int height)
{
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            if (std::memcmp(&a[at], &b[at], 3) == 0)
                continue;
            if (box[0] < 0)
                box = {x, y, x, y};
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
        }
    return box;
}

} // namespace

Q_DECLARE_METATYPE(TransitionEffect)
Q_DECLARE_METATYPE(EngineKind)

class TestEffects : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every effect that runs to its end leaves exactly the picture at its place and black around it.
    void endsWithThePicture_data()
    {
        QTest::addColumn<TransitionEffect>("effect");
        QTest::addColumn<EngineKind>("kind");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("frameW");
        QTest::addColumn<int>("frameH");
        struct Case
        {
            const char *name;
            EngineKind kind;
            int w, h, fw, fh;
        };
        const Case cases[] = {
            {"preview 168x126", EngineKind::Preview, 168, 126, 168, 126},
            {"preview 92x67 in 168x126", EngineKind::Preview, 92, 67, 168, 126},
            {"preview 8x6 in 168x126", EngineKind::Preview, 8, 6, 168, 126},
            {"full 400x300 in 430x310", EngineKind::FullScreen, 400, 300, 430, 310},
            {"full 236x95 in 300x200", EngineKind::FullScreen, 236, 95, 300, 200},
        };
        for (int e = 0; e < kTransitionEffectCount; ++e)
            for (const Case &c : cases)
                QTest::addRow("effect %d, %s", e, c.name)
                    << TransitionEffect(e) << c.kind << c.w << c.h << c.fw << c.fh;
    }
    void endsWithThePicture()
    {
        QFETCH(TransitionEffect, effect);
        QFETCH(EngineKind, kind);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, frameW);
        QFETCH(int, frameH);
        const PictureImage picture = patternedPicture(w, h);
        const int px = (frameW - w) / 2;
        const int py = (frameH - h) / 2;
        Rig rig(kind);
        QVERIFY(rig.run(effect, picture, frameW, frameH, px, py));
        QCOMPARE(rig.frame.width(), frameW);
        QCOMPARE(rig.frame.height(), frameH);
        // Matte counts an odd height one row less.
        const int blackTop = effect == TransitionEffect::Matte && h % 2 == 1 ? 1 : 0;
        QCOMPARE(mismatches(rig.frame, picture, px, py, blackTop), 0);
    }

    // A window that takes only the blocks a present names as changed shows every frame whole:
    // nothing is drawn without being named.
    void changedBlocksCarryEveryFrame_data()
    {
        QTest::addColumn<TransitionEffect>("effect");
        QTest::addColumn<EngineKind>("kind");
        for (int e = 0; e < kTransitionEffectCount; ++e) {
            QTest::addRow("effect %d, preview", e) << TransitionEffect(e) << EngineKind::Preview;
            QTest::addRow("effect %d, full screen", e) << TransitionEffect(e) << EngineKind::FullScreen;
        }
    }
    void changedBlocksCarryEveryFrame()
    {
        QFETCH(TransitionEffect, effect);
        QFETCH(EngineKind, kind);
        ShowState state;
        state.frameShown.store(true);
        VirtualClock clock;
        RandomSource random(3);
        ChangesHost host(state);
        TransitionEngine engine(kind, state, host, random, clock);
        FrameBuffer frame;
        const PictureImage previous = patternedPicture(120, 70, 5);
        for (const auto &[w, h, px, py] : {std::array{236, 95, 30, 50}, std::array{168, 126, 0, 0}}) {
            const PictureImage picture = patternedPicture(w, h);
            TransitionJob job;
            job.picture = viewOf(picture);
            job.px = px;
            job.py = py;
            job.previous = viewOf(previous);
            job.qx = 90;
            job.qy = 70;
            job.frameWidth = 300;
            job.frameHeight = 200;
            QVERIFY(engine.run(effect, job, frame));
        }
        QVERIFY(host.presented > 0);
        QCOMPARE(host.outside, 0);
        QCOMPARE(host.stale, 0);
    }

    // The changed blocks are kept inside the frame, once, and as one holding block when there
    // are too many to list.
    void changedBlocksStayInsideTheFrame()
    {
        FrameBuffer frame;
        QVERIFY(frame.reset(20, 10));
        QVERIFY(frame.cleared());
        QVERIFY(frame.changes().empty());
        frame.clearChanges();
        QVERIFY(!frame.cleared());

        const PictureImage picture = patternedPicture(8, 8);
        frame.copyRect(viewOf(picture), 0, 0, 8, 8, -3, 6); // clipped on the left and the top
        frame.markChanged(18, -2, 6, 4);                    // clipped on the right and the bottom
        frame.markChanged(-1, 7, 2, 1);                     // wholly inside the first block
        frame.markChanged(25, 0, 3, 3);                     // wholly outside the frame
        const std::vector<FrameRect> expected = {{0, 6, 5, 4}, {18, 0, 2, 2}};
        QCOMPARE(frame.changes(), expected);

        frame.clearChanges();
        for (std::size_t i = 0; i <= FrameBuffer::kMaxChanges; ++i)
            frame.markChanged(int(i % 20), int(i / 20) % 10, 1, 1);
        const std::vector<FrameRect> whole = {{0, 0, 20, 7}};
        QCOMPARE(frame.changes(), whole);
    }

    // Every length of row, the fast steps and the tail alike, turns into 0xffRRGGBB words, and
    // nothing past the row's end is written.
    void rowsTurnIntoScreenWords()
    {
        std::vector<std::uint8_t> in(3 * 40);
        for (std::size_t i = 0; i < in.size(); ++i)
            in[i] = std::uint8_t(7 * i + 1);
        for (int count = 0; count <= 40; ++count) {
            std::vector<std::uint32_t> out(std::size_t(count) + 1, 0x12345678u);
            bgrToRgb32(in.data(), out.data(), count);
            for (int x = 0; x < count; ++x) {
                const std::uint8_t *p = in.data() + 3 * x;
                QCOMPARE(out[std::size_t(x)],
                         0xff000000u | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
            }
            QCOMPARE(out[std::size_t(count)], 0x12345678u);
        }
    }

    // The record of a run: its frames, the frames it waited for and its step pauses (the hold
    // not counted), as the step table sets them for a 400 x 300 picture.
    void recordCountsFramesWaitsAndPauses_data()
    {
        QTest::addColumn<TransitionEffect>("effect");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("waited");
        QTest::addColumn<int>("pauseMs");
        using E = TransitionEffect;
        QTest::newRow("none") << E::None << 1 << 0 << 0;
        // 40 passes, the first not waited for, 1 ms after each.
        QTest::newRow("vline") << E::VLine << 40 << 39 << 40;
        // 80 strips of 5 pixels, 100 ms after each.
        QTest::newRow("slide right") << E::SlideRight << 80 << 79 << 8000;
        // 11 x 8 cells and the whole picture, each waited for; 1 ms before the remaining count
        // goes down from 80, 70, ... 10.
        QTest::newRow("random") << E::Random << 89 << 89 << 8;
        // 31 frames of 200 ms.
        QTest::newRow("motion") << E::Motion << 31 << 31 << 6200;
    }
    void recordCountsFramesWaitsAndPauses()
    {
        QFETCH(TransitionEffect, effect);
        QFETCH(int, frames);
        QFETCH(int, waited);
        QFETCH(int, pauseMs);
        Rig rig(EngineKind::FullScreen);
        const PictureImage picture = patternedPicture(400, 300);
        TransitionJob job;
        job.picture = viewOf(picture);
        job.frameWidth = 400;
        job.frameHeight = 300;
        job.holdMs = 500;
        QVERIFY(rig.engine.run(effect, job, rig.frame));
        const TransitionRecord &record = rig.engine.lastRecord();
        QCOMPARE(record.effect, effect);
        QVERIFY(record.finished);
        QCOMPARE(record.framesPresented, frames);
        QCOMPARE(record.framesWaited, waited);
        QCOMPARE(record.pauseMs, std::int64_t(pauseMs));
        QCOMPARE(record.designMs(), std::int64_t(pauseMs + waited));
    }

    void frameCounts_data()
    {
        QTest::addColumn<TransitionEffect>("effect");
        QTest::addColumn<EngineKind>("kind");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("frames");
        using E = TransitionEffect;
        const auto P = EngineKind::Preview;
        const auto F = EngineKind::FullScreen;
        // Preview, 168 x 126, steps of 10.
        QTest::newRow("none") << E::None << P << 168 << 126 << 1;
        QTest::newRow("vline preview") << E::VLine << P << 168 << 126 << 10;
        QTest::newRow("hline preview") << E::HLine << P << 168 << 126 << 10;
        QTest::newRow("slide right preview") << E::SlideRight << P << 168 << 126 << 17;
        QTest::newRow("slide left preview") << E::SlideLeft << P << 168 << 126 << 17;
        QTest::newRow("slide down preview") << E::SlideDown << P << 168 << 126 << 13;
        QTest::newRow("slide up preview") << E::SlideUp << P << 168 << 126 << 13;
        QTest::newRow("random preview 17x13 grid") << E::Random << P << 168 << 126 << 17 * 13 + 1;
        QTest::newRow("cycle preview") << E::Cycle << P << 168 << 126 << 60 + 52 + 44 + 36 + 28 + 20 + 12;
        QTest::newRow("wipe right preview") << E::WipeRight << P << 168 << 126 << 17;
        QTest::newRow("wipe left preview") << E::WipeLeft << P << 168 << 126 << 17;
        QTest::newRow("wipe down preview") << E::WipeDown << P << 168 << 126 << 13;
        QTest::newRow("wipe up preview") << E::WipeUp << P << 168 << 126 << 13;
        QTest::newRow("movein right preview") << E::MoveInRight << P << 168 << 126 << 17;
        QTest::newRow("movein up preview") << E::MoveInUp << P << 168 << 126 << 13;
        QTest::newRow("bwipe preview") << E::BWipe << P << 168 << 126 << 10;
        QTest::newRow("cross preview") << E::Cross << P << 168 << 126 << 10;
        QTest::newRow("matte preview") << E::Matte << P << 168 << 126 << 10;
        QTest::newRow("motion preview") << E::Motion << P << 168 << 126 << 31;
        // Full screen, 400 x 300: N = 40, strips and moves of 5.
        QTest::newRow("vline full") << E::VLine << F << 400 << 300 << 40;
        QTest::newRow("hline full") << E::HLine << F << 400 << 300 << 40;
        QTest::newRow("slide right full") << E::SlideRight << F << 400 << 300 << 80;
        QTest::newRow("slide left full, doubled strip") << E::SlideLeft << F << 400 << 300 << 81;
        QTest::newRow("slide down full") << E::SlideDown << F << 400 << 300 << 60;
        QTest::newRow("random full") << E::Random << F << 400 << 300 << 11 * 8 + 1;
        QTest::newRow("cycle full") << E::Cycle << F << 400 << 300 << 38 + 30 + 22 + 14 + 6;
        QTest::newRow("wipe right full") << E::WipeRight << F << 400 << 300 << 11;
        QTest::newRow("wipe down full") << E::WipeDown << F << 400 << 300 << 8;
        QTest::newRow("movein left full") << E::MoveInLeft << F << 400 << 300 << 81;
        QTest::newRow("movein down full") << E::MoveInDown << F << 400 << 300 << 61;
        QTest::newRow("bwipe full") << E::BWipe << F << 400 << 300 << 40;
        QTest::newRow("cross full") << E::Cross << F << 400 << 300 << 40;
        QTest::newRow("matte full") << E::Matte << F << 400 << 300 << 40;
        QTest::newRow("motion full") << E::Motion << F << 400 << 300 << 31;
    }
    void frameCounts()
    {
        QFETCH(TransitionEffect, effect);
        QFETCH(EngineKind, kind);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, frames);
        Rig rig(kind);
        QVERIFY(rig.run(effect, patternedPicture(w, h), w, h, 0, 0));
        QCOMPARE(rig.host.presented, frames);
    }

    // Drop grows by 0 to 9 pixels a frame, so it needs at least h / 9 frames; how many more
    // depends on the random draws, so seeds differ in their frame counts, the same seed gives the
    // same count, and every run ends with the whole picture on screen.
    void dropFramesFollowTheGrowth_data()
    {
        QTest::addColumn<TransitionEffect>("effect");
        QTest::addColumn<int>("length");
        QTest::newRow("down") << TransitionEffect::DropDown << 126;
        QTest::newRow("up") << TransitionEffect::DropUp << 126;
        QTest::newRow("right") << TransitionEffect::DropRight << 168;
        QTest::newRow("left") << TransitionEffect::DropLeft << 168;
    }
    void dropFramesFollowTheGrowth()
    {
        QFETCH(TransitionEffect, effect);
        QFETCH(int, length);
        const PictureImage picture = patternedPicture(168, 126);
        std::set<int> counts;
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            Rig rig(EngineKind::Preview, seed);
            QVERIFY(rig.run(effect, picture, 168, 126, 0, 0));
            QVERIFY(rig.host.presented >= (length + 8) / 9);
            QCOMPARE(mismatches(rig.frame, picture, 0, 0), 0);
            counts.insert(rig.host.presented);
            if (seed == 1) {
                Rig again(EngineKind::Preview, seed);
                QVERIFY(again.run(effect, picture, 168, 126, 0, 0));
                QCOMPARE(again.host.presented, rig.host.presented);
            }
        }
        QVERIFY2(counts.size() > 1, "six seeds gave the same number of frames");
    }

    void slideLeftDoublesItsStripOnlyOnAMultiple_data()
    {
        QTest::addColumn<int>("w");
        QTest::newRow("multiple of 10") << 160;
        QTest::newRow("not a multiple") << 164;
    }
    void slideLeftDoublesItsStripOnlyOnAMultiple()
    {
        QFETCH(int, w);
        Rig rig(EngineKind::Preview, 7, true);
        const PictureImage picture = patternedPicture(w, 60);
        QVERIFY(rig.run(TransitionEffect::SlideLeft, picture, w, 60, 0, 0));
        QCOMPARE(rig.host.presented, w / 10 + 1);
        const auto &f = rig.host.frames;
        QCOMPARE(f[f.size() - 1] == f[f.size() - 2], w % 10 == 0);
        QCOMPARE(mismatches(rig.frame, picture, 0, 0), 0);
    }

    // 126 rows in strips of 10: the last strip moves back to rows 0 to 9 from the bottom and
    // adds only rows 0 to 5 (Down) or, for Up, rows 120 to 125.
    void slideEndsWithAStripMovedBack_data()
    {
        QTest::addColumn<TransitionEffect>("effect");
        QTest::addColumn<int>("newFrom");
        QTest::addColumn<int>("newTo");
        QTest::newRow("down") << TransitionEffect::SlideDown << 0 << 5;
        QTest::newRow("up") << TransitionEffect::SlideUp << 120 << 125;
    }
    void slideEndsWithAStripMovedBack()
    {
        QFETCH(TransitionEffect, effect);
        QFETCH(int, newFrom);
        QFETCH(int, newTo);
        Rig rig(EngineKind::Preview, 7, true);
        QVERIFY(rig.run(effect, patternedPicture(168, 126), 168, 126, 0, 0));
        QCOMPARE(rig.host.presented, 13);
        const auto &f = rig.host.frames;
        const auto box = changedBox(f[11], f[12], 168, 126);
        QCOMPARE(box[0], 0);
        QCOMPARE(box[2], 167);
        QCOMPARE(box[1], newFrom);
        QCOMPARE(box[3], newTo);
    }

    // On 168 x 126 with cells of 10 the grid is 17 x 13; picks of the last column or row draw
    // the widened edge cell (18 wide, 16 high), and no cell reaches further.
    void randomDrawsWidenedEdgeCells()
    {
        Rig rig(EngineKind::Preview, 11, true);
        const PictureImage picture = patternedPicture(168, 126);
        QVERIFY(rig.run(TransitionEffect::Random, picture, 168, 126, 0, 0));
        QCOMPARE(rig.host.presented, 17 * 13 + 1);
        const auto &f = rig.host.frames;
        std::vector<std::uint8_t> black(f[0].size(), 0);
        bool wideSeen = false;
        bool highSeen = false;
        for (std::size_t k = 0; k + 1 < f.size(); ++k) {
            const auto box = changedBox(k == 0 ? black : f[k - 1], f[k], 168, 126);
            if (box[0] < 0)
                continue;
            QVERIFY(box[2] - box[0] < 18);
            QVERIFY(box[3] - box[1] < 16);
            QCOMPARE(box[0] % 10, 0);
            wideSeen = wideSeen || (box[0] == 150 && box[2] == 167);
            highSeen = highSeen || (box[1] == 110 && box[3] == 125);
        }
        QVERIFY(wideSeen);
        QVERIFY(highSeen);
    }

    void motionFadesInFromBlack()
    {
        Rig rig(EngineKind::Preview, 7, true);
        const PictureImage picture = patternedPicture(120, 90);
        QVERIFY(rig.run(TransitionEffect::Motion, picture, 168, 126, 24, 18));
        const auto &f = rig.host.frames;
        QCOMPARE(int(f.size()), 31);
        QVERIFY(std::all_of(f[0].begin(), f[0].end(), [](std::uint8_t b) { return b == 0; }));
        for (std::size_t k = 1; k < f.size(); ++k)
            for (std::size_t b = 0; b < f[k].size(); ++b)
                QVERIFY2(f[k][b] >= f[k - 1][b], "a byte grew darker during the fade-in");
        QCOMPARE(mismatches(rig.frame, picture, 24, 18), 0);
    }

    // From the previous picture (larger, so it shows around the new one) to the new one.
    void motionCrossFadesFromThePreviousPicture()
    {
        Rig rig(EngineKind::FullScreen, 7, true);
        const PictureImage previous = patternedPicture(160, 120, 99);
        const PictureImage picture = patternedPicture(80, 60);
        TransitionJob job;
        job.picture = viewOf(picture);
        job.px = 60;
        job.py = 45;
        job.previous = viewOf(previous);
        job.qx = 20;
        job.qy = 15;
        job.frameWidth = 200;
        job.frameHeight = 150;
        QVERIFY(rig.engine.run(TransitionEffect::Motion, job, rig.frame));
        const auto &f = rig.host.frames;
        QCOMPARE(int(f.size()), 31);
        FrameBuffer first;
        QVERIFY(first.reset(200, 150));
        std::memcpy(first.bits(), f[0].data(), f[0].size());
        QCOMPARE(mismatches(first, previous, 20, 15), 0);
        QCOMPARE(mismatches(rig.frame, picture, 60, 45), 0);
        // Halfway, a pixel covered by both lies between the two.
        const auto mid = f[15];
        const std::size_t at = (std::size_t(75) * 200 + 100) * 3;
        const auto p = picture.pixel(100 - 60, 59 - (75 - 45));
        const auto q = previous.pixel(100 - 20, 119 - (75 - 15));
        QCOMPARE(int(mid[at]), (p->blue * 15 + q->blue * 15) / 30);
    }

    // The fast division of the cross-fade gives exactly (new x i + old x (m - i)) div m for every
    // pair of bytes, whatever the frame count.
    void motionArithmeticIsExact_data()
    {
        QTest::addColumn<int>("frames");
        for (int m : {1, 7, 16, 30, 64, 257, 300})
            QTest::addRow("m = %d", m) << m;
    }
    void motionArithmeticIsExact()
    {
        QFETCH(int, frames);
        std::vector<std::uint8_t> a(65536 + 5), b(65536 + 5), out(65536 + 5);
        for (std::size_t k = 0; k < a.size(); ++k) {
            a[k] = std::uint8_t(k & 0xff);
            b[k] = std::uint8_t((k >> 8) & 0xff);
        }
        for (int i : {0, 1, frames / 2, frames - 1, frames}) {
            const MotionBlend blend(i, frames);
            blend.blend(a.data(), b.data(), out.data(), int(a.size()));
            for (std::size_t k = 0; k < a.size(); ++k)
                QCOMPARE(int(out[k]), (a[k] * i + b[k] * (frames - i)) / frames);
            blend.fadeNew(a.data() + 1, out.data(), int(a.size()) - 1);
            for (std::size_t k = 0; k + 1 < a.size(); ++k)
                QCOMPARE(int(out[k]), a[k + 1] * i / frames);
            blend.fadeOld(b.data(), out.data(), int(a.size()));
            for (std::size_t k = 0; k < a.size(); ++k)
                QCOMPARE(int(out[k]), b[k] * (frames - i) / frames);
        }
    }

    void noPictureRunsNothing()
    {
        Rig rig(EngineKind::FullScreen);
        QVERIFY(!rig.run(TransitionEffect::None, PictureImage(), 100, 100, 0, 0));
        QVERIFY(!rig.run(TransitionEffect::Cycle, PictureImage(), 100, 100, 0, 0));
        QCOMPARE(rig.host.presented, 0);
    }

    // A stop request during a 100 ms step pause ends the effect with false, right away.
    void stopRequestEndsAnEffect()
    {
        ShowState state;
        RandomSource random(3);
        struct StoppingHost : EffectHost
        {
            explicit StoppingHost(ShowState &s) : state(s) {}
            void present(const FrameBuffer &) override
            {
                if (++presented == 3)
                    state.stopRequest.store(true);
                state.frameShown.store(true);
            }
            ShowState &state;
            std::atomic<int> presented{0};
        } host(state);
        TransitionEngine engine(EngineKind::FullScreen, state, host, random, ShowClock::steady());
        const PictureImage picture = patternedPicture(400, 300);
        FrameBuffer frame;
        TransitionJob job;
        job.picture = viewOf(picture);
        job.frameWidth = 400;
        job.frameHeight = 300;
        job.holdMs = 60000;
        auto done = std::async(std::launch::async,
                               [&] { return engine.run(TransitionEffect::SlideRight, job, frame); });
        QCOMPARE(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        QCOMPARE(done.get(), false);
        QCOMPARE(host.presented.load(), 3);
    }

    // Also a stop while waiting for a frame that the window never shows.
    void stopRequestEndsAFrameWait()
    {
        ShowState state;
        struct SilentHost : EffectHost
        {
            void present(const FrameBuffer &) override { ++presented; }
            std::atomic<int> presented{0};
        } host;
        RandomSource random(3);
        TransitionEngine engine(EngineKind::Preview, state, host, random, ShowClock::steady());
        state.frameShown.store(true);
        const PictureImage picture = patternedPicture(40, 40);
        FrameBuffer frame;
        TransitionJob job;
        job.picture = viewOf(picture);
        job.frameWidth = 40;
        job.frameHeight = 40;
        auto done =
            std::async(std::launch::async, [&] { return engine.run(TransitionEffect::Cycle, job, frame); });
        QTRY_COMPARE(host.presented.load(), 1);
        QCOMPARE(done.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
        state.stopRequest.store(true);
        QCOMPARE(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        QCOMPARE(done.get(), false);
        QCOMPARE(host.presented.load(), 1);
    }

    // A frame is drawn only after the window has shown the previous one.
    void framesWaitForTheWindow()
    {
        ShowState state;
        struct SlowHost : EffectHost
        {
            explicit SlowHost(ShowState &s) : state(s) {}
            void present(const FrameBuffer &) override
            {
                if (pending.exchange(true))
                    early.store(true);
                ++presented;
            }
            ShowState &state;
            std::atomic<bool> pending{false};
            std::atomic<bool> early{false};
            std::atomic<int> presented{0};
        } host(state);
        std::atomic<bool> quit{false};
        std::thread window([&] {
            while (!quit.load()) {
                if (host.pending.load()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    host.pending.store(false);
                    state.frameShown.store(true);
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        RandomSource random(3);
        TransitionEngine engine(EngineKind::FullScreen, state, host, random, ShowClock::steady());
        state.frameShown.store(true);
        const PictureImage picture = patternedPicture(80, 80);
        FrameBuffer frame;
        TransitionJob job;
        job.picture = viewOf(picture);
        job.frameWidth = 80;
        job.frameHeight = 80;
        const bool ended = engine.run(TransitionEffect::Cycle, job, frame);
        quit.store(true);
        window.join();
        QVERIFY(ended);
        QCOMPARE(host.presented.load(), 16);
        QVERIFY(!host.early.load());
    }

    // While a dialog is open the full-screen pause does not end; Cancel lets it end, OK
    // abandons it. The preview's pause knows only the stop request.
    void dialogHolds_data()
    {
        QTest::addColumn<EngineKind>("kind");
        QTest::addColumn<bool>("about");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("result");
        QTest::newRow("settings, cancel") << EngineKind::FullScreen << false << false << true << true;
        QTest::newRow("settings, ok") << EngineKind::FullScreen << false << true << true << false;
        QTest::newRow("about box") << EngineKind::FullScreen << true << false << true << true;
        QTest::newRow("preview ignores the dialog") << EngineKind::Preview << false << false << false << true;
    }
    void dialogHolds()
    {
        QFETCH(EngineKind, kind);
        QFETCH(bool, about);
        QFETCH(bool, ok);
        QFETCH(bool, held);
        QFETCH(bool, result);
        ShowState state;
        InstantHost host(state);
        RandomSource random(3);
        TransitionEngine engine(kind, state, host, random, ShowClock::steady());
        if (about)
            state.aboutOpen.store(true);
        else
            state.openSettingsDialog();
        auto done = std::async(std::launch::async, [&] { return engine.pause(5); });
        if (held) {
            QCOMPARE(done.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
            if (about)
                state.aboutOpen.store(false);
            else
                state.closeSettingsDialog(ok);
        }
        QCOMPARE(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        QCOMPARE(done.get(), result);
    }

    // An OK during the drawing of a transition abandons it even after the dialog state moved on
    // to closed.
    void okDuringATransitionAbandonsIt()
    {
        ShowState state;
        struct DialogHost : EffectHost
        {
            explicit DialogHost(ShowState &s) : state(s) {}
            void present(const FrameBuffer &) override
            {
                if (++presented == 2) {
                    state.openSettingsDialog();
                    state.closeSettingsDialog(true);
                    state.settingsDialog.store(int(SettingsDialogState::Closed));
                }
                state.frameShown.store(true);
            }
            ShowState &state;
            int presented = 0;
        } host(state);
        RandomSource random(3);
        VirtualClock clock;
        TransitionEngine engine(EngineKind::FullScreen, state, host, random, clock);
        state.frameShown.store(true);
        const PictureImage picture = patternedPicture(100, 100);
        FrameBuffer frame;
        TransitionJob job;
        job.picture = viewOf(picture);
        job.frameWidth = 100;
        job.frameHeight = 100;
        QVERIFY(!engine.run(TransitionEffect::BWipe, job, frame));
        QCOMPARE(host.presented, 2);
        // The next transition starts afresh.
        QVERIFY(engine.run(TransitionEffect::None, job, frame));
    }

    void holdEndsAfterItsTime()
    {
        Rig rig(EngineKind::FullScreen);
        TransitionJob job;
        const PictureImage picture = patternedPicture(40, 40);
        job.picture = viewOf(picture);
        job.frameWidth = 40;
        job.frameHeight = 40;
        job.holdMs = 3000;
        const auto before = rig.clock.nowMs();
        QVERIFY(rig.engine.run(TransitionEffect::None, job, rig.frame));
        QVERIFY(rig.clock.nowMs() - before > 3000);
        QVERIFY(rig.clock.nowMs() - before <= 3002);
    }
};

QTEST_APPLESS_MAIN(TestEffects)
#include "tst_effects.moc"
