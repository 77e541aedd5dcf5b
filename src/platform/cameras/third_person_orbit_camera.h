// A third-person camera orbiting a target: look axes turn it, a pivot and a camera offset place it,
// walls pull it in, and it eases back to where it was asked to be.
//
// Each frame, after every frame update (so the target has moved): the horizontal angle turns by the
// look axes (degrees per second at full deflection) and, in a window, by the mouse while
// `mouseLookKey` is held; the vertical angle is kept within minVerticalAngle..the wanted maximum.
// The pivot (target position + yaw × pivot offset) and the camera offset ease towards their
// wanted values at `smooth` per second; a wall between the pivot and the camera brings the camera
// in front of it at once, and it goes back out smoothly once the way is clear. The field of view
// eases towards the wanted one the same way.
//
//   cam->setTargetFieldOfView(100);                        // sprinting
//   cam->setTargetOffsets({0.5f, 1.2f, 0}, {0, 0.4f, -0.7f});  // over the shoulder
//   cam->resetTargetOffsets();  cam->resetFieldOfView();
//
// Look axes are read through a source the game provides (its on-screen sticks); without one they
// read the input system's named axes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/physics/layers.h"
#include "platform/scene/scene.h"

namespace platform {

class ThirdPersonOrbitCamera : public Component {
    MALLDAY_COMPONENT(ThirdPersonOrbitCamera)
public:
    Ref<SceneObject> player;                   // "player": the object orbited
    glm::vec3 pivotOffset{0.0f, 1.7f, 0.0f};   // "pivotOffset": from the target, turned with the yaw
    glm::vec3 camOffset{0.0f, 0.0f, -3.0f};    // "camOffset": from the pivot, turned with yaw and pitch
    float smooth = 10.0f;                      // "smooth": easing rate per second of offsets and lens
    float horizontalAimingSpeed = 240.0f;      // "horizontalAimingSpeed": degrees per second at full axis
    float verticalAimingSpeed = 160.0f;        // "verticalAimingSpeed"
    float maxVerticalAngle = 30.0f;            // "maxVerticalAngle": degrees looking down from above
    float minVerticalAngle = -60.0f;           // "minVerticalAngle": degrees looking up from below
    std::string lookXAxis = "Analog X";        // "lookXAxis"
    std::string lookYAxis = "Analog Y";        // "lookYAxis"
    std::string mouseLookKey = "mouse right";  // "mouseLookKey": held, the mouse turns the camera
    float mouseDegreesPerPixel = 0.25f;        // "mouseDegreesPerPixel"
    LayerMask wallMask = kDefaultCastLayers;   // "wallMask": what the camera keeps in front of
    float wallMargin = 0.3f;                   // "wallMargin": gap kept from a wall, metres
    float startAngle = 0.0f;                   // "startAngle": yaw in degrees when it wakes (0 = the target's)

    using AxisSource = std::function<float(std::string_view)>;
    static void setLookAxisSource(AxisSource source);

    // --- What the character rig asks of it ---
    void setTargetFieldOfView(float degrees);
    void resetFieldOfView();
    void setTargetOffsets(glm::vec3 pivot, glm::vec3 camera);
    void resetTargetOffsets();
    void setMaxVerticalAngle(float degrees);
    void resetMaxVerticalAngle();
    float horizontalAngle() const { return angleH_; }
    float verticalAngle() const { return angleV_; }
    // How far the eased pivot offset is from `pivot` (the aim view has settled when small).
    float currentPivotDistance(glm::vec3 pivot) const;
    glm::vec3 currentPivotOffset() const { return smoothPivotOffset_; }
    glm::vec3 currentCamOffset() const { return smoothCamOffset_; }
    float targetFieldOfView() const { return targetFov_; }
    float defaultFieldOfView() const { return defaultFov_; }
    float targetMaxVerticalAngle() const { return targetMaxVerticalAngle_; }
    bool wallInTheWay() const { return blocked_; }

    void onWake() override;
    void onAfterFrame() override;
    void describe(Describer& d) override;

    // Places the camera at once from the current angles and offsets (a cut).
    void snap();

private:
    float readAxis(const std::string& name) const;
    void place(float dt);
    // Distance along `direction` from `from` before a wall, or `length` when clear.
    float clearDistance(glm::vec3 from, glm::vec3 direction, float length) const;

    float angleH_ = 0.0f, angleV_ = 0.0f;
    glm::vec3 smoothPivotOffset_{0.0f}, smoothCamOffset_{0.0f};
    glm::vec3 targetPivotOffset_{0.0f}, targetCamOffset_{0.0f};
    float defaultFov_ = 60.0f, targetFov_ = 60.0f;
    float targetMaxVerticalAngle_ = 30.0f;
    float shownDistance_ = 0.0f;  // how far out the camera sits now along its offset
    bool blocked_ = false;
};

}  // namespace platform
