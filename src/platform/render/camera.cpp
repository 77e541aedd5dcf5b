// Camera component: fields, registry, screen conversions, the main camera.
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/render/component_list.h"
#include "platform/render/render_system.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/scene_object.h"
#include "platform/time/clock.h"

namespace platform {

namespace {
ComponentList<Camera>& enabledCameras() {
    static ComponentList<Camera> list;
    return list;
}
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

CameraComfort& comfortSetting() {
    static CameraComfort comfort;
    return comfort;
}

// A calm camera's easing: the share of the way to the wanted pose left after a second, and how
// far a jump must be to count as a cut rather than a move.
constexpr float kCalmMoveRate = 8.0f, kCalmTurnRate = 5.0f, kCutMetres = 12.0f;
}  // namespace

Camera::~Camera() { enabledCameras().remove(this); }

void Camera::describe(Describer& d) {
    MALLDAY_FIELDS(d, fieldOfView, nearClipPlane, farClipPlane, depth);
    MALLDAY_FIELDS(d, clearFlags);  // 0 colour and depth, 1 depth only, 2 nothing
    MALLDAY_FIELDS(d, backgroundColor, rect, cullingMask);
}

void Camera::onEnable() {
    enabledCameras().add(this);
    restFieldOfView_ = fieldOfView;
    eased_ = false;  // a camera that starts drawing starts where it is
}

void Camera::setComfort(CameraComfort comfort) {
    comfort.fieldOfViewScale = std::clamp(finiteOr(comfort.fieldOfViewScale, 1.0f), 0.5f, 2.0f);
    comfortSetting() = comfort;
}

CameraComfort Camera::comfort() { return comfortSetting(); }

void Camera::easeView() const {
    const Clock& clock = Clock::current();
    const std::uint64_t frame = clock.frameCount();
    if (eased_ && frame == easedFrame_) return;
    const glm::vec3 position = transform().position();
    const glm::quat rotation = transform().rotation();
    // Unscaled time: a paused game's camera still settles. A view nobody looked at for a while
    // (an unseen frame draws nothing) starts afresh where the camera is.
    const double now = clock.unscaledTime();
    const float dt = float(now - easedTime_);
    easedFrame_ = frame;
    easedTime_ = now;
    if (!eased_ || dt > 0.25f || dt < 0.0f || glm::distance(position, easedPosition_) > kCutMetres) {
        easedPosition_ = position;
        easedRotation_ = rotation;
        eased_ = true;
        return;
    }
    easedPosition_ = glm::mix(easedPosition_, position, 1.0f - std::exp(-kCalmMoveRate * dt));
    easedRotation_ = glm::slerp(easedRotation_, rotation, 1.0f - std::exp(-kCalmTurnRate * dt));
}

glm::vec3 Camera::viewPosition() const {
    if (!comfortSetting().calm) return transform().position();
    easeView();
    return easedPosition_;
}

glm::quat Camera::viewRotation() const {
    if (!comfortSetting().calm) return transform().rotation();
    easeView();
    return easedRotation_;
}
void Camera::onDisable() { enabledCameras().remove(this); }

CameraLens Camera::lens() const {
    const CameraComfort& comfort = comfortSetting();
    const float own = comfort.calm ? restFieldOfView_ : fieldOfView;
    return saneLens({finiteOr(own, 60.0f) * comfort.fieldOfViewScale, nearClipPlane, farClipPlane});
}

Viewport Camera::viewport(glm::ivec2 screen) const {
    // A rect outside 0..1 is cut to the screen; an empty one keeps a pixel so maths stay finite.
    const float x0 = std::clamp(finiteOr(rect.x, 0.0f), 0.0f, 1.0f);
    const float y0 = std::clamp(finiteOr(rect.y, 0.0f), 0.0f, 1.0f);
    const float x1 = std::clamp(x0 + finiteOr(rect.z, 1.0f), 0.0f, 1.0f);
    const float y1 = std::clamp(y0 + finiteOr(rect.w, 1.0f), 0.0f, 1.0f);
    const float w = static_cast<float>(std::max(screen.x, 1));
    const float h = static_cast<float>(std::max(screen.y, 1));
    return {x0 * w, y0 * h, std::max((x1 - x0) * w, 1.0f), std::max((y1 - y0) * h, 1.0f)};
}

CameraMatrices Camera::matrices(glm::ivec2 screen) const {
    return makeCameraMatrices(viewPosition(), viewRotation(), lens(), viewport(screen));
}

CameraMatrices Camera::matrices() const { return matrices(RenderSystem::currentScreenSize()); }

Ray Camera::screenPointToRay(glm::vec2 screenPoint) const {
    return platform::screenPointToRay(matrices(), screenPoint);
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const { return worldToScreen(matrices(), world); }

bool Camera::drawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

std::vector<Camera*> Camera::allEnabled() {
    std::vector<Camera*> out;
    for (Camera* c : enabledCameras().items())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // A NaN depth from a file counts as 0 so the order stays well defined.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return finiteOr(a->depth, 0.0f) < finiteOr(b->depth, 0.0f);
    });
    return out;
}

Camera* Camera::main() {
    const std::vector<Camera*> cameras = allEnabled();
    for (Camera* c : cameras)
        if (c->object().compareTag(kMainCameraTag)) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::keepInSight(glm::vec3 point) {
    sightPoint_ = point;
    sightFrame_ = clock().frameCount();
}

const glm::vec3* Camera::pointKeptInSight() const {
    return sightFrame_ == clock().frameCount() ? &sightPoint_ : nullptr;
}

}  // namespace platform
