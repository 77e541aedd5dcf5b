// The way's mark kept in sight: when the next target's mark on the ground is off screen, behind the
// camera or under a HUD widget (a button, the ad banner, the map), a pointer shows over the 3D view
// at the nearest clear spot towards it, turned to point at it, never over the beacon's column; a
// mark behind a building gets the pointer above its beacon, pointing down. When the mark is in
// plain sight the pointer hides and the mark itself shows the way.
// A far beacon seen from the walking camera rises in under the HUD's top strip (the map, the
// countdown, the buttons): the pointer caps the beacon's height at the highest at which its
// chevron stands clear of every widget and still in view over the walls, so the mark itself shows.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/scene.h"
#include "platform/ui/geometry.h"

namespace platform {
class Camera;
}

class WayMarkPointer : public platform::Component {
    MALLDAY_COMPONENT(WayMarkPointer)
public:
    float markRadius = 28.0f;  // window pixels around the mark's spot that must be clear to count as seen
    float edgeMargin = 16.0f;  // window pixels between the pointer and the screen's edge
    float pulseSpeed = 6.0f;   // radians per second of the pointer's pulse

    // Where the pointer points, in window pixels (top-left origin); meaningful while showing.
    glm::vec2 pointsAt() const { return aim_; }
    bool showing() const { return showing_; }

    // The clear spot for a pointer of `size` pixels on a `screen` nearest `aim` (an aim off screen
    // is first brought to the edge towards it): inside the edge margin and overlapping none of
    // `covers`. Pure, so it is tested on its own. Falls back to the screen's centre when the HUD
    // leaves no room anywhere.
    static glm::vec2 clearSpot(glm::vec2 aim, glm::vec2 screen, glm::vec2 size, float margin,
                               const std::vector<platform::PixelRect>& covers);

    void onAfterFrame() override;
    void onDisable() override;
    void describe(platform::Describer& d) override;

private:
    // Window-pixel rectangles of every shown widget but this pointer and whole-screen shades.
    std::vector<platform::PixelRect> coveringWidgets() const;
    // Whether standing scenery (a wall, a shop) lies between the eye and the target's mark.
    // The window rectangle of the beacon over `target`, from its foot to its chevron.
    static platform::PixelRect beaconOnScreen(const platform::Camera& eye, const platform::SceneObject& target);
    // The window rectangle of the beacon's chevron standing `height` metres over `target`, bob
    // included; empty when it lies behind the camera.
    static platform::PixelRect chevronOnScreen(const platform::Camera& eye, const platform::SceneObject& target,
                                               float height);
    // Caps the beacon's height for the next frame (see above); no cap where it stands clear at
    // its height by distance, or where no height both clears the widgets and stays in view.
    static void keepBeaconClear(const platform::Camera& eye, const platform::SceneObject& target,
                                const std::vector<platform::PixelRect>& covers);
    static bool behindScenery(glm::vec3 eye, const platform::SceneObject& target);
    // The same for a spot of the target's mark (its chevron at some height).
    static bool behindScenery(glm::vec3 eye, glm::vec3 mark, const platform::SceneObject& target);
    void hide();

    glm::vec2 aim_{0.0f};
    bool showing_ = false;
};
