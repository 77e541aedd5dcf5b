// The game clock: scaled and unscaled frame time, the physics step and the frame-rate target.
#pragma once

#include <cstdint>

namespace platform {

// Time is sampled once per frame (beginFrame) so every component and routine of a frame sees the
// same values. Scaled time stands still at time scale 0; unscaled time always runs.
class Clock {
public:
    static constexpr double kPhysicsStep = 0.02;        // seconds of scaled time per physics step
    static constexpr double kMaxFrameTime = 1.0 / 3.0;  // a stall never turns into a burst of steps

    // Starts a frame that lasted `unscaledSeconds`; returns how many physics steps it owes.
    int beginFrame(double unscaledSeconds);

    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale);  // [Limit: >= 0]; negative values clamp to 0

    double time() const { return time_; }                  // scaled seconds since start
    double deltaTime() const { return deltaTime_; }        // scaled seconds of this frame
    double unscaledTime() const { return unscaledTime_; }  // real seconds since start
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double physicsStep() const { return kPhysicsStep; }
    std::uint64_t frameCount() const { return frameCount_; }

    // Frames per second the loop aims for in a window; 0 or less means as fast as possible.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // The clock routines and delayed calls read; the engine sets its own, tests may set theirs.
    static Clock& current();
    static void setCurrent(Clock* clock);

private:
    double timeScale_ = 1.0;
    double time_ = 0.0;
    double deltaTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double physicsDebt_ = 0.0;
    std::uint64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
};

}  // namespace platform
