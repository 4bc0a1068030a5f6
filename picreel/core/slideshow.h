#pragma once

#include "picreel/core/picturelist.h"
#include "picreel/core/placement.h"
#include "picreel/core/randomsource.h"
#include "picreel/core/sharedsettings.h"
#include "picreel/core/showclock.h"
#include "picreel/core/showstate.h"
#include "picreel/core/slideshowhost.h"

#include "skinkit/pictureimage.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

namespace talvane::picreel {

class FrameBuffer;
class TransitionEngine;

enum class ShowMode
{
    FullScreen,
    Preview,
};

// The window a show draws for and the screen its pictures are sized against.
struct ShowGeometry
{
    int width = 0;
    int height = 0;
    int screenWidth = 0;
    int screenHeight = 0;
};

// The show thread of one view. Full screen, it steps through the list (automatic advance while
// playing, Next and Previous steps, the end of the show, repeat), runs one transition per
// picture and holds it; in preview it plays one transition per request, cycling through the
// list. It meets the UI thread only through its ShowState words, its SharedSettings and the
// host's calls; stop() sets the stop request and waits until the thread has acknowledged it.
class SlideShow
{
public:
    SlideShow(ShowMode mode, PictureList pictures, SlideShowHost &host,
              ShowClock &clock = ShowClock::steady(), std::optional<std::uint32_t> seed = std::nullopt);
    ~SlideShow();
    SlideShow(const SlideShow &) = delete;
    SlideShow &operator=(const SlideShow &) = delete;

    // Starts the show thread. The preview begins at startPath (the player's picture), or at the
    // first picture when the list does not hold it.
    void start(const ShowGeometry &geometry, const QString &startPath = {});
    void requestStop();
    // Waits until the thread has ended; at once when it never started or has ended already.
    void waitStopped();
    void stop()
    {
        requestStop();
        waitStopped();
    }
    bool isRunning() const { return m_running.load(); }

    ShowMode mode() const { return m_mode; }
    const PictureList &pictures() const { return m_pictures; }
    ShowState &state() { return m_state; }
    SharedSettings &settings() { return m_settings; }

    // The flag side of the control bar's buttons, called on the UI thread.
    void play();
    void pause();
    void requestStep(bool forward);
    // Preview: play the next transition.
    void requestNextTransition();

    // The end of the show: the list was passed without repeat.
    bool isAtEnd() const { return m_wrapped.load(); }

private:
    enum class Step
    {
        Advance,
        Next,
        Previous,
    };

    void run();
    void runFullScreen(TransitionEngine &engine, FrameBuffer &frame);
    void runPreview(TransitionEngine &engine, FrameBuffer &frame);
    void runWithoutPictures(TransitionEngine &engine);
    bool step(Step kind, const ShowSettings &settings);
    // Loads the picture prepared for the window and places it.
    bool load(const QString &path, const ShowSettings &settings);
    // Chooses and runs the transition of the prepared picture.
    bool transition(TransitionEngine &engine, FrameBuffer &frame, const ShowSettings &settings, int holdMs);
    void enable(ShowButton button, bool on);
    bool stopping() const { return m_state.stopRequest.load(); }

    const ShowMode m_mode;
    const PictureList m_pictures;
    SlideShowHost &m_host;
    ShowClock &m_clock;
    RandomSource m_random;
    ShowGeometry m_geometry;
    QString m_startPath;

    ShowState m_state;
    SharedSettings m_settings;
    std::atomic<bool> m_lastShown{false};
    std::atomic<bool> m_wrapped{false};
    std::atomic<bool> m_stepForward{true};
    std::atomic<bool> m_running{false};

    // The show thread's own: the picture on screen, its place in the list and the pictures.
    QString m_current;
    skinkit::PictureImage m_picture;
    Placement m_placement;
    skinkit::PictureImage m_previous;
    Placement m_previousPlacement;

    // The frame the effects draw into. It outlives the thread, so a window may still read the
    // last one presented after the thread has ended.
    std::unique_ptr<FrameBuffer> m_frame;

    std::thread m_thread;
};

} // namespace talvane::picreel
