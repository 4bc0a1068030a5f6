#pragma once

namespace talvane::picreel {

// Which engine runs the effects: the full-screen player or the settings dialog's preview.
enum class EngineKind
{
    FullScreen,
    Preview,
};

// Step sizes and pauses (milliseconds) of each effect family for one engine.
struct StepConstants
{
    int linePasses, linePause;     // VLine, HLine: interleaved passes
    int slideStrip, slidePause;    // Slide: strip width
    int dropWidth, dropPause;      // Drop: column or band width
    int randomCell, randomPause;   // Random: cell size; pause every 10 cells
    int cycleBlock, cyclePause;    // Cycle: block size
    int wipeGrowth, wipePause;     // Wipe: growth per step
    int moveStep, movePause;       // MoveIn: pixels per step
    int stepCount, stepPause;      // BWipe, Cross, Matte: number of steps
    int motionPause;               // Motion: pause after each frame

    static StepConstants forKind(EngineKind kind);
};

} // namespace talvane::picreel
