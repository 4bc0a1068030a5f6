#pragma once

#include "picreel/core/effecthost.h"
#include "picreel/core/transitionengine.h"

#include <QString>

namespace talvane::picreel {

// The control bar buttons the show thread enables and disables.
enum class ShowButton
{
    Play,
    Pause,
    Previous,
    Next,
};

// The window side of a show. Every call comes on the show thread; an implementation carries it
// to the UI thread without waiting for it (the UI thread may itself be waiting for the show to
// stop).
class SlideShowHost : public EffectHost
{
public:
    virtual void setButtonEnabled(ShowButton button, bool enabled) = 0;
    // The picture about to enter the window.
    virtual void showingPicture(const QString &path) = 0;
    // A picture of the list could not be read; the show thread has ended.
    virtual void pictureUnreadable(const QString &path) = 0;
    // Paint the whole window again (the no-pictures screen).
    virtual void repaintWindow() = 0;
    // A transition has ended (after its hold, or abandoned): what it drew and how fast.
    virtual void transitionDrawn(const TransitionRecord &) {}
};

} // namespace talvane::picreel
