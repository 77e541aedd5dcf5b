// Fixed views, the R and C keys, and the two ways of following a vehicle.
#include "player/vehicle_camera.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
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

void VehicleCameraBase::onAfterFrame() {
    platform::InputSystem& in = platform::input();
    if (in.keyPressed(platform::Key::R)) platform::scenes().reload();
    if (in.keyPressed(platform::Key::C) && !(cameraSwitchView.empty() && nextFollowView())) {
        // Unlike CameraSwitch(), the key leaves the turn rate as it is.
        Switch += 1;
        if (Switch > int(cameraSwitchView.size())) Switch = 0;
    }
    const float dt = float(platform::clock().deltaTime());
    if (Switch != 0) {
        int view = std::min(Switch, int(cameraSwitchView.size())) - 1;
        platform::SceneObject* mount = view >= 0 ? cameraSwitchView[std::size_t(view)].get() : nullptr;
        if (!mount) return;
        transform().setPosition(
            moveTowards(transform().position(), mount->transform().position(), kViewApproachSpeed * dt));
        float t = std::clamp(dt * rotationSmooth, 0.0f, 1.0f);
        glm::quat from = transform().rotation(), to = mount->transform().rotation();
        if (glm::dot(from, to) < 0.0f) to = -to;  // the short way round
        transform().setRotation(glm::normalize(from * (1.0f - t) + to * t));
        return;
    }
    if (target) follow(dt);
}

void VehicleCameraBase::describeShared(platform::Describer& d) {
    d.field("target", target);
    d.field("rotationSmooth", rotationSmooth);
    d.field("distance", distance);
    d.field("cameraSwitchView", cameraSwitchView);
    d.field("lineOfSightMask", lineOfSightMask);
    d.field("Switch", Switch);
    d.field("vehicleNo", vehicleNo);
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
    d.field("smooth", smooth);
    d.field("height", height);
    d.field("Angle", Angle);
    d.field("yRotation", yRotation);
    d.field("yVelocity", yVelocity);
    d.field("lvlNo", lvlNo);
    d.field("followViews", followViews);
    d.field("followView", followView);
}

// --- VehicleCameraExcludePR ---

void VehicleCameraExcludePR::follow(float) {
    const glm::vec3 direction = transform().rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 pivot = target->transform().position() + glm::vec3(0.0f, heightX, 0.0f);
    transform().setPosition(pivot + direction * AdjustLineOfSight(pivot, direction));
}

void VehicleCameraExcludePR::describe(platform::Describer& d) {
    describeShared(d);
    d.field("heightX", heightX);
}
