#pragma once

#include "picreel/core/effectstyle.h"
#include "picreel/core/pictureview.h"
#include "picreel/core/stepconstants.h"

#include <cstdint>
#include <vector>

namespace talvane::picreel {

class EffectHost;
class FrameBuffer;
class RandomSource;
class ShowClock;
struct ShowState;

// What one transition draws: the new picture (3-byte, prepared for the window) with its
// lower-left corner at (px, py), the previous picture at (qx, qy) for Motion, the frame size, the
// hold after the last frame and the Motion frame count.
struct TransitionJob
{
    PictureView picture;
    int px = 0;
    int py = 0;
    PictureView previous;
    int qx = 0;
    int qy = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    int holdMs = 0;
    int motionFrames = 30;
};

// What one run of an effect did: its frames, the frames it waited for, the step pauses it took
// (the hold not counted) and how long its drawing lasted on the wall clock, hand-offs included.
// Its pacing by design is pauseMs plus one 1 ms poll for every frame waited for.
struct TransitionRecord
{
    TransitionEffect effect = TransitionEffect::None;
    int framesPresented = 0;
    int framesWaited = 0;
    std::int64_t pauseMs = 0;
    std::int64_t drawUs = 0;    // from the start of the run to its last frame's pause
    std::int64_t handOffUs = 0; // time spent in the host's present()
    std::int64_t waitUs = 0;    // time spent waiting for frames to be shown
    std::int64_t pauseUs = 0;   // time spent in the step pauses
    bool finished = false;      // the drawing ran to its end

    std::int64_t designMs() const { return pauseMs + framesWaited; }
};

// Draws the transition effects of one view on its show thread: each frame into the view's
// frame buffer, handed to the host, paced by the frame-shown handshake and the step pauses.
class TransitionEngine
{
public:
    TransitionEngine(EngineKind kind, ShowState &state, EffectHost &host, RandomSource &random,
                     ShowClock &clock);

    const StepConstants &steps() const { return m_steps; }

    // Runs one effect to its end and holds for job.holdMs. False when it was abandoned (stop
    // request, settings dialog closed with OK) or there is no new picture.
    bool run(TransitionEffect effect, const TransitionJob &job, FrameBuffer &frame);

    // Waits more than ms milliseconds, polling every millisecond. False as soon as the show is
    // stopping; in the full-screen engine it also holds while a dialog is open and gives false
    // when the settings dialog closes with OK. True at once for ms <= 0.
    bool pause(int ms);

    // Waits for the last presented frame before the next is drawn. The frame may be drawn as soon
    // as the window has taken the last one (false when the show stops first); the next present()
    // then waits until the last one was shown, polling every millisecond from the start of this
    // wait and looking first after the first poll, and clears the shown flag.
    bool waitForShownFrame();

    // The last run's record (the run in progress while one runs).
    const TransitionRecord &lastRecord() const { return m_record; }
    // Hands the frame to the host, which takes what changed since the last present, and counts
    // it and its hand-off time for the record of the run in progress. After a wait it first waits
    // until the last frame was shown; false when the show stopped meanwhile.
    bool present(FrameBuffer &frame);
    // pause() for a step, counted in the record.
    bool stepPause(int ms);

private:
    bool pauseSince(int ms, unsigned okCount);
    // Waits until a window that reads the frame itself has taken the last one; false when the
    // show stops first.
    bool waitUntilTaken();
    bool pollForShownFrame();

    EngineKind m_kind;
    StepConstants m_steps;
    ShowState &m_state;
    EffectHost &m_host;
    RandomSource &m_random;
    ShowClock &m_clock;
    unsigned m_okCount = 0;
    bool m_inRun = false;
    std::vector<std::uint8_t> m_stretch; // Wipe's scaled picture
    TransitionRecord m_record;
    bool m_waitPending = false;     // a frame waited for is being drawn
    std::int64_t m_pollStartUs = 0; // when the current poll began
};

} // namespace talvane::picreel
