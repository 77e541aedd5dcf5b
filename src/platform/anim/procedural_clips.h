// Procedural clips: poses of the humanoid's bones as functions of time (private to anim).
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/anim/figure.h"

namespace platform {

// Joint angles in degrees (X pitch, Y yaw, Z roll, applied yaw-pitch-roll) on top of the rest
// pose, plus a shift of the hips. Poses blend linearly; the angles stay small enough for that.
// They stay angles up to the bones: the clips make them as sines of time every frame and the
// blends (locomotion's idle, walk and run, cross-fades) mix whole poses, so turning each moving
// bone's angles into a rotation once, after the blend, is the least work; rotations kept per pose
// would need that for every pose mixed, and mixing rotations would move the bones that turn about
// two axes (spine, upper arms, hips) off the poses the figures show now.
struct Pose {
    std::array<glm::vec3, kHumanBoneCount> angles{};
    glm::vec3 hipsOffset{0.0f};

    glm::vec3& operator[](HumanBone b) { return angles[std::size_t(b)]; }
    const glm::vec3& operator[](HumanBone b) const { return angles[std::size_t(b)]; }
};
Pose blendPoses(const Pose& a, const Pose& b, float t);

enum class ClipKind {
    Idle,
    WalkForward,
    Run,
    Talking,
    LookingDown,
    Accident,
    Sitting,
    Driving,
    Jump,
    Fly,
    Aim,
    Locomotion,
    Count
};

std::optional<ClipKind> clipByName(std::string_view name);
std::string_view clipName(ClipKind kind);
bool clipLoops(ClipKind kind);
float clipLength(ClipKind kind);  // seconds of one cycle, or of the whole clip when it does not loop

// How fast a clip's time runs for a blend value (1 for clips that ignore the blend).
float clipRate(ClipKind kind, float blend);

// The pose at `time` seconds into the clip. `blend` feeds clips that follow a parameter:
// locomotion goes idle (0), walk (1), run (2 and more) and speeds its cycle up with it.
Pose sampleClip(ClipKind kind, float time, float blend);

}  // namespace platform
