#pragma once

namespace talvane::picreel {

class FrameBuffer;

// The window side of an effect: it takes each finished frame to the screen.
class EffectHost
{
public:
    virtual ~EffectHost() = default;
    // Called on the show thread with a finished frame; frame.changes() are the blocks drawn since
    // the last present (cleared when this returns). Once the window has painted the frame, the
    // view's frameShown flag is set. Some effects draw their next frame without waiting for that
    // flag, so an implementation either takes what it needs (a copy of the changed blocks) before
    // returning, or, when holdsFrames(), reads the frame later on its own thread and sets the
    // view's frameTaken flag when done; the engine writes into the frame only after that.
    virtual void present(const FrameBuffer &frame) = 0;
    virtual bool holdsFrames() const { return false; }
};

} // namespace talvane::picreel
