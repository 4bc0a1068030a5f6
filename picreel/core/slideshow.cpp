#include "picreel/core/slideshow.h"

#include "picreel/core/effectchoice.h"
#include "picreel/core/framebuffer.h"
#include "picreel/core/picturepreparation.h"
#include "picreel/core/showpicture.h"
#include "picreel/core/slideshowhost.h"
#include "picreel/core/transitionengine.h"

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace talvane::picreel {

namespace {

constexpr int kMotionFrames = 30;
// The hold of a picture while the show is paused.
constexpr int kPausedHoldMs = 1;

} // namespace

SlideShow::SlideShow(ShowMode mode, PictureList pictures, SlideShowHost &host, ShowClock &clock,
                     std::optional<std::uint32_t> seed)
    : m_mode(mode), m_pictures(std::move(pictures)), m_host(host), m_clock(clock),
      m_random(seed ? RandomSource(*seed) : RandomSource()), m_frame(std::make_unique<FrameBuffer>())
{
}

SlideShow::~SlideShow()
{
    stop();
}

void SlideShow::start(const ShowGeometry &geometry, const QString &startPath)
{
    if (m_thread.joinable())
        return;
    m_geometry = geometry;
    m_startPath = startPath;
    m_running.store(true);
    m_thread = std::thread([this] { run(); });
}

void SlideShow::requestStop()
{
    if (m_thread.joinable())
        m_state.stopRequest.store(true);
}

void SlideShow::waitStopped()
{
    if (m_thread.joinable())
        m_thread.join();
}

void SlideShow::play()
{
    m_lastShown.store(false);
    m_wrapped.store(false);
    m_state.stepRequested.store(false);
    m_state.playing.store(true);
}

void SlideShow::pause()
{
    m_state.playing.store(false);
}

void SlideShow::requestStep(bool forward)
{
    m_stepForward.store(forward);
    m_state.playing.store(false);
    m_state.stepRequested.store(true);
}

void SlideShow::requestNextTransition()
{
    m_state.stepRequested.store(true);
}

void SlideShow::enable(ShowButton button, bool on)
{
    m_host.setButtonEnabled(button, on);
}

void SlideShow::run()
{
#ifdef __linux__
    // The waits poll with 1 ms sleeps and the effects' timings are part of their look: the
    // thread's sleeps end on time instead of up to the system's default slack later.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    const EngineKind kind = m_mode == ShowMode::FullScreen ? EngineKind::FullScreen : EngineKind::Preview;
    TransitionEngine engine(kind, m_state, m_host, m_random, m_clock);
    FrameBuffer &frame = *m_frame;
    m_state.paintingEnabled.store(true);
    if (m_pictures.isEmpty())
        runWithoutPictures(engine);
    else if (m_mode == ShowMode::FullScreen)
        runFullScreen(engine, frame);
    else
        runPreview(engine, frame);
    // The pictures go with the thread; the window keeps only its copy of the last frame.
    m_picture.clear();
    m_previous.clear();
    m_state.stopRequest.store(false);
    m_running.store(false);
}

void SlideShow::runWithoutPictures(TransitionEngine &engine)
{
    while (!stopping()) {
        m_host.repaintWindow();
        engine.pause(m_settings.load().holdTime * 1000);
    }
}

bool SlideShow::load(const QString &path, const ShowSettings &settings)
{
    m_host.showingPicture(path);
    const ShowGeometry &g = m_geometry;
    if (!loadShowPicture(m_picture, path, g.width, g.height, g.screenWidth, g.screenHeight, settings))
        return false;
    m_placement = placePicture(m_picture.width(), m_picture.height(), g.width, g.height,
                               settings.randomPlacement, m_random);
    return true;
}

bool SlideShow::step(Step kind, const ShowSettings &settings)
{
    // The picture on screen becomes the one a cross-fade starts from.
    m_previous = std::move(m_picture);
    m_picture.clear();
    PictureList::Position position;
    if (kind == Step::Previous) {
        position = m_pictures.before(m_pictures.find(m_current));
        if (!position)
            position = m_pictures.tail();
    } else {
        if (m_current.isEmpty()) {
            position = m_pictures.head();
        } else {
            const PictureList::Position at = m_pictures.find(m_current);
            if (!at)
                return false;
            position = m_pictures.after(at);
        }
        if (kind == Step::Advance && m_lastShown.load())
            m_wrapped.store(true);
        if (position && position == m_pictures.tail())
            m_lastShown.store(true);
        if (!position)
            position = m_pictures.head();
    }
    m_current = m_pictures.at(position);
    if (!load(m_current, settings))
        return false;
    if (kind == Step::Next && m_wrapped.load()) {
        m_lastShown.store(false);
        m_wrapped.store(false);
    }
    return true;
}

bool SlideShow::transition(TransitionEngine &engine, FrameBuffer &frame, const ShowSettings &settings,
                           int holdMs)
{
    const TransitionEffect effect =
        chooseEffect(settings.effectStyle, settings.direction, settings.randomPlacement, m_random);
    const ShowGeometry &g = m_geometry;
    if (effect == TransitionEffect::Motion && !m_previous.isNull())
        m_previousPlacement =
            centredPlacement(m_previous.width(), m_previous.height(), g.width, g.height, m_previousPlacement);

    TransitionJob job;
    job.picture = viewOf(m_picture);
    job.px = m_placement.x;
    job.py = m_placement.y;
    if (!m_previous.isNull()) {
        job.previous = viewOf(m_previous);
        job.qx = m_previousPlacement.x;
        job.qy = m_previousPlacement.y;
    }
    job.frameWidth = g.width;
    job.frameHeight = g.height;
    job.holdMs = holdMs;
    job.motionFrames = kMotionFrames;
    const bool ended = engine.run(effect, job, frame);
    m_host.transitionDrawn(engine.lastRecord());
    m_previousPlacement = m_placement;
    return ended;
}

void SlideShow::runFullScreen(TransitionEngine &engine, FrameBuffer &frame)
{
    while (!stopping()) {
        enable(ShowButton::Next, false);
        enable(ShowButton::Previous, false);

        const Step kind = !m_state.stepRequested.load() ? Step::Advance
                          : m_stepForward.load()        ? Step::Next
                                                        : Step::Previous;
        const ShowSettings settings = m_settings.load();
        if (!step(kind, settings)) {
            // A picture that cannot be read ends the show.
            if (!stopping())
                m_host.pictureUnreadable(m_current);
            return;
        }
        m_state.stepRequested.store(false);

        const int holdMs = m_state.playing.load() ? settings.holdTime * 1000 : kPausedHoldMs;
        if (!transition(engine, frame, settings, holdMs) && stopping())
            return;

        enable(ShowButton::Next, true);
        enable(ShowButton::Previous, true);

        // The end of the show: passed the last picture without repeat.
        if (!m_settings.load().repeat && m_wrapped.load()) {
            m_state.playing.store(false);
            enable(ShowButton::Play, true);
            enable(ShowButton::Next, true);
            enable(ShowButton::Previous, false);
            enable(ShowButton::Pause, false);
            while (!stopping() && m_wrapped.load() && !m_settings.load().repeat &&
                   !m_state.stepRequested.load())
                m_clock.sleepMs(1);
        }

        if (!m_state.playing.load() && !m_state.stepRequested.load()) {
            if (m_current == m_pictures.at(m_pictures.head()))
                enable(ShowButton::Previous, false);
            if (m_current == m_pictures.at(m_pictures.tail()))
                enable(ShowButton::Next, false);
            while (!stopping() && !m_state.playing.load() && !m_state.stepRequested.load())
                m_clock.sleepMs(1);
        }

        while (!stopping() && m_state.playing.load() && m_state.dialogHolding())
            m_clock.sleepMs(1);
    }
}

void SlideShow::runPreview(TransitionEngine &engine, FrameBuffer &frame)
{
    PictureList::Position position = m_pictures.find(m_startPath);
    if (!position)
        position = m_pictures.head();
    while (!stopping()) {
        m_previous = std::move(m_picture);
        m_picture.clear();
        m_current = m_pictures.at(position);
        position = m_pictures.after(position);
        if (!position)
            position = m_pictures.head();
        // A picture the preview cannot read ends its pictures; the dialog goes on.
        const ShowSettings settings = m_settings.load();
        if (!load(m_current, settings))
            return;
        if (!transition(engine, frame, settings, 0) && stopping())
            return;
        while (!stopping() && !m_state.stepRequested.load())
            m_clock.sleepMs(1);
        m_state.stepRequested.store(false);
    }
}

} // namespace talvane::picreel
