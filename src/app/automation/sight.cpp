// Looking at a thing as the player does: project its box, cast rays from the camera to spots on
// it, and find the drawn widgets over it.
#include "app/automation/sight.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"

namespace automation {
namespace {

using platform::PixelRect;
using platform::SceneObject;

void grow(platform::Bounds& box, bool& any, glm::vec3 p) {
    box.min = any ? glm::min(box.min, p) : p;
    box.max = any ? glm::max(box.max, p) : p;
    any = true;
}

bool isWithin(const SceneObject* hit, const SceneObject& object) {
    for (const SceneObject* o = hit; o; o = o->parent())
        if (o == &object) return true;
    return false;
}

// A widget that paints something: an image with some colour, or a text with characters in it.
bool drawn(const platform::UiNode& node) {
    if (node.image && node.image->color.a > 0.0f) return true;
    return node.text && !node.text->text.empty() && node.text->color.a > 0.0f;
}

bool overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The spots of a box the rays go to: its middle and its corners drawn a quarter of the way in,
// which lie on the thing itself for boxes and for the rounder shapes inside them alike.
std::vector<glm::vec3> spotsOf(const platform::Bounds& box) {
    const glm::vec3 middle = box.center();
    std::vector<glm::vec3> spots{middle};
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 p{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                    corner & 4 ? box.max.z : box.min.z};
        spots.push_back(middle + (p - middle) * 0.75f);
    }
    return spots;
}

// Whether a collider other than the thing's own lies between the camera and the spot (trigger
// volumes are not drawn and hide nothing).
bool hiddenByColliders(glm::vec3 eye, glm::vec3 spot, const SceneObject* object, LookTime when) {
    glm::vec3 toSpot = spot - eye;
    float length = glm::length(toSpot);
    if (length <= 0.1f) return false;
    const glm::vec3 way = toSpot / length;
    const float reach = length - 0.05f;
    const auto triggers = platform::TriggerHits::Ignore;
    for (const platform::RaycastHit& hit :
         when == LookTime::AfterFrame
             ? platform::Physics::raycastAllAsStepped(eye, way, reach, platform::kDefaultCastLayers, triggers)
             : platform::Physics::raycastAll(eye, way, reach, platform::kDefaultCastLayers, triggers))
        if (!object || !isWithin(hit.object, *object)) return true;
    return false;
}

// Whether the drawn frame holds something nearer at the spot's pixel than where the line of sight
// first meets the thing's box (its own front hides its middle, never itself).
bool hiddenInDepth(const platform::DepthImage& depth, const platform::CameraMatrices& eye,
                   const platform::CameraLens& lens, const platform::Bounds& box, glm::vec3 spot, glm::vec2 pixel) {
    const int x = std::clamp(int(pixel.x), 0, depth.width - 1), y = std::clamp(int(pixel.y), 0, depth.height - 1);
    const float n = lens.nearPlane, f = lens.farPlane;
    const float ndc = 2.0f * depth.at(x, y) - 1.0f;
    const float drawnDepth = 2.0f * n * f / (f + n - ndc * (f - n));
    // Where the line of sight enters the box (the slab test), or the spot itself.
    const glm::vec3 way = glm::normalize(spot - eye.position);
    float enter = 0.0f, leave = glm::distance(spot, eye.position);
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(way[axis]) < 1e-6f) continue;
        float a = (box.min[axis] - eye.position[axis]) / way[axis],
              b = (box.max[axis] - eye.position[axis]) / way[axis];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    if (enter > leave) enter = leave;
    const float thingDepth = glm::dot(way * enter, eye.forward);
    return drawnDepth < thingDepth - (0.02f * thingDepth + 0.05f);
}

Sighting look(platform::Engine& engine, const platform::Bounds& box, const SceneObject* object, LookTime when,
              const platform::DepthImage* depth) {
    Sighting seen;
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return seen;
    seen.camera = camera->object().path();
    const platform::CameraMatrices eye = camera->matrices();
    const glm::vec2 window{float(eye.viewport.width), float(eye.viewport.height)};
    const glm::vec2 origin{float(eye.viewport.x), float(eye.viewport.y)};
    seen.distance = glm::distance(eye.position, box.center());

    // The outline: every corner ahead of the camera, cut to the window.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 p{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                    corner & 4 ? box.max.z : box.min.z};
        glm::vec3 s = platform::worldToScreen(eye, p);
        if (s.z <= camera->nearClipPlane) continue;
        seen.inFront = true;
        lo = glm::min(lo, glm::vec2(s));
        hi = glm::max(hi, glm::vec2(s));
    }
    if (!seen.inFront) return seen;
    lo = glm::max(lo, origin);
    hi = glm::min(hi, origin + window);
    if (!(hi.x >= lo.x && hi.y >= lo.y)) return seen;
    seen.onScreen = true;
    seen.screenRect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};

    // How much of it the world leaves in sight: its spots on screen that nothing hides.
    int onScreen = 0, reached = 0;
    glm::vec2 shownSum(0.0f);
    for (glm::vec3 spot : spotsOf(box)) {
        glm::vec3 s = platform::worldToScreen(eye, spot);
        if (s.z <= camera->nearClipPlane || s.x < origin.x || s.y < origin.y || s.x > origin.x + window.x ||
            s.y > origin.y + window.y)
            continue;
        ++onScreen;
        const bool hidden = depth ? hiddenInDepth(*depth, eye, camera->lens(), box, spot, glm::vec2(s))
                                  : hiddenByColliders(eye.position, spot, object, when);
        if (!hidden) {
            ++reached;
            shownSum += glm::vec2(s);
        }
    }
    seen.unhidden = onScreen ? float(reached) / float(onScreen) : 0.0f;
    const glm::vec2 middle = reached ? shownSum / float(reached) : seen.screenRect.centre();
    seen.shownMiddle = middle;

    if (platform::UiSystem* ui = engine.system<platform::UiSystem>()) {
        if (when == LookTime::Now) ui->layout();
        const std::vector<platform::UiNode>& nodes = ui->lastLayout().nodes();
        for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
            if (!drawn(*node) || !node->object) continue;
            PixelRect r = platform::nodeQuad(*node).rect;
            if (!(r.width > 0.0f && r.height > 0.0f) || !overlaps(r, seen.screenRect)) continue;
            seen.coveredBy.push_back(node->object);
            if (r.contains(middle)) seen.middleUnderWidget = true;
        }
    }
    return seen;
}

}  // namespace

bool worldBoxOf(const SceneObject& object, platform::Bounds& box) {
    bool any = false;
    for (platform::MeshRenderer* renderer : object.getComponentsInChildren<platform::MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled()) continue;
        platform::MeshRef mesh = renderer->mesh();
        if (!mesh) continue;
        const platform::Bounds local = mesh->bounds();
        const glm::mat4 toWorld = renderer->worldMatrix();
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 p{corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                        corner & 4 ? local.max.z : local.min.z};
            grow(box, any, glm::vec3(toWorld * glm::vec4(p, 1.0f)));
        }
    }
    if (any) return true;
    for (platform::Collider* collider : object.getComponentsInChildren<platform::Collider>()) {
        if (!collider->isActiveAndEnabled()) continue;
        platform::ColliderBounds b = collider->bounds();
        grow(box, any, b.centre - b.extents);
        grow(box, any, b.centre + b.extents);
    }
    return any;
}

Sighting lookAt(platform::Engine& engine, const SceneObject& object, LookTime when, const platform::DepthImage* depth) {
    if (!object.activeInHierarchy()) {  // not in the world: nothing of it is drawn
        Sighting none;
        if (platform::Camera* camera = platform::Camera::main()) none.camera = camera->object().path();
        return none;
    }
    platform::Bounds box;
    if (!worldBoxOf(object, box)) box.min = box.max = object.transform().position();
    return look(engine, box, &object, when, depth);
}

Sighting lookAtPoint(platform::Engine& engine, glm::vec3 point, LookTime when, const platform::DepthImage* depth) {
    platform::Bounds box{point, point};
    return look(engine, box, nullptr, when, depth);
}

}  // namespace automation
