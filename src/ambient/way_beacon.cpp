// The beacon and the arrow: their shapes, built once, and where they stand each frame.
#include "ambient/way_beacon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene_object.h"
#include "state/mark_colours.h"

namespace {

// A chevron pointing down: two slanted bars meeting at the bottom, in the object's XY plane, with
// depth so it reads from every side as it spins.
platform::MeshData chevronMesh() {
    platform::MeshBuilder b;
    for (float side : {-1.0f, 1.0f}) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), {side * 0.32f, 0.45f, 0.0f});
        m = glm::rotate(m, glm::radians(side * 40.0f), {0, 0, 1});
        b.append(platform::makeBox({0.28f, 1.0f, 0.28f}), m);
    }
    b.append(platform::makeSphere(0.22f, 8, 5), glm::translate(glm::mat4(1.0f), {0, -0.1f, 0}));
    return std::move(b).build();
}

// A flat arrow lying on the ground, pointing along +Z.
platform::MeshData arrowMesh() {
    platform::MeshBuilder b;
    const float y = 0.0f;
    b.addFlatQuad({-0.14f, y, -0.5f}, {-0.14f, y, 0.15f}, {0.14f, y, 0.15f}, {0.14f, y, -0.5f});
    b.addFlatTriangle({-0.42f, y, 0.1f}, {0.0f, y, 0.6f}, {0.42f, y, 0.1f});
    return std::move(b).build();
}

}  // namespace

// --- WayBeacon ---

void WayBeacon::show(platform::SceneObject* newTarget) {
    if (instance) instance->SetTarget(newTarget);
}

void WayBeacon::clear() {
    if (instance) instance->ClearTarget();
}

void WayBeacon::onWake() {
    instance = this;
    chevron_ = object().addComponent<platform::MeshRenderer>();
    chevron_->setMesh(platform::makeMesh(chevronMesh(), "beacon chevron"));
    chevron_->lit = false;
    // The column reaches from the chevron down to the target's feet, faint so it never hides them.
    column_ = object().addComponent<platform::MeshRenderer>();
    column_->shape = platform::MeshShape::Cylinder;
    column_->size = {0.7f, height, 0.7f};
    column_->center = {0, -height * 0.5f, 0};
    column_->lit = false;
    paint();
    setShown(false);
}

void WayBeacon::paint() {
    const glm::vec4 shown = MarkColours::colour(MarkColours::Meaning::Beacon, color);
    if (chevron_) chevron_->color = shown;
    if (column_) column_->color = {shown.r, shown.g, shown.b, 0.28f};
}

void WayBeacon::onAfterFrame() {
    const bool shown = target && target->activeInHierarchy();
    setShown(shown);
    if (!shown) return;
    paint();
    // Spin and bob by unscaled time, so the way stays lit while the game is paused.
    const double t = platform::clock().unscaledTime();
    spin_ = std::fmod(spin_ + spinSpeed * float(platform::clock().unscaledDeltaTime()), 360.0f);
    // Seen from near by, a full-height beacon rises into the HUD's top strip (the map, the
    // countdown, the buttons): it stands lower the nearer the camera is, down to `nearHeight`.
    shownHeight_ = height;
    const std::vector<platform::Camera*> cameras = platform::Camera::allEnabled();
    if (!cameras.empty() && nearHeight < height) {
        const glm::vec3 d = target->transform().position() - cameras.back()->object().transform().position();
        const float across = std::sqrt(d.x * d.x + d.z * d.z);
        const float k = std::clamp((across - nearFrom) / (farFrom - nearFrom), 0.0f, 1.0f);
        shownHeight_ = nearHeight + (height - nearHeight) * k;
    }
    heightByDistance_ = shownHeight_;
    if (heightCap_ < shownHeight_) shownHeight_ = std::max(std::min(lowestHeight, shownHeight_), heightCap_);
    else if (heightFloor_ > shownHeight_) shownHeight_ = std::min(std::max(highestHeight, shownHeight_), heightFloor_);
    if (column_) {
        column_->size = {0.7f, shownHeight_, 0.7f};
        column_->center = {0, -shownHeight_ * 0.5f, 0};
    }
    transform().setPosition(target->transform().position() +
                            glm::vec3(0, shownHeight_ + 0.25f * std::sin(float(t) * 3.0f), 0));
    transform().setEulerDegrees({0, spin_, 0});
}

void WayBeacon::onDisable() { setShown(false); }

void WayBeacon::setShown(bool shown) {
    showing_ = shown;
    if (chevron_) chevron_->setEnabled(shown);
    if (column_) column_->setEnabled(shown);
}

void WayBeacon::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, target, height, spinSpeed, color, lowestHeight, highestHeight);
    d.operation("SetTarget", [this](platform::SceneObject* o) { SetTarget(o); });
    d.operation("ClearTarget", [this] { ClearTarget(); });
}

// --- WayArrow ---

void WayArrow::follow(platform::SceneObject* newCharacter, bool onVehicle) {
    if (instance) instance->SetCharacter(newCharacter, onVehicle);
}

void WayArrow::turnTowards(const glm::vec3* corner) {
    if (instance) instance->SetCorner(corner ? std::optional<glm::vec3>(*corner) : std::nullopt);
}

float WayArrow::groundHeight(glm::vec3 spot, float fallback) {
    // A vehicle's origin may sit below the road (a motorbike's lies under its wheels' centre):
    // laid by the origin the arrow was buried. The first static surface under the spot is the ground.
    for (const platform::RaycastHit& hit : platform::Physics::raycastAll(spot + glm::vec3(0, 2.5f, 0), {0, -1, 0}, 6.0f,
                                                                        platform::kDefaultCastLayers,
                                                                        platform::TriggerHits::Ignore))
        if (!hit.rigidbody) return hit.point.y;
    return fallback;
}

void WayArrow::onWake() {
    instance = this;
    shape_ = object().addComponent<platform::MeshRenderer>();
    shape_->setMesh(platform::makeMesh(arrowMesh(), "way arrow"));
    shape_->color = MarkColours::colour(MarkColours::Meaning::Way, color);
    shape_->lit = false;
    shape_->setEnabled(false);
}

void WayArrow::onAfterFrame() {
    WayBeacon* b = beacon ? beacon.get() : WayBeacon::instance.get();
    platform::SceneObject* goal = b && b->target && b->target->activeInHierarchy() ? b->target.get() : nullptr;
    glm::vec3 flat(0.0f);
    bool shown = goal && character && character->activeInHierarchy();
    if (shown) {
        const glm::vec3 from = character->transform().position(), to = goal->transform().position();
        flat = glm::vec3(to.x - from.x, 0, to.z - from.z);
        // Near the target it is not needed, unless the way still turns first (round a wall, or
        // out to a parking bay's mouth).
        const float toCorner = corner_ ? std::hypot(corner_->x - from.x, corner_->z - from.z) : 0.0f;
        shown = std::sqrt(flat.x * flat.x + flat.z * flat.z) >= hideDistance || toCorner >= hideDistance;
    }
    showing_ = shown;
    if (shape_) shape_->setEnabled(shown);
    if (!shown) return;
    shape_->color = MarkColours::colour(MarkColours::Meaning::Way, color);
    glm::vec3 dir = glm::normalize(flat);
    if (corner_) {
        // Along the way round the walls: towards the next corner from where the character stands.
        const glm::vec3 from = character->transform().position();
        const glm::vec3 toCorner(corner_->x - from.x, 0, corner_->z - from.z);
        if (glm::length(toCorner) > 0.2f) dir = glm::normalize(toCorner);
    }
    glm::vec3 spot = character->transform().position() + dir * radius;
    const float pulse = 1.0f + 0.12f * std::sin(float(platform::clock().unscaledTime()) * 5.0f);
    if (!riding_) spot = clearOfBody(spot, dir, pulse);
    if (riding_) {
        // Ahead of the vehicle, where the driving camera behind it sees the road, pointing from there.
        glm::vec3 ahead = character->transform().rotation() * glm::vec3(0, 0, 1);
        ahead.y = 0;
        // Never past the target itself, so the arrow does not turn back at it on arrival.
        const float reach = std::min(ridingRadius, 0.6f * glm::length(flat));
        if (glm::length(ahead) > 1e-3f) spot = character->transform().position() + glm::normalize(ahead) * reach;
        // Before a turn of the way the arrow keeps the vehicle's own bearing to the corner (the
        // compass's); on the last stretch it points from where it lies at the target.
        const glm::vec3 aim = corner_ ? *corner_ : goal->transform().position();
        const bool lastStretch = glm::length(glm::vec3(aim.x - goal->transform().position().x, 0,
                                                       aim.z - goal->transform().position().z)) < 0.5f;
        const glm::vec3 fromSpot(aim.x - spot.x, 0, aim.z - spot.z);
        if (lastStretch && glm::length(fromSpot) > 1e-3f) dir = glm::normalize(fromSpot);
    }
    spot.y = groundHeight(spot, spot.y) + lift;
    transform().setPosition(spot);
    transform().setEulerDegrees({0, glm::degrees(std::atan2(dir.x, dir.z)), 0});
    // A slow pulse, by unscaled time: the arrow reads as the way by its motion, not its colour alone.
    transform().setLocalScale(glm::vec3((riding_ ? ridingScale : 1.0f) * pulse));
}

glm::vec3 WayArrow::clearOfBody(glm::vec3 spot, glm::vec3 dir, float scale) const {
    const std::vector<platform::Camera*> cameras = platform::Camera::allEnabled();
    if (cameras.empty()) return spot;
    const glm::vec3 eye = cameras.back()->object().transform().position();
    // The figure as its capsule has it (which takes in a cart pushed in front), else the fields.
    glm::vec3 body = character->transform().position();
    float radius = bodyRadius, height = bodyHeight;
    if (const auto* capsule = character->getComponent<platform::CharacterMover>()) {
        const glm::vec3 middle = character->transform().transformPoint(capsule->centre());
        body = {middle.x, body.y, middle.z};
        radius = capsule->radius();
        height = std::max(height, middle.y - body.y + capsule->height() * 0.5f);
    }
    const glm::vec2 e(eye.x, eye.z), s(spot.x, spot.z), b(body.x, body.z), sight = s - e;
    const float length2 = glm::dot(sight, sight);
    if (length2 < 1e-4f) return spot;
    // Where the line of sight to the arrow passes the body, and how high it is there.
    const float t = glm::dot(b - e, sight) / length2;
    if (t <= 0.0f || t >= 1.0f) return spot;  // the body is not between the camera and the arrow
    const float over = eye.y + t * (spot.y - eye.y) - body.y;
    if (over > height || over < 0.0f) return spot;
    const glm::vec2 off = b - (e + sight * t);  // from the line of sight to the body
    // The arrow's half width, seen at the body's distance, must pass it as well as its middle.
    const float need = radius + 0.45f * scale * t, have = glm::length(off);
    if (have >= need) return spot;
    glm::vec2 away = have > 1e-3f ? -off / have : glm::vec2(dir.z, -dir.x);
    const float shift = std::min((need - have) / t, 1.5f);
    return spot + glm::vec3(away.x, 0.0f, away.y) * shift;
}

void WayArrow::onDisable() {
    showing_ = false;
    if (shape_) shape_->setEnabled(false);
}

void WayArrow::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, beacon, character, radius, ridingRadius, ridingScale, lift, hideDistance, bodyHeight, bodyRadius,
                   color);
    d.operation("SetCharacter", [this](platform::SceneObject* o) { SetCharacter(o); });
}
