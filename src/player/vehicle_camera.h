// The vehicle follow cameras: behind the vehicle at a wall-aware distance, or at one of the fixed
// views mounted on it (key C, or the switch operations a scene button may call).
//
// VehicleCamera follows the vehicle's yaw with damping and looks down at a fixed pitch;
// VehicleCameraExcludePR keeps whatever rotation it has and only places itself behind the vehicle.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/layers.h"
#include "platform/scene/scene.h"

class VehicleCameraBase : public platform::Component {
public:
    static constexpr float kViewApproachSpeed = 5.2f;  // units per second towards a fixed view

    platform::Ref<platform::SceneObject> target;  // the followed vehicle
    float rotationSmooth = 1.4f;                  // rate of the turn towards a fixed view, per second
    float distance = 5.0f;                        // greatest distance of the camera from its pivot
    // The fixed views, refilled on the first frame from the children of the target's second child.
    std::vector<platform::Ref<platform::SceneObject>> cameraSwitchView;
    platform::LayerMask lineOfSightMask = platform::kNoLayers;  // layers that block the view
    int Switch = 0;                                             // 0: follow; k >= 1: fixed view k - 1
    int vehicleNo = 0;

    // Next view (wrapping to follow), and the turn rate that suits it.
    void CameraSwitch();
    // View `swi` directly; the caller keeps it within 0..number of views.
    void CameraSwitch(int swi);
    float AdjustLineOfSight(glm::vec3 pivot, glm::vec3 direction) const;

    void onFirstFrame() override;
    void onAfterFrame() override;

protected:
    // A view of the camera's own for C when the vehicle carries no fixed views; false: none.
    virtual bool nextFollowView() { return false; }
    void describeShared(platform::Describer& d);
    // Places the camera behind the target in follow mode.
    virtual void follow(float deltaTime) = 0;
    void fillViews();
    // Whether a camera on the object or under it is drawing (true when it has none).
    bool drawing() const;

private:
    float rotationSmoothFor(int view) const { return vehicleNo == 0 && view == 2 ? 3.0f : 1.4f; }

    // At a fixed view the camera rides in the vehicle's frame: its pose there, eased to the view's.
    bool riding_ = false;
    glm::vec3 rideOffset_{0.0f};
    glm::quat rideTurn_{1.0f, 0.0f, 0.0f, 0.0f};
};

class VehicleCamera final : public VehicleCameraBase {
    MALLDAY_COMPONENT(VehicleCamera)
public:
    float smooth = 0.3f;     // smoothing time of the yaw, seconds
    float height = 1.0f;     // pivot above the target's origin
    float Angle = 20.0f;     // fixed pitch, degrees
    float yRotation = 0.0f;  // yaw offset added to the target's yaw, degrees
    float yVelocity = 0.0f;  // state of the yaw damping
    int lvlNo = 0;
    // Following views C cycles through when the vehicle carries no fixed views: each is a
    // distance, a height and a pitch (degrees). The first is taken on the first frame.
    std::vector<glm::vec3> followViews;
    int followView = 0;

    // Follows `vehicle` from now on: "VehicleNo" read again, the views refilled from the new
    // vehicle, and the camera turned straight behind it.
    void SetTarget(platform::SceneObject* vehicle);

    void onWake() override;
    void onFirstFrame() override;
    void describe(platform::Describer& d) override;

protected:
    void follow(float deltaTime) override;
    bool nextFollowView() override;

private:
    void takeFollowView(int index);
};

class VehicleCameraExcludePR final : public VehicleCameraBase {
    MALLDAY_COMPONENT(VehicleCameraExcludePR)
public:
    float heightX = 0.0f;  // pivot above the target's origin

    void describe(platform::Describer& d) override;

protected:
    void follow(float deltaTime) override;
};
