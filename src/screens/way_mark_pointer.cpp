// Finding where the next target's mark shows on screen, whether anything covers it, and a clear
// place for the pointer that stands in for it.
#include "screens/way_mark_pointer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "ambient/way_beacon.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/gui.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "screens/shown_way.h"

namespace {

using platform::PixelRect;

bool overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

PixelRect around(glm::vec2 centre, glm::vec2 size) {
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

bool clearOf(const PixelRect& r, const std::vector<PixelRect>& covers) {
    return std::none_of(covers.begin(), covers.end(), [&](const PixelRect& c) { return overlaps(r, c); });
}

bool isUnder(const platform::SceneObject* object, const platform::SceneObject* root) {
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}

}  // namespace

glm::vec2 WayMarkPointer::clearSpot(glm::vec2 aim, glm::vec2 screen, glm::vec2 size, float margin,
                                    const std::vector<PixelRect>& covers) {
    const glm::vec2 centre = screen * 0.5f;
    const glm::vec2 half = size * 0.5f + glm::vec2(margin);
    // The aim pulled inside the margin along the line from the centre, so an aim far off screen
    // gives the point of the edge in its direction.
    glm::vec2 d = aim - centre;
    const glm::vec2 room = glm::max(centre - half, glm::vec2(0.0f));
    float t = 1.0f;
    if (std::fabs(d.x) > room.x) t = std::min(t, room.x / std::fabs(d.x));
    if (std::fabs(d.y) > room.y) t = std::min(t, room.y / std::fabs(d.y));
    const glm::vec2 start = centre + d * t;
    if (clearOf(around(start, size), covers)) return start;
    // Then rings of spots around it, nearest first, each ring tried from the side facing the
    // centre, kept inside the margin: the first clear one is as near the mark as the HUD allows.
    const glm::vec2 lo = half, hi = glm::max(screen - half, half);
    const glm::vec2 in = centre - start;
    const float facing = glm::length(in) > 1.0f ? std::atan2(in.y, in.x) : 0.0f;
    const float farthest = std::max(screen.x, screen.y);
    for (float r = 8.0f; r <= farthest; r += 8.0f) {
        for (int k = 0; k < 16; ++k) {
            // 0, +1, -1, +2, -2 ... steps of a sixteenth of a turn away from the centre's side.
            const int turn = (k + 1) / 2 * (k % 2 == 1 ? 1 : -1);
            const float a = facing + float(turn) * 0.3926991f;
            const glm::vec2 spot = glm::clamp(start + r * glm::vec2(std::cos(a), std::sin(a)), lo, hi);
            if (clearOf(around(spot, size), covers)) return spot;
        }
    }
    return centre;
}

std::vector<PixelRect> WayMarkPointer::coveringWidgets() const {
    std::vector<PixelRect> covers;
    const glm::vec2 screen = platform::gui::screenSize();
    const float wholeScreen = screen.x * screen.y;
    for (platform::Canvas* canvas : platform::Canvas::enabledCanvases()) {
        if (!canvas->object().activeInHierarchy()) continue;
        std::vector<platform::SceneObject*> stack{&canvas->object()};
        while (!stack.empty()) {
            platform::SceneObject* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy() || isUnder(o, &object())) continue;
            for (int i = 0; i < o->childCount(); ++i) stack.push_back(o->child(i));
            // A widget without a rectangle of its own fills its parent's.
            platform::UiRect* rect = nullptr;
            for (platform::SceneObject* up = o; up && !rect; up = up->parent()) rect = up->getComponent<platform::UiRect>();
            if (!rect || !rect->laidOut()) continue;
            const auto* image = o->getComponent<platform::UiImage>();
            const auto* text = o->getComponent<platform::UiText>();
            const bool drawn = (image && image->enabled() && image->color.a > 0.05f) ||
                               (text && text->enabled() && !text->text.empty());
            if (!drawn) continue;
            const PixelRect r = rect->screenBounds();
            // A shade or a backdrop over most of the screen is not a widget a mark hides under.
            if (r.width * r.height > 0.4f * wholeScreen) continue;
            covers.push_back(r);
        }
    }
    return covers;
}

void WayMarkPointer::onAfterFrame() {
    const ShownWay* finder = ShownWay::current.get();
    platform::SceneObject* target = finder ? finder->target() : nullptr;
    const std::vector<platform::Camera*> cameras = platform::Camera::allEnabled();
    auto* rect = object().getComponent<platform::UiRect>();
    if (!target || !platform::isPresentAndActive(target) || cameras.empty() || !rect) {
        if (WayBeacon::instance) WayBeacon::instance->capHeight(std::numeric_limits<float>::infinity());
        if (WayBeacon::instance) WayBeacon::instance->raiseHeight(0.0f);
        return hide();
    }

    // The camera drawn last is the one the player sees.
    const platform::Camera& eye = *cameras.back();
    const glm::vec2 screen = platform::gui::screenSize();
    glm::vec3 p = eye.worldToScreenPoint(target->transform().position());
    glm::vec2 aim(p.x, p.y);
    if (p.z <= 0.05f) {
        // Behind the camera the projection is mirrored: point the other way, out past the edge.
        aim = screen * 0.5f - (aim - screen * 0.5f) * 1000.0f;
    }
    const std::vector<PixelRect> covers = coveringWidgets();
    keepBeaconClear(eye, *target, covers);
    const bool onScreen = p.z > 0.05f && aim.x >= 0 && aim.y >= 0 && aim.x <= screen.x && aim.y <= screen.y;
    const bool uncovered = onScreen && clearOf(around(aim, glm::vec2(markRadius * 2.0f)), covers);
    const bool hidden = uncovered && behindScenery(eye.object().transform().position(), *target);
    if (uncovered && !hidden) return hide();

    // Until the pointer's canvas is known (the first frame of play) there is no place to put it
    // on: shown then, it would stand at the canvas's corner, half out of the window.
    const platform::Canvas* canvas = rect->canvas();
    if (!canvas) return hide();
    const float scale = canvas->scaleFactor();
    // Room for the pulse, so the pointer never swells over the widget it stands beside.
    const glm::vec2 size = rect->sizeDelta * scale * 1.12f;
    // The pointer never stands over the part of the beacon that shows (its chevron over a roof is
    // the mark a player looks for): a mark behind a building gets the pointer above the beacon,
    // pointing down at where it lies; elsewhere the pointer keeps beside the column.
    std::vector<PixelRect> room = covers;
    glm::vec2 from = aim;
    if (p.z > 0.05f) {
        const PixelRect beacon = beaconOnScreen(eye, *target);
        room.push_back(beacon);
        if (hidden) from = glm::vec2(aim.x, beacon.y - size.y * 0.5f - 1.0f);
    }
    const glm::vec2 spot = clearSpot(from, screen, size, edgeMargin, room);
    aim_ = aim;
    showing_ = true;
    for (int i = 0; i < object().childCount(); ++i) object().child(i)->setActive(true);
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->pivot = glm::vec2(0.5f);
    rect->anchoredPosition = canvas->screenToCanvas(spot);
    // The arrow sprite points right; canvas angles turn counter-clockwise with y up.
    const glm::vec2 towards = aim - spot;
    const float degrees = glm::length(towards) > 1.0f ? glm::degrees(std::atan2(-towards.y, towards.x)) : -90.0f;
    rect->setRotation(degrees);
    const float pulse = 1.0f + 0.1f * std::sin(float(platform::clock().unscaledTime()) * pulseSpeed);
    rect->setScale(glm::vec2(pulse));
}

PixelRect WayMarkPointer::beaconOnScreen(const platform::Camera& eye, const platform::SceneObject& target) {
    const float height = WayBeacon::instance ? WayBeacon::instance->shownHeight() : 4.0f;
    const glm::vec3 foot = target.transform().position();
    const glm::vec3 top = foot + glm::vec3(0, height + 0.8f, 0);  // the chevron bobs above its height
    const glm::vec3 side = eye.object().transform().rotation() * glm::vec3(1, 0, 0);
    const glm::vec3 a = eye.worldToScreenPoint(foot), b = eye.worldToScreenPoint(top);
    const glm::vec3 c = eye.worldToScreenPoint(top + side * 0.8f);  // the chevron's half width
    if (b.z <= 0.05f) return {a.x - 8, a.y - 8, 16, 16};
    const float half = std::max(8.0f, std::hypot(c.x - b.x, c.y - b.y));
    const float left = std::min(a.x, b.x) - half, right = std::max(a.x, b.x) + half;
    const float upper = std::min(a.y, b.y) - half, lower = std::max(a.y, b.y);
    return {left, upper, right - left, lower - upper};
}

PixelRect WayMarkPointer::chevronOnScreen(const platform::Camera& eye, const platform::SceneObject& target,
                                          float height) {
    // The chevron reaches from a little under its height to a metre over it, and bobs a quarter
    // metre either way.
    const glm::vec3 foot = target.transform().position();
    const glm::vec3 low = foot + glm::vec3(0, height - 0.6f, 0), high = foot + glm::vec3(0, height + 1.2f, 0);
    const glm::vec3 side = eye.object().transform().rotation() * glm::vec3(1, 0, 0);
    const glm::vec3 a = eye.worldToScreenPoint(low), b = eye.worldToScreenPoint(high);
    const glm::vec3 c = eye.worldToScreenPoint(high + side * 0.6f);
    if (a.z <= 0.05f || b.z <= 0.05f) return {0, 0, 0, 0};
    const float half = std::max(4.0f, std::hypot(c.x - b.x, c.y - b.y));
    const float left = std::min(a.x, b.x) - half, right = std::max(a.x, b.x) + half;
    const float upper = std::min(a.y, b.y), lower = std::max(a.y, b.y);
    return {left, upper, right - left, lower - upper};
}

void WayMarkPointer::keepBeaconClear(const platform::Camera& eye, const platform::SceneObject& target,
                                     const std::vector<PixelRect>& covers) {
    WayBeacon* beacon = WayBeacon::instance.get();
    if (!beacon) return;
    const float tallest = beacon->heightByDistance();
    float cap = std::numeric_limits<float>::infinity(), lift = 0.0f;
    const glm::vec3 eyeAt = eye.object().transform().position(), foot = target.transform().position();
    bool clear = false;
    for (float height = tallest; height >= beacon->lowestHeight - 1e-3f; height -= 0.25f) {
        const PixelRect chevron = chevronOnScreen(eye, target, height);
        if (chevron.width <= 0.0f || !clearOf(chevron, covers)) continue;
        clear = true;
        // Lower only as far as the chevron still shows over the walls: a beacon sunk behind a
        // shop's front helps nobody.
        if (height < tallest && behindScenery(eyeAt, foot + glm::vec3(0, height, 0), target)) break;
        if (height < tallest) cap = height;
        break;
    }
    // A near beacon low on the screen stands under the stick or the run button at every lower
    // height (walking towards the camera, the way comes in from the bottom corners): up the column
    // the chevron rises clear of them, over the player's thumb.
    if (!clear && chevronOnScreen(eye, target, tallest).width > 0.0f) {
        for (float height = tallest + 0.25f; height <= beacon->highestHeight + 1e-3f; height += 0.25f) {
            const PixelRect chevron = chevronOnScreen(eye, target, height);
            if (chevron.width > 0.0f && clearOf(chevron, covers)) {
                lift = height;
                break;
            }
        }
    }
    beacon->capHeight(cap);
    beacon->raiseHeight(lift);
}

bool WayMarkPointer::behindScenery(glm::vec3 eye, const platform::SceneObject& target) {
    return behindScenery(eye, target.transform().position() + glm::vec3(0, 0.4f, 0), target);
}

bool WayMarkPointer::behindScenery(glm::vec3 eye, glm::vec3 mark, const platform::SceneObject& target) {
    const glm::vec3 ray = mark - eye;
    const float distance = glm::length(ray);
    if (distance < 2.0f) return false;
    // Only the standing world hides a mark: people and vehicles move on, and the mark with them.
    for (const platform::RaycastHit& hit : platform::Physics::raycastAll(eye, ray, distance - 1.0f,
                                                                        platform::kDefaultCastLayers,
                                                                        platform::TriggerHits::Ignore))
        if (!hit.rigidbody && !isUnder(hit.object, &target)) return true;
    return false;
}

void WayMarkPointer::hide() {
    showing_ = false;
    for (int i = 0; i < object().childCount(); ++i) object().child(i)->setActive(false);
}

void WayMarkPointer::onDisable() {
    showing_ = false;
    // Hidden with the HUD (a cut-scene), it no longer keeps the beacon clear of anything.
    if (WayBeacon::instance) WayBeacon::instance->capHeight(std::numeric_limits<float>::infinity());
    if (WayBeacon::instance) WayBeacon::instance->raiseHeight(0.0f);
}

void WayMarkPointer::describe(platform::Describer& d) { MALLDAY_FIELDS(d, markRadius, edgeMargin, pulseSpeed); }
