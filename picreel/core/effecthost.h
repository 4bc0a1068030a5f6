#pragma once

namespace talvane::picreel {

class FrameBuffer;

// The window side of an effect: it takes each finished frame to the screen.
class EffectHost
{
public:
    virtual ~EffectHost() = default;
    // Called on the show thread with a finished frame; frame.changes() are the blocks drawn since
    // the last present (cleared when this returns). Some effects draw their next frame without
    // waiting for the shown flag, so an implementation takes what it needs (a copy of the changed
    // blocks) before returning; once the window has painted it, the view's frameShown flag is set.
    virtual void present(const FrameBuffer &frame) = 0;
};

} // namespace talvane::picreel
