// Articulated figures: the humanoid's named bones as child objects, each with a drawable size.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace platform {

class SceneObject;

// The bones clips and IK act on, found by these names among an animator's descendants.
enum class HumanBone {
    Hips,
    Spine,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    Count
};
constexpr int kHumanBoneCount = int(HumanBone::Count);
std::string_view boneName(HumanBone bone);

// What a bone looks like. The renderer draws `shape` at `center` with `size` unless `mesh` names
// a mesh to draw instead; the animation only uses the bone's object.
class FigureBone final : public Component {
    MALLDAY_COMPONENT(FigureBone)
public:
    enum class Shape { Box = 0, Capsule = 1, Sphere = 2 };
    Shape shape = Shape::Box;
    glm::vec3 size{0.1f};    // full extents in the bone's local space, metres
    glm::vec3 center{0.0f};  // the shape's centre relative to the joint (limbs hang below it)
    glm::vec3 color{0.8f};   // linear RGB
    std::string mesh;        // hook for a modelled part; empty draws the shape

    void describe(Describer& d) override;
};

// Builds figures under a root object. The root stands on the ground at its origin, faces +Z, and
// left is -X. Joint heights scale with `height`.
class FigureBuilder {
public:
    // Adds Hips (with Spine, Head, arms) and legs as children of `root`; returns Hips. An animator
    // already on `root` is pointed at the new bones.
    static SceneObject* buildHumanoid(SceneObject& root, float height = 1.8f);
};

}  // namespace platform
