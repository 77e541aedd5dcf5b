// What a player has to go on, and nothing more: the screen as `seen` reports it, the HUD's
// texts, and the feel of their own character or vehicle. The by-sight pilot decides from this
// alone; building it is the only place that touches the scene for that pilot.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/engine.h"

namespace autopilot {

// Something in sight, where the player sees it. Bearings are degrees right of the view's middle,
// as a point on the screen turns into a way over the ground.
struct InSight {
    glm::vec2 pixel{0.0f};  // the middle of what shows of it, window pixels
    glm::vec2 foot{0.0f};   // the bottom middle of its outline (a column's foot), window pixels
    float bearing = 0.0f;
    float height = 0.0f;    // of its outline on screen, pixels
    float distance = 0.0f;  // metres, as its size on screen tells
};

struct PlayerView {
    bool playing = false;  // the in-play HUD is up (no cut-scene, no dialog)
    bool onFoot = true;    // the HUD shows the walking stick rather than the driving buttons
    std::string objective, countdown;
    std::optional<float> distanceShown;  // metres, when the HUD prints a distance
    bool shoppingTip = false;            // the HUD's shopping tip is up: an item is in reach to tap
    bool parkingSign = false;            // the HUD's parking sign is up

    std::optional<InSight> self;        // one's own character or vehicle, where some of it shows
    std::optional<InSight> beacon;      // the beacon, where some of it shows
    std::optional<float> arrowBearing;  // the ground arrow as drawn on screen, degrees right of the view
    // The way the painted lines of the level's parking bay run, from its open mouth to its back,
    // degrees right of the view, while the bay is in sight.
    std::optional<float> bayBearing;
    std::vector<InSight> people;        // walkers ahead within 30 m, where some of them shows

    // The feel of one's own body or vehicle.
    float speed = 0.0f;           // m/s along its heading (vehicles), or over the ground (walking)
    float headingBearing = 0.0f;  // which way it faces, degrees right of the view
    // Which way the view faces over the ground, as its landmarks tell a player (degrees; only
    // differences between two looks mean anything to the pilot).
    float viewYaw = 0.0f;
};

// Looks at the screen after a frame.
class PlayerEyes {
public:
    explicit PlayerEyes(platform::Engine& engine) : engine_(engine) {}
    PlayerView look();

private:
    platform::Engine& engine_;
    glm::vec2 lastAt_{1e9f};
    double lastAtTime_ = -1.0;
    float walkingSpeed_ = 0.0f;
};

}  // namespace autopilot
