// Fixed views, the R and C keys, and the two ways of following a vehicle.
#include "player/vehicle_camera.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/store/store.h"
#include "player/line_of_sight.h"

namespace {
const char* const kVehicleNoKey = "VehicleNo";

glm::vec3 moveTowards(glm::vec3 from, glm::vec3 to, float most) {
    glm::vec3 gap = to - from;
    float length = glm::length(gap);
    return length <= most || length == 0.0f ? to : from + gap / length * most;
}
}  // namespace

void VehicleCameraBase::CameraSwitch() {
    Switch += 1;
    if (Switch > int(cameraSwitchView.size())) Switch = 0;
    rotationSmooth = rotationSmoothFor(Switch);
}

void VehicleCameraBase::CameraSwitch(int swi) {
    Switch = swi;
    rotationSmooth = rotationSmoothFor(swi);
}

float VehicleCameraBase::AdjustLineOfSight(glm::vec3 pivot, glm::vec3 direction) const {
    return lineOfSightDistance(pivot, direction, distance, lineOfSightMask);
}

void VehicleCameraBase::fillViews() {
    platform::SceneObject* mounts = target ? target->child(1) : nullptr;
    for (std::size_t i = 0; i < cameraSwitchView.size(); ++i)
        cameraSwitchView[i] = mounts ? mounts->child(int(i)) : nullptr;
}

void VehicleCameraBase::onFirstFrame() { fillViews(); }

bool VehicleCameraBase::drawing() const {
    const auto cameras = object().getComponentsInChildren<platform::Camera>();
    if (cameras.empty()) return true;  // a bare rig: nothing tells it is off
    return std::any_of(cameras.begin(), cameras.end(), [](const platform::Camera* c) { return c->isActiveAndEnabled(); });
}

void VehicleCameraBase::onAfterFrame() {
    // The keys are the driver's: they count only while this camera is the one drawing and the game
    // runs, so R in a dialog (where it rates the game) or C on foot changes nothing here.
    platform::InputSystem& in = platform::input();
    const bool pressedR = in.keyPressed(platform::Key::R), pressedC = in.keyPressed(platform::Key::C);
    const bool driving = (pressedR || pressedC) && drawing() && platform::clock().timeScale() > 0.0;
    if (driving && pressedR) platform::scenes().reload();
    if (driving && pressedC && !(cameraSwitchView.empty() && nextFollowView())) {
        // Unlike CameraSwitch(), the key leaves the turn rate as it is.
        Switch += 1;
        if (Switch > int(cameraSwitchView.size())) Switch = 0;
    }
    const float dt = float(platform::clock().deltaTime());
    if (Switch != 0) {
        int view = std::min(Switch, int(cameraSwitchView.size())) - 1;
        platform::SceneObject* mount = view >= 0 ? cameraSwitchView[std::size_t(view)].get() : nullptr;
        if (!mount) {
            riding_ = false;
            return;
        }
        // The approach is measured in the vehicle's own frame, so the camera rides along with it and
        // only the gap to the view closes at that pace: in world terms a car faster than 5.2 m/s
        // would leave the camera behind, and a turning one would drag the view round late.
        const glm::vec3 origin = target ? target->transform().position() : glm::vec3(0.0f);
        const glm::quat frame = target ? target->transform().rotation() : glm::quat(1, 0, 0, 0);
        const glm::quat unframe = glm::inverse(frame);
        if (!riding_) {
            rideOffset_ = unframe * (transform().position() - origin);
            rideTurn_ = unframe * transform().rotation();
            riding_ = true;
        }
        rideOffset_ = moveTowards(rideOffset_, unframe * (mount->transform().position() - origin), kViewApproachSpeed * dt);
        float t = std::clamp(dt * rotationSmooth, 0.0f, 1.0f);
        glm::quat to = unframe * mount->transform().rotation();
        if (glm::dot(rideTurn_, to) < 0.0f) to = -to;  // the short way round
        rideTurn_ = glm::normalize(rideTurn_ * (1.0f - t) + to * t);
        transform().setPosition(origin + frame * rideOffset_);
        transform().setRotation(frame * rideTurn_);
        return;
    }
    riding_ = false;
    // Unseen (on foot, with the vehicle waiting) it need not follow: it takes its place again in
    // the frame its camera comes on.
    if (target && drawing()) follow(dt);
}

void VehicleCameraBase::describeShared(platform::Describer& d) {
    MALLDAY_FIELDS(d, target, rotationSmooth, distance, cameraSwitchView, lineOfSightMask, Switch, vehicleNo);
    d.operation("CameraSwitch", [this] { CameraSwitch(); });
    d.operation("CameraSwitchTo", [this](int swi) { CameraSwitch(swi); });
}

// --- VehicleCamera ---

void VehicleCamera::onWake() { vehicleNo = platform::settings().getInt(kVehicleNoKey, 0); }

void VehicleCamera::onFirstFrame() {
    vehicleNo = platform::settings().getInt(kVehicleNoKey, 0);
    VehicleCameraBase::onFirstFrame();
    if (!followViews.empty()) takeFollowView(0);
}

bool VehicleCamera::nextFollowView() {
    if (followViews.size() < 2) return false;
    takeFollowView((followView + 1) % int(followViews.size()));
    return true;
}

void VehicleCamera::takeFollowView(int index) {
    followView = index;
    const glm::vec3 view = followViews[std::size_t(index)];
    distance = view.x;
    height = view.y;
    Angle = view.z;
}

void VehicleCamera::SetTarget(platform::SceneObject* vehicle) {
    vehicleNo = platform::settings().getInt(kVehicleNoKey, 0);
    target = vehicle;
    if (!vehicle) return;
    if (lvlNo != 2 && vehicleNo != 0)
        if (auto* body = vehicle->getComponent<platform::Rigidbody>()) body->isKinematic = false;
    fillViews();
    yVelocity = 0.0f;
    transform().setEulerDegrees({Angle, vehicle->transform().eulerDegrees().y + yRotation, 0.0f});
}

void VehicleCamera::follow(float deltaTime) {
    const float wanted = target->transform().eulerDegrees().y + yRotation;
    const float yaw = smoothDampAngle(transform().eulerDegrees().y, wanted, yVelocity, smooth, deltaTime);
    // The vehicle's pitch never tilts the view: always Angle degrees down.
    transform().setEulerDegrees({Angle, yaw, 0.0f});
    const glm::vec3 direction = transform().rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 pivot = target->transform().position() + glm::vec3(0.0f, height, 0.0f);
    transform().setPosition(pivot + direction * AdjustLineOfSight(pivot, direction));
}

void VehicleCamera::describe(platform::Describer& d) {
    describeShared(d);
    MALLDAY_FIELDS(d, smooth, height, Angle, yRotation, yVelocity, lvlNo, followViews, followView);
    d.operation("SetTarget", [this](platform::SceneObject* vehicle) { SetTarget(vehicle); });
}

// --- VehicleCameraExcludePR ---

void VehicleCameraExcludePR::follow(float) {
    const glm::vec3 direction = transform().rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 pivot = target->transform().position() + glm::vec3(0.0f, heightX, 0.0f);
    transform().setPosition(pivot + direction * AdjustLineOfSight(pivot, direction));
}

void VehicleCameraExcludePR::describe(platform::Describer& d) {
    describeShared(d);
    MALLDAY_FIELDS(d, heightX);
}
