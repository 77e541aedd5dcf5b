// The humanoid figure: bone layout and proportions.
#include "platform/anim/figure.h"

#include "platform/anim/animator.h"
#include "platform/scene/scene.h"

namespace platform {

namespace {

// Builds the humanoid as a tree of scene objects, one per bone, each placed at its joint in its
// parent's space and carrying a FigureBone that tells how to draw it. buildHumanoid works from the
// hips outwards, because addBone needs the parent object first, and has the root's animator look
// up the bones once the tree is complete. The names in this table tie the two sides together:
// objects get them through boneName, which indexes by enum value, so the order must match
// HumanBone.
constexpr std::array<std::string_view, kHumanBoneCount> kBoneNames = {
    "Hips",         "Spine",         "Head",          "LeftUpperArm",  "LeftLowerArm",
    "LeftHand",     "RightUpperArm", "RightLowerArm", "RightHand",     "LeftUpperLeg",
    "LeftLowerLeg", "LeftFoot",      "RightUpperLeg", "RightLowerLeg", "RightFoot",
};

SceneObject* addBone(SceneObject& parent, HumanBone bone, glm::vec3 joint, FigureBone::Shape shape, glm::vec3 size,
                     glm::vec3 center, glm::vec3 color) {
    SceneObject* o = parent.scene()->createObject(std::string(boneName(bone)), &parent);
    o->transform().setLocalPosition(joint);
    auto* b = o->addComponent<FigureBone>();
    b->shape = shape;
    b->size = size;
    b->center = center;
    b->color = color;
    return o;
}

}  // namespace

// Count and values outside the enum give "?" instead of reading past the table.
std::string_view boneName(HumanBone bone) {
    int i = int(bone);
    return i >= 0 && i < kHumanBoneCount ? kBoneNames[std::size_t(i)] : std::string_view("?");
}

void FigureBone::describe(Describer& d) {
    MALLDAY_FIELDS(d, shape);  // 0 box, 1 capsule, 2 sphere
    MALLDAY_FIELDS(d, size, center, color, mesh);
}

SceneObject* FigureBuilder::buildHumanoid(SceneObject& root, float height) {
    // All lengths below are for 1.8 m and are multiplied by k: height 0.9 gives k = 0.5 and hips
    // at 0.475. A height of 0.1 or less, zero and negatives included, falls back to the 1.8 m
    // figure.
    const float k = height > 0.1f ? height / 1.8f : 1.0f;
    using S = FigureBone::Shape;
    const glm::vec3 skin(0.85f, 0.7f, 0.55f), shirt(0.25f, 0.45f, 0.75f), trousers(0.2f, 0.2f, 0.3f);

    // Lengths at 1.8 m: legs 0.45 + 0.42 with the hip joint at 0.9, trunk 0.55, head 0.25.
    SceneObject* hips = addBone(root, HumanBone::Hips, glm::vec3(0, 0.95f, 0) * k, S::Box,
                                glm::vec3(0.32f, 0.2f, 0.2f) * k, {}, trousers);
    SceneObject* spine = addBone(*hips, HumanBone::Spine, glm::vec3(0, 0.1f, 0) * k, S::Box,
                                 glm::vec3(0.38f, 0.5f, 0.22f) * k, glm::vec3(0, 0.25f, 0) * k, shirt);
    addBone(*spine, HumanBone::Head, glm::vec3(0, 0.55f, 0) * k, S::Sphere, glm::vec3(0.22f, 0.26f, 0.24f) * k,
            glm::vec3(0, 0.13f, 0) * k, skin);

    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;  // left is -X
        const HumanBone upperArm = side == 0 ? HumanBone::LeftUpperArm : HumanBone::RightUpperArm;
        // A limb's centre lies half its length below the joint, so the shape spans from this joint
        // to the next: 0.3 long, centre at -0.15, elbow at -0.3.
        SceneObject* ua = addBone(*spine, upperArm, glm::vec3(0.24f * x, 0.47f, 0) * k, S::Capsule,
                                  glm::vec3(0.09f, 0.3f, 0.09f) * k, glm::vec3(0, -0.15f, 0) * k, shirt);
        // The +1 and +2 rely on HumanBone listing upper, lower and end bone of a limb
        // consecutively; reordering the enum would misname the bones.
        SceneObject* la = addBone(*ua, HumanBone(int(upperArm) + 1), glm::vec3(0, -0.3f, 0) * k, S::Capsule,
                                  glm::vec3(0.08f, 0.27f, 0.08f) * k, glm::vec3(0, -0.135f, 0) * k, skin);
        addBone(*la, HumanBone(int(upperArm) + 2), glm::vec3(0, -0.27f, 0) * k, S::Box,
                glm::vec3(0.06f, 0.16f, 0.09f) * k, glm::vec3(0, -0.08f, 0) * k, skin);

        const HumanBone upperLeg = side == 0 ? HumanBone::LeftUpperLeg : HumanBone::RightUpperLeg;
        SceneObject* ul = addBone(*hips, upperLeg, glm::vec3(0.1f * x, -0.05f, 0) * k, S::Capsule,
                                  glm::vec3(0.13f, 0.45f, 0.13f) * k, glm::vec3(0, -0.225f, 0) * k, trousers);
        SceneObject* ll = addBone(*ul, HumanBone(int(upperLeg) + 1), glm::vec3(0, -0.45f, 0) * k, S::Capsule,
                                  glm::vec3(0.11f, 0.42f, 0.11f) * k, glm::vec3(0, -0.21f, 0) * k, trousers);
        // The ankle ends up at 0.9 - 0.45 - 0.42 = 0.03, half the foot's 0.06 height, so the sole
        // rests at the root's ground level.
        addBone(*ll, HumanBone(int(upperLeg) + 2), glm::vec3(0, -0.42f, 0) * k, S::Box,
                glm::vec3(0.1f, 0.06f, 0.24f) * k, glm::vec3(0, 0, 0.06f) * k, trousers);
    }
    // This has to come last, since the animator finds bones by name among its descendants.
    if (auto* animator = root.getComponent<Animator>()) animator->rebindBones();
    return hips;
}

}  // namespace platform
