// Finding the way: a glowing beacon over the current target, and the arrow by the character's
// feet that points at it. Level code shows the way with WayBeacon::show(target) and hides it
// with WayBeacon::clear(); WayArrow::follow(character) says whose feet the arrow lies at.
#pragma once

#include <limits>
#include <optional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

// The beacon: a column of light from the target's ground up to a spinning chevron. It stands over
// the target wherever the target moves, and hides itself while there is no target or the target
// is not active in the scene (a marker of another level, a shop stop already taken).
class WayBeacon : public platform::Component {
    MALLDAY_COMPONENT(WayBeacon)
public:
    static inline platform::Ref<WayBeacon> instance;  // the scene's beacon; empty without one

    platform::Ref<platform::SceneObject> target;  // "target": what the player is to reach
    float height = 4.0f;                          // of the chevron above the target's origin
    float nearHeight = 2.2f;                      // the same with the camera within `nearFrom`
    float nearFrom = 5.0f, farFrom = 14.0f;       // metres on the ground from the camera: lowest, full height
    float lowestHeight = 1.0f;                    // the chevron kept clear of the HUD stands no lower
    float highestHeight = 7.0f;                   // the chevron lifted clear of the HUD stands no higher
    float spinSpeed = 120.0f;                     // degrees per second
    // With the colour-vision palette off: a dark plum, which stands out by its lightness as well as
    // its hue against the pale sky, the grass and the mall's light ceiling (a yellow did not).
    glm::vec4 color{0.42f, 0.0f, 0.38f, 1.0f};

    void SetTarget(platform::SceneObject* newTarget) { target = newTarget; }
    void ClearTarget() { target = nullptr; }
    // Whether the beacon is shown this frame.
    bool showing() const { return showing_; }
    // The chevron's height above the target this frame (lower when the camera is near, or kept
    // under the HUD's widgets).
    float shownHeight() const { return shownHeight_; }
    // The height the beacon takes by the camera's distance alone, before any cap.
    float heightByDistance() const { return heightByDistance_; }
    // From the next frame on, the chevron stands no higher than `metres` (never below
    // `lowestHeight`): the HUD keeps a far beacon from rising in under its top strip.
    // Infinity lifts the cap.
    void capHeight(float metres) { heightCap_ = metres; }
    // From the next frame on, the chevron stands no lower than `metres` (never above
    // `highestHeight`): the HUD lifts a near beacon out from under a bottom widget (the walk
    // stick, the run button). Zero lifts nothing.
    void raiseHeight(float metres) { heightFloor_ = metres; }

    // The same through the scene's beacon, a no-op when there is none.
    static void show(platform::SceneObject* newTarget);
    static void clear();

    void onWake() override;
    void onAfterFrame() override;
    void onDisable() override;
    void describe(platform::Describer& d) override;

private:
    void setShown(bool shown);
    void paint();  // the chevron and the column in the way's colour for the palette in force

    platform::Ref<platform::MeshRenderer> chevron_, column_;
    float spin_ = 0.0f;
    float shownHeight_ = 4.0f;
    float heightByDistance_ = 4.0f;
    float heightCap_ = std::numeric_limits<float>::infinity();
    float heightFloor_ = 0.0f;
    bool showing_ = false;
};

// The arrow: lies on the ground a little way out from the character (ahead of a vehicle), pointing
// at the beacon's target, or at the next turn of the way there when the level code gives one, and hides when there is nothing to point at or the target is near enough
// to see. It pulses, so it reads as the way by its shape and motion as well as its colour.
class WayArrow : public platform::Component {
    MALLDAY_COMPONENT(WayArrow)
public:
    static inline platform::Ref<WayArrow> instance;

    platform::Ref<WayBeacon> beacon;                 // "beacon": empty uses WayBeacon::instance
    platform::Ref<platform::SceneObject> character;  // "character": whose feet it lies at
    float radius = 1.6f;                             // from the character's centre
    float ridingRadius = 14.0f;                      // ahead of a vehicle's centre: seen over its roof
    float ridingScale = 2.6f;                        // larger at the wheel, seen from the driving camera
    float lift = 0.12f;                              // above the ground under it (the feet without ground)
    float hideDistance = 5.0f;                       // nearer than this (on the ground) the arrow is not needed
    float bodyHeight = 1.9f, bodyRadius = 0.35f;     // the walker's figure the arrow lies clear of, without a capsule
    glm::vec4 color{1.0f, 0.85f, 0.1f, 1.0f};        // with the colour-vision palette off

    void SetCharacter(platform::SceneObject* newCharacter, bool onVehicle = false) {
        character = newCharacter;
        riding_ = onVehicle;
    }
    bool showing() const { return showing_; }
    bool riding() const { return riding_; }

    // `onVehicle`: the followed object is a car or a motorbike, whose body would hide an arrow laid
    // as close as a walker's feet.
    static void follow(platform::SceneObject* newCharacter, bool onVehicle = false);
    // Where the way to the target turns next (a corner round a wall), which the arrow points at
    // instead of the target; nullptr points straight at the target.
    static void turnTowards(const glm::vec3* corner);
    void SetCorner(std::optional<glm::vec3> corner) { corner_ = corner; }

    void onWake() override;
    void onAfterFrame() override;
    void onDisable() override;
    void describe(platform::Describer& d) override;

private:
    // The height of the ground under `spot`, or `fallback` where nothing static lies below it.
    static float groundHeight(glm::vec3 spot, float fallback);
    // Where a walker's arrow lies so that the camera sees it past the walker's own figure: a way
    // straight on from the camera puts the arrow right behind the body, so it moves out to the
    // side the line of sight already passes on, as far as the arrow's half width needs.
    glm::vec3 clearOfBody(glm::vec3 spot, glm::vec3 dir, float scale) const;

    platform::Ref<platform::MeshRenderer> shape_;
    std::optional<glm::vec3> corner_;
    bool showing_ = false;
    bool riding_ = false;
};
