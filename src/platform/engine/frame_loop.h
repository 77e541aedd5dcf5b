// The real-time frame loop: who calls the frames when a person plays, the desktop or the page.
#pragma once

#include <functional>
#include <optional>

namespace platform {

struct FrameLoopOptions {
    // Real seconds to run for; unset: until a frame says stop. A browser page ignores it (a page
    // plays until its tab closes).
    std::optional<double> seconds;
    // The frames per second to hold, asked before each frame (the clock's target may change);
    // 0 or less, or unset: 120, as a desktop window never needs more than its display. A page
    // always runs at the display's pace.
    std::function<int()> targetFrameRate;
};

// Calls `frame(elapsed)` with the real seconds since the previous call until it returns false or
// the seconds have passed.
//
// On the desktop it loops on the caller's thread and sleeps to hold the target. In a browser
// page the page calls it once for each picture it shows, never sleeping; a long gap (a hidden
// tab gets no frames) counts at most 0.25 s, one ordinary frame rather than a leap in time. There
// the call never returns: the caller's stack stays as it is and the runtime lives on, so nothing
// after it runs; a frame returning false stops the calls, tells the running engine's components
// the application quits, holds the game (the application's pause: no sound) and tells the page
// the session "ended", so it shows its closing screen instead of a frozen last picture.
void runFrameLoop(std::function<bool(double elapsed)> frame, const FrameLoopOptions& options = {});

}  // namespace platform
