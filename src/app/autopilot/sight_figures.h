// How well a level lets the player see: counted over the frames of play (the in-play HUD up, no
// dialog, no pause), whatever pilot plays it. It looks at the level as the referee does, knowing
// where the target is; it never tells the pilot anything.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace autopilot {

struct SightFigures {
    long long playFrames = 0;
    long long moverInSight = 0;     // the character (or the vehicle it drives) on screen and at least half unhidden
    long long targetFrames = 0;     // play frames with a next target
    long long targetShown = 0;      // ... in which it is on screen and unhidden, or the arrow points at it within 20°
    long long markUnderWidget = 0;  // frames in which the beacon's middle lies under a drawn widget

    double moverShare() const { return playFrames ? double(moverInSight) / double(playFrames) : 1.0; }
    double targetShare() const { return targetFrames ? double(targetShown) / double(targetFrames) : 1.0; }
    void add(const SightFigures& other);
    // "in sight 99.8%, target shown 97.1%, 0 frames of a mark under a widget"
    std::string text() const;
};

class SightMeter {
public:
    // [Limit: the arrow points at the target when within 20° of the bearing to it]
    static constexpr float kArrowTolerance = 20.0f;

    explicit SightMeter(platform::Engine& engine) : engine_(engine) {}

    // After each frame of the level.
    void afterFrame();
    const SightFigures& figures() const { return figures_; }

private:
    platform::Engine& engine_;
    SightFigures figures_;
};

}  // namespace autopilot
