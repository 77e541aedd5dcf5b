// The map's picture: streets, lanes and the mall's walls gathered once from the world builders, the
// route the way finder follows (the arrow's and the compass's), all turned about the player each frame.
#include "screens/mini_map.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "ambient/world/lane_builder.h"
#include "ambient/world/mall_hall_builder.h"
#include "ambient/world/street_builder.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/store/store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "screens/shown_way.h"
#include "state/mark_colours.h"

namespace {

// Draws the map with two pools of widgets made on waking and then only moved, shown or hidden.
// World lines are gathered when the map is first needed and kept in world coordinates. After each
// frame every line is turned about the player, clipped to the disc and laid on the next free
// piece, and the pieces left over are hidden; the route takes the same path through its own pool.
// If the setting, the player, a camera or the map's rect rules it out, the whole picture is hidden
// instead.
constexpr float kRoadMinimum = 3.0f;  // canvas units: a lane still reads as a line
// The route's colour with the colour-vision palette off; the palette's way colour otherwise.
constexpr platform::UiColor kRouteColour{1.0f, 0.85f, 0.1f, 1.0f};

platform::SceneObject* makePiece(platform::SceneObject& parent, const char* name, platform::UiColor color) {
    platform::SceneObject* piece = parent.scene()->createObject(name, &parent);
    piece->setLayer(parent.layer());
    auto* rect = piece->addComponent<platform::UiRect>();
    // Anchored to the parent's centre, so map coordinates, where the player is (0, 0), serve
    // directly as anchoredPosition.
    rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
    auto* image = piece->addComponent<platform::UiImage>();
    image->color = color;
    // The pieces are only a picture and must not catch presses.
    image->raycastTarget = false;
    piece->setActive(false);
    return piece;
}

glm::vec3 toWorld(const platform::SceneObject& o, glm::vec3 local) {
    return o.transform().position() + o.transform().rotation() * local;
}

}  // namespace

// Both ends are relative to the disc's centre. They are cut in place, and stay untouched when the
// result is false. With radius 10, (-20, 0) to (20, 0) gives t0 = 0.25 and t1 = 0.75, hence (-10,
// 0) to (10, 0).
bool MiniMap::clipToDisc(glm::vec2& a, glm::vec2& b, float radius) {
    // Solve |a + t (b - a)| = radius for the part of the segment within the disc.
    const glm::vec2 d = b - a;
    const float qa = glm::dot(d, d), qb = 2.0f * glm::dot(a, d), qc = glm::dot(a, a) - radius * radius;
    // Ends that coincide would mean dividing by almost zero below; such a point counts if it lies
    // within the disc.
    if (qa < 1e-9f) return qc <= 0.0f;
    const float disc = qb * qb - 4.0f * qa * qc;
    if (disc <= 0.0f) return false;
    const float root = std::sqrt(disc);
    // The clamp to 0..1 keeps the cut on the segment itself. When the segment lies wholly before
    // or past the disc, t0 reaches t1 and nothing is left.
    const float t0 = std::max(0.0f, (-qb - root) / (2.0f * qa)), t1 = std::min(1.0f, (-qb + root) / (2.0f * qa));
    if (t0 >= t1) return false;
    // Kept aside because b must still be worked out from the old a.
    const glm::vec2 start = a + d * t0;
    b = a + d * t1;
    a = start;
    return true;
}

// Drops the height and turns the offset so that the heading points up the map. With a heading of
// 90 degrees (facing +x) and scale 2, a point 5 to the +x side gives (0, 10).
glm::vec2 MiniMap::toMap(glm::vec3 world, glm::vec3 centre, float heading, float unitsPerMetre) {
    const float dx = world.x - centre.x, dz = world.z - centre.z;
    const float c = std::cos(heading), s = std::sin(heading);
    return glm::vec2(dx * c - dz * s, dx * s + dz * c) * unitsPerMetre;
}

void MiniMap::onWake() {
    disc_ = object().findChild("Disc");
    rim_ = object().findChild("Rim");
    targetDot_ = object().findChild("Target");
    player_ = object().findChild("Player");
    north_ = object().findChild("North");
    // The pieces go under "Pieces", which the scene puts between the disc and the marks, so the
    // player and the target draw on top of the streets.
    platform::SceneObject* pieces = object().findChild("Pieces");
    if (!pieces) pieces = &object();
    // The pools get their size here, so changing either count later has no effect.
    for (int i = 0; i < segmentWidgets; ++i)
        segments_.push_back(makePiece(*pieces, "Road", platform::UiColor(0.78f, 0.8f, 0.86f, 1.0f)));
    for (int i = 0; i < routeWidgets; ++i)
        routePieces_.push_back(makePiece(*pieces, "Route", MarkColours::colour(MarkColours::Meaning::Way, kRouteColour)));
}

void MiniMap::collectWorld() {
    // onAfterFrame skips the gathering once this is set, so the lines keep the places the builders
    // had at that moment.
    collected_ = true;
    platform::Scenes& scenes = platform::scenes();
    for (StreetBuilder* street : scenes.findComponents<StreetBuilder>(true))
        lines_.push_back({glm::vec3(street->from.x, 0, street->from.z), glm::vec3(street->to.x, 0, street->to.z),
                          street->width});
    for (LaneBuilder* lane : scenes.findComponents<LaneBuilder>(true)) {
        const std::size_t n = lane->points.size();
        // Four points give three segments, or four when closed, the last joining point 3 to point
        // 0 through the modulo. Adding to i instead of subtracting from n keeps an empty list from
        // wrapping the unsigned count.
        for (std::size_t i = 0; i + 1 < n + (lane->closed ? 1 : 0); ++i)
            lines_.push_back({toWorld(lane->object(), lane->points[i]), toWorld(lane->object(), lane->points[(i + 1) % n]),
                              lane->width});
    }
    for (MallHallBuilder* hall : scenes.findComponents<MallHallBuilder>(true)) {
        const glm::vec3 h = hall->size * 0.5f;
        const glm::vec3 corners[] = {{-h.x, 0, -h.z}, {h.x, 0, -h.z}, {h.x, 0, h.z}, {-h.x, 0, h.z}};
        // Width 0 marks a wall, which onAfterFrame draws at a fixed thickness of 2 rather than to
        // scale.
        for (int i = 0; i < 4; ++i)
            lines_.push_back({toWorld(hall->object(), corners[i]), toWorld(hall->object(), corners[(i + 1) % 4]), 0.0f});
    }
}

void MiniMap::layPiece(platform::SceneObject* piece, glm::vec2 a, glm::vec2 b, float thickness) {
    auto* rect = piece->getComponent<platform::UiRect>();
    const glm::vec2 d = b - a;
    const float length = glm::length(d);
    // A piece of half a unit or less is hidden, though it still uses up its place in the pool.
    if (piece->activeSelf() != (length > 0.5f)) piece->setActive(length > 0.5f);
    if (length <= 0.5f) return;
    rect->anchoredPosition = (a + b) * 0.5f;
    // Overlap the joins by half a thickness so corners of a street or a route do not gap.
    rect->sizeDelta = glm::vec2(length + thickness * 0.5f, thickness);
    // The piece's length runs along its own x axis, so the segment's angle is its rotation: d =
    // (0, 10) gives 90 degrees.
    rect->setRotation(glm::degrees(std::atan2(d.y, d.x)));
}

void MiniMap::setShown(bool shown) {
    showing_ = shown;
    // The target's dot is not in this list, because while the map shows it depends on there being
    // an active target.
    for (platform::SceneObject* fixed : {disc_.get(), rim_.get(), player_.get(), north_.get()})
        if (fixed && fixed->activeSelf() != shown) fixed->setActive(shown);
    if (shown) return;
    routeShown_ = 0;
    hideFrom(segments_, 0);
    hideFrom(routePieces_, 0);
    if (targetDot_) targetDot_->setActive(false);
}

void MiniMap::hideFrom(std::vector<platform::Ref<platform::SceneObject>>& pieces, std::size_t first) {
    for (std::size_t i = first; i < pieces.size(); ++i)
        if (pieces[i] && pieces[i]->activeSelf()) pieces[i]->setActive(false);
}

void MiniMap::onAfterFrame() {
    const ShownWay* finder = ShownWay::current.get();
    platform::SceneObject* mover = finder ? finder->mover() : nullptr;
    const std::vector<platform::Camera*> cameras = platform::Camera::allEnabled();
    auto* rect = object().getComponent<platform::UiRect>();
    const bool wanted = platform::settings().getInt(kKeyHideMap, 0) != 1;
    // The code below relies on all of these; a mover also proves that finder is not null.
    if (!wanted || !mover || !platform::isPresentAndActive(mover) || cameras.empty() || !rect) return setShown(false);
    if (!collected_) collectWorld();
    setShown(true);

    const glm::vec3 centre = mover->transform().position();
    const glm::vec3 f = cameras.back()->object().transform().rotation() * glm::vec3(0, 0, 1);
    // Measured from +z towards +x, as toMap expects.
    const float heading = std::atan2(f.x, f.z);
    // Leaves a margin of 4 inside the shorter side. A side of 200 gives radius 96, and a range of
    // 48 then gives scale 2.
    const float radius = std::min(rect->sizeDelta.x, rect->sizeDelta.y) * 0.5f - 4.0f;
    const float scale = radius / range;

    std::size_t used = 0;
    for (const Line& line : lines_) {
        // Streets come first in the list, then lanes, then walls, so walls are the first to go
        // undrawn when the pool runs out.
        if (used >= segments_.size()) break;
        glm::vec2 a = toMap(line.a, centre, heading, scale), b = toMap(line.b, centre, heading, scale);
        if (!clipToDisc(a, b, radius)) continue;
        // At scale 2 a street 8 wide is drawn 16 thick, while a lane 1 wide would get 2 and is
        // raised to 3.
        layPiece(segments_[used++].get(), a, b, line.width > 0 ? std::max(kRoadMinimum, line.width * scale) : 2.0f);
    }
    hideFrom(segments_, used);

    platform::SceneObject* target = finder->target();
    routeShown_ = 0;
    if (target && platform::isPresentAndActive(target)) {
        // The way finder's route, which the arrow and the compass follow too, from the player on.
        std::vector<glm::vec3> way = finder->wayAhead();
        // Without route points the line runs straight to the target.
        if (way.empty()) way.push_back(target->transform().position());
        // Starts the route at the player, the middle of the map.
        way.insert(way.begin(), centre);
        for (std::size_t i = 0; i + 1 < way.size() && std::size_t(routeShown_) < routePieces_.size(); ++i) {
            glm::vec2 a = toMap(way[i], centre, heading, scale), b = toMap(way[i + 1], centre, heading, scale);
            if (!clipToDisc(a, b, radius)) continue;
            layPiece(routePieces_[std::size_t(routeShown_++)].get(), a, b, routeWidth);
        }
        hideFrom(routePieces_, std::size_t(routeShown_));
        if (targetDot_) {
            // A target beyond the rim sits on the rim, in its direction.
            glm::vec2 at = toMap(target->transform().position(), centre, heading, scale);
            // With radius 96, a target at (0, 200) is drawn at (0, 90).
            if (glm::length(at) > radius - 6.0f) at = glm::normalize(at) * (radius - 6.0f);
            if (!targetDot_->activeSelf()) targetDot_->setActive(true);
            if (auto* dot = targetDot_->getComponent<platform::UiRect>()) dot->anchoredPosition = at;
        }
    } else {
        hideFrom(routePieces_, 0);
        if (targetDot_) targetDot_->setActive(false);
    }
    if (north_) {
        // One step towards +z at scale 1 yields a pure direction, which is then stretched to a
        // ring 12 inside the radius. Heading 0 puts the mark at the top, 90 degrees at the left.
        if (auto* n = north_->getComponent<platform::UiRect>())
            n->anchoredPosition = toMap(centre + glm::vec3(0, 0, 1), centre, heading, 1.0f) * (radius - 12.0f);
    }
}

void MiniMap::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, range, routeWidth, segmentWidgets, routeWidgets);
}
