// Collects what a world builder makes (drawn faces, solid boxes, walkable ground) and hands it to
// its object as one mesh per look, box colliders and navigation sources.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/mesh.h"

namespace platform {
class SceneObject;
}

namespace world {

using platform::Color;

// Everything is in the builder object's own space; +Y up, the front of a building faces +Z.
class WorldPieces {
public:
    // What a box is for the game besides being drawn.
    enum class Kind {
        Solid,     // collider, and walkers go round it
        Walkable,  // collider, and its top is walkable ground (pavements, steps)
        Visual,    // drawn only (trim, goods on shelves, markings above the floor)
    };

    void box(glm::vec3 centre, glm::vec3 size, Color color, Kind kind = Kind::Solid);
    // A box turned about Y by `yawDegrees` (drawn only: colliders stay axis-aligned).
    void turnedBox(glm::vec3 centre, glm::vec3 size, float yawDegrees, Color color);
    void cylinder(glm::vec3 base, float radius, float height, Color color, int segments = 8, Kind kind = Kind::Visual);
    void sphere(glm::vec3 centre, float radius, Color color, int segments = 8);
    // A flat rectangle at height y over x0..x1, z0..z1, facing up: roads, floors, paint.
    void flat(float x0, float z0, float x1, float z1, float y, Color color, bool walkable);
    // The same rectangle, drawn facing down (ceilings seen from below).
    void ceiling(float x0, float z0, float x1, float z1, float y, Color color);
    // A box drawn without light and shade, as bright as its colour: lamps, ceilings, signs.
    void glow(glm::vec3 centre, glm::vec3 size, Color color);
    // A see-through pane or box, drawn blended; solid for the game.
    void glass(glm::vec3 centre, glm::vec3 size, Color color);
    // A gable roof over x0..x1 (the ridge runs along Z), eaves at y, ridge `rise` higher.
    void gableRoof(float x0, float z0, float x1, float z1, float y, float rise, Color color);
    // Any mesh, placed by `transform`, drawn only.
    void mesh(const platform::MeshData& data, const glm::mat4& transform, Color color);
    // A collider (and walker obstacle) with nothing drawn: invisible walls, kerb edges.
    void collider(glm::vec3 centre, glm::vec3 size, bool blocksWalkers = true);

    // Where a prop stands that may come between the walking camera and the character: the
    // builder's meshes then fade while one of these spheres is in the way.
    void sightBlocker(glm::vec3 centre, float radius) { sightBlockers_.push_back({centre, radius}); }
    // Cameras farther than this leave the builder's meshes out (0: never); see MeshRenderer.
    void setDrawDistance(float metres) { drawDistance_ = metres; }

    int colliderCount() const { return int(colliders_.size()); }
    // Every mesh collected so far: ground, solid, glow, glass.
    std::vector<const platform::MeshData*> meshes() const {
        return {&ground_.data(), &solid_.data(), &glow_.data(), &glass_.data()};
    }

    // Gives `object` the mesh renderers, box colliders and navigation sources. Call once.
    void apply(platform::SceneObject& object);

private:
    struct Box {
        glm::vec3 centre, size;
    };
    void addBlocker(glm::vec3 centre, glm::vec3 size);
    void addWalkableTop(glm::vec3 centre, glm::vec3 size);

    platform::MeshBuilder solid_, ground_, glass_, glow_;
    std::vector<Box> colliders_;
    float drawDistance_ = 0.0f;
    std::vector<glm::vec4> sightBlockers_;
    std::vector<float> walkVertices_, blockVertices_;
    std::vector<int> walkIndices_, blockIndices_;
};

// The colours the town is painted in: flat, bright, readable from a phone's distance.
namespace palette {
inline constexpr Color kAsphalt = Color::hex(0x4A4F57);
inline constexpr Color kPavement = Color::hex(0xC9C3B8);
inline constexpr Color kKerb = Color::hex(0xE4E0D8);
inline constexpr Color kPaint = Color::hex(0xF7F7F2);
inline constexpr Color kYellowPaint = Color::hex(0xFFD23F);
inline constexpr Color kGrass = Color::hex(0x8CC84B);
inline constexpr Color kTrunk = Color::hex(0x8B5A2B);
inline constexpr Color kMetal = Color::hex(0x8E99A3);
inline constexpr Color kDarkMetal = Color::hex(0x4B5560);
inline constexpr Color kWood = Color::hex(0xC68E53);
inline constexpr Color kWindow = Color::hex(0x7EC8E3);
inline constexpr Color kGlass = Color::hex(0xBFE6F5, 0.35f);
inline constexpr Color kWhite = Color::hex(0xFAFAF7);
}  // namespace palette

}  // namespace world
