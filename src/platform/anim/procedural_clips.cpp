// The built-in clips: sinusoidal cycles for the looping ones, key poses for the one-shot ones.
//
// Angle signs on the figure (+Y up, +Z forward, left = -X): a positive X angle swings a hanging
// limb backwards and leans the trunk or tips the head forward; a negative Z angle lifts the left
// arm out to the side, a positive one the right arm.
#include "platform/anim/procedural_clips.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

namespace platform {

namespace {

using B = HumanBone;
// Turns hertz times seconds into a sine's phase. The cyclic poses take plain seconds and apply it
// themselves, except walk and run, which take a finished phase so that locomotion can give both
// the same one. The keyed clips, accident and jump, compare plain seconds with their key times
// instead.
constexpr float kTwoPi = glm::two_pi<float>();
constexpr float kWalkHz = 0.9f;  // strides per second of the walk cycle
constexpr float kRunHz = 1.4f;

// Indexed by ClipKind in both directions, by clipName and by clipByName, so the order must match
// the enum.
constexpr std::array<std::string_view, int(ClipKind::Count)> kNames = {
    "idle",    "walk_fwd", "run",  "talking", "lookingdown", "accident",
    "sitting", "driving",  "jump", "fly",     "aim",         "locomotion"};

// Eases from 0 to 1 with no speed at either end, so movement between keys starts and stops softly;
// 0.25 gives about 0.16. The clamp makes inputs outside 0..1 stay at the nearest end.
float smooth(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

// Arms hanging relaxed, a little away from the body.
void relaxedArms(Pose& p) {
    p[B::LeftUpperArm].z = -5.0f;
    p[B::RightUpperArm].z = 5.0f;
    p[B::LeftLowerArm].x = -8.0f;
    p[B::RightLowerArm].x = -8.0f;
}

Pose idle(float t) {
    Pose p;
    relaxedArms(p);
    float breath = std::sin(kTwoPi * 0.3f * t);
    p[B::Spine].x = 1.5f * breath;
    // The head tips against the trunk, which takes back 1 of the 1.5 degrees and keeps the gaze
    // nearly steady.
    p[B::Head].x = -1.0f * breath;
    // Added to the angles from relaxedArms with opposite signs, so both arms move outwards
    // together: -6.5 and 6.5 degrees at full breath.
    p[B::LeftUpperArm].z -= 1.5f * breath;
    p[B::RightUpperArm].z += 1.5f * breath;
    p[B::Hips].z = 1.0f * std::sin(kTwoPi * 0.15f * t);
    return p;
}

// One stride cycle at phase `ph` (radians): the left leg swings forward while sin(ph) rises.
Pose stride(float ph, float legSwing, float kneeLift, float armSwing, float elbow, float lean, float bob) {
    Pose p;
    float s = std::sin(ph), c = std::cos(ph);
    // Negative X is forwards, so at a phase of a quarter turn the walk has the left leg 25 degrees
    // forward, the right one 25 back, and the arms swung the opposite way to the legs.
    p[B::LeftUpperLeg].x = -legSwing * s;
    p[B::RightUpperLeg].x = legSwing * s;
    // The cosine is positive just while the left leg swings forward, so the knee bends then and
    // the foot clears the ground; the right knee uses the other half of the cycle. The constant 5
    // degrees keep a knee from locking straight. In a walk at phase 0 the left knee is at 40 and
    // the right at 5.
    p[B::LeftLowerLeg].x = 5.0f + kneeLift * std::max(0.0f, c);
    p[B::RightLowerLeg].x = 5.0f + kneeLift * std::max(0.0f, -c);
    p[B::LeftFoot].x = -8.0f * s;
    p[B::RightFoot].x = 8.0f * s;
    p[B::LeftUpperArm].x = armSwing * s;
    p[B::RightUpperArm].x = -armSwing * s;
    p[B::LeftUpperArm].z = -6.0f;
    p[B::RightUpperArm].z = 6.0f;
    p[B::LeftLowerArm].x = -elbow;
    p[B::RightLowerArm].x = -elbow;
    p[B::Spine].x = lean;
    p[B::Spine].y = 5.0f * s;
    p[B::Hips].y = -4.0f * s;
    // Doubling the phase gives two dips per stride. The offset is 0 as the legs pass each other
    // and -2 * bob when they are furthest apart, which is 3 cm down for the walk.
    p.hipsOffset.y = bob * (std::cos(2.0f * ph) - 1.0f);
    return p;
}
Pose walk(float ph) { return stride(ph, 25.0f, 35.0f, 20.0f, 15.0f, 3.0f, 0.015f); }
Pose run(float ph) { return stride(ph, 45.0f, 75.0f, 40.0f, 80.0f, 12.0f, 0.03f); }

Pose talking(float t) {
    Pose p = idle(t);
    // Added, so idle's breathing stays in the head, while the plain assignments below replace
    // idle's values. The differing rates keep the gestures from falling into one visible rhythm.
    p[B::Head].x += 5.0f * std::sin(kTwoPi * 0.7f * t);
    p[B::Head].y = 8.0f * std::sin(kTwoPi * 0.31f * t);
    p[B::RightUpperArm].x = -30.0f + 10.0f * std::sin(kTwoPi * 0.5f * t);
    p[B::RightUpperArm].z = 12.0f;
    p[B::RightLowerArm].x = -60.0f + 20.0f * std::sin(kTwoPi * 1.1f * t);
    p[B::RightHand].z = 15.0f * std::sin(kTwoPi * 0.9f * t);
    return p;
}

Pose lookingDown(float t) {
    Pose p = idle(t);
    p[B::Head].x = 35.0f + 3.0f * std::sin(kTwoPi * 0.2f * t);
    p[B::Spine].x = 10.0f;
    p[B::LeftUpperArm].x = p[B::RightUpperArm].x = -15.0f;
    p[B::LeftLowerArm].x = p[B::RightLowerArm].x = -70.0f;
    return p;
}

Pose sitting(float t) {
    Pose p;
    // On the 1.8 m figure this is one thigh length, so with the thighs nearly level the feet stay
    // close to the ground. The knees' 85 degrees cancel the hips' -85 and leave the shins upright.
    p.hipsOffset.y = -0.45f;
    p[B::LeftUpperLeg].x = p[B::RightUpperLeg].x = -85.0f;
    p[B::LeftLowerLeg].x = p[B::RightLowerLeg].x = 85.0f;
    p[B::LeftUpperArm].x = p[B::RightUpperArm].x = -25.0f;
    p[B::LeftLowerArm].x = p[B::RightLowerArm].x = -45.0f;
    p[B::Spine].x = 1.0f * std::sin(kTwoPi * 0.3f * t);
    return p;
}

Pose driving(float t) {
    Pose p = sitting(t);
    float steer = std::sin(kTwoPi * 0.25f * t);
    p[B::LeftUpperArm].x = p[B::RightUpperArm].x = -55.0f;
    p[B::LeftLowerArm].x = p[B::RightLowerArm].x = -35.0f;
    // Opposite signs move one hand up as the other goes down: at full steer the left arm is at -50
    // and the right at -60. These lines must follow the shared assignment above, which would
    // overwrite them.
    p[B::LeftUpperArm].x += 5.0f * steer;
    p[B::RightUpperArm].x -= 5.0f * steer;
    p[B::LeftUpperArm].z = -8.0f;
    p[B::RightUpperArm].z = 8.0f;
    p[B::Spine].z = 2.0f * steer;
    return p;
}

Pose fly(float t) {
    Pose p;
    float flutter = std::sin(kTwoPi * 1.5f * t);
    // The other bones hang below Hips, so this tips the whole body forward; the head's -50 brings
    // the face back up to 20 degrees.
    p[B::Hips].x = 70.0f;
    p[B::Head].x = -50.0f;
    p[B::LeftUpperArm].x = p[B::RightUpperArm].x = -160.0f;
    p[B::LeftUpperArm].z = -8.0f + 5.0f * flutter;
    p[B::RightUpperArm].z = 8.0f - 5.0f * flutter;
    p[B::LeftUpperLeg].x = 10.0f + 8.0f * flutter;
    p[B::RightUpperLeg].x = 10.0f - 8.0f * flutter;
    p[B::LeftLowerLeg].x = p[B::RightLowerLeg].x = 15.0f;
    return p;
}

Pose aim(float t) {
    Pose p = idle(t);
    p[B::RightUpperArm].x = -85.0f;
    p[B::RightUpperArm].z = 0.0f;
    p[B::RightLowerArm].x = -5.0f;
    p[B::LeftUpperArm].x = -70.0f;
    // A positive Z angle brings the left arm inwards, across the body towards the raised right
    // arm.
    p[B::LeftUpperArm].z = 25.0f;
    p[B::LeftLowerArm].x = -40.0f;
    p[B::Spine].y = -10.0f;
    p[B::Head].y = 8.0f;
    return p;
}

// Key poses at times, eased between and held after the last.
struct Key {
    float time;
    Pose pose;
};
// Needs at least one key and strictly rising times, which also keeps the divisor above zero. Times
// before the first key give the first pose. For jump at 0.1 s, halfway from stand to crouch, the
// eased factor is 0.5 and the hips are 0.09 down.
Pose keyed(const std::vector<Key>& keys, float t) {
    if (t <= keys.front().time) return keys.front().pose;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t < keys[i].time)
            return blendPoses(keys[i - 1].pose, keys[i].pose,
                              smooth((t - keys[i - 1].time) / (keys[i].time - keys[i - 1].time)));
    return keys.back().pose;
}

Pose accident(float t) {
    // Knocked over backwards: the body falls onto its back with the arms flung out.
    static const std::vector<Key> keys = [] {
        Pose start;
        relaxedArms(start);
        Pose hit = start;
        hit[B::Spine].x = -25.0f;
        hit[B::Head].x = -20.0f;
        hit[B::LeftUpperArm].z = -60.0f;
        hit[B::RightUpperArm].z = 60.0f;
        hit[B::LeftUpperLeg].x = -20.0f;
        // Starts from the rest pose, not from `hit`, so the trunk's backward bend eases out while
        // the hips turn the whole body onto its back.
        Pose down;
        down[B::Hips].x = -85.0f;
        down.hipsOffset = {0.0f, -0.82f, -0.3f};
        down[B::Head].x = -5.0f;
        down[B::LeftUpperArm].z = -80.0f;
        down[B::RightUpperArm].z = 70.0f;
        down[B::LeftUpperArm].x = -30.0f;
        down[B::LeftLowerArm].x = -20.0f;
        down[B::LeftUpperLeg].x = -15.0f;
        down[B::LeftLowerLeg].x = 20.0f;
        down[B::RightLowerLeg].x = 8.0f;
        // The repeated pose makes the body lie still from 0.8 s; the last time must agree with
        // clipLength's 1.2.
        return std::vector<Key>{{0.0f, start}, {0.2f, hit}, {0.8f, down}, {1.2f, down}};
    }();
    return keyed(keys, t);
}

// No key lifts the hips above their rest height, so the pose alone does not take the figure off
// the ground.
Pose jump(float t) {
    static const std::vector<Key> keys = [] {
        Pose stand;
        relaxedArms(stand);
        Pose crouch;
        crouch.hipsOffset.y = -0.18f;
        crouch[B::LeftUpperLeg].x = crouch[B::RightUpperLeg].x = -40.0f;
        crouch[B::LeftLowerLeg].x = crouch[B::RightLowerLeg].x = 70.0f;
        // Thigh, shin and foot add up to -40 + 70 - 30 = 0, which keeps the soles level in the
        // crouch.
        crouch[B::LeftFoot].x = crouch[B::RightFoot].x = -30.0f;
        crouch[B::Spine].x = 20.0f;
        crouch[B::LeftUpperArm].x = crouch[B::RightUpperArm].x = 35.0f;
        Pose reach;
        reach[B::LeftUpperArm].x = reach[B::RightUpperArm].x = -150.0f;
        reach[B::LeftFoot].x = reach[B::RightFoot].x = 25.0f;
        Pose tuck;
        tuck[B::LeftUpperLeg].x = tuck[B::RightUpperLeg].x = -35.0f;
        tuck[B::LeftLowerLeg].x = tuck[B::RightLowerLeg].x = 55.0f;
        tuck[B::LeftUpperArm].x = tuck[B::RightUpperArm].x = -100.0f;
        tuck[B::LeftUpperArm].z = -30.0f;
        tuck[B::RightUpperArm].z = 30.0f;
        Pose land = crouch;
        land.hipsOffset.y = -0.1f;
        // Ends in the pose it starts from, at the 0.95 s that clipLength reports.
        return std::vector<Key>{{0.0f, stand}, {0.2f, crouch}, {0.35f, reach},
                                {0.6f, tuck},  {0.8f, land},   {0.95f, stand}};
    }();
    return keyed(keys, t);
}

}  // namespace

// Does not clamp t: a factor outside 0..1 extrapolates, so the callers here limit it first.
Pose blendPoses(const Pose& a, const Pose& b, float t) {
    Pose out;
    for (std::size_t i = 0; i < a.angles.size(); ++i) out.angles[i] = glm::mix(a.angles[i], b.angles[i], t);
    out.hipsOffset = glm::mix(a.hipsOffset, b.hipsOffset, t);
    return out;
}

std::optional<ClipKind> clipByName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return ClipKind(i);
    return std::nullopt;
}

std::string_view clipName(ClipKind kind) {
    int i = int(kind);
    return i >= 0 && i < int(ClipKind::Count) ? kNames[std::size_t(i)] : std::string_view("?");
}

// Lists the clips built from keys; another keyed clip must be added here or it counts as looping.
bool clipLoops(ClipKind kind) { return kind != ClipKind::Accident && kind != ClipKind::Jump; }

// Locomotion reports the walk's length because sampleClip runs its phase at kWalkHz even when
// running; clipRate supplies the faster steps.
float clipLength(ClipKind kind) {
    switch (kind) {
        case ClipKind::Accident: return 1.2f;
        case ClipKind::Jump: return 0.95f;
        case ClipKind::WalkForward:
        case ClipKind::Locomotion: return 1.0f / kWalkHz;
        case ClipKind::Run: return 1.0f / kRunHz;
        default: return 4.0f;
    }
}

// Goes from 0.6 at idle through 1 at walk to 1.55 at run, without a jump at 1. At blend 2 the
// shared cycle runs at 0.9 * 1.55, about 1.4 strides per second, matching kRunHz, so changing
// either frequency means adjusting the 0.55.
float clipRate(ClipKind kind, float blend) {
    if (kind != ClipKind::Locomotion) return 1.0f;
    float b = std::clamp(blend, 0.0f, 2.0f);
    return b < 1.0f ? 0.6f + 0.4f * b : 1.0f + 0.55f * (b - 1.0f);
}

Pose sampleClip(ClipKind kind, float t, float blend) {
    switch (kind) {
        case ClipKind::Idle: return idle(t);
        case ClipKind::WalkForward: return walk(kTwoPi * kWalkHz * t);
        case ClipKind::Run: return run(kTwoPi * kRunHz * t);
        case ClipKind::Talking: return talking(t);
        case ClipKind::LookingDown: return lookingDown(t);
        case ClipKind::Accident: return accident(t);
        case ClipKind::Sitting: return sitting(t);
        case ClipKind::Driving: return driving(t);
        case ClipKind::Jump: return jump(t);
        case ClipKind::Fly: return fly(t);
        case ClipKind::Aim: return aim(t);
        case ClipKind::Locomotion: {
            // Walk and run share one phase so the feet stay in step while the blend changes.
            float ph = kTwoPi * kWalkHz * t;
            // Both branches yield the plain walk at 1, so crossing it shows no jump. A blend of
            // 1.5 is half walk and half run; beyond 2 it stays at run.
            float b = std::max(0.0f, blend);
            if (b < 1.0f) return blendPoses(idle(t), walk(ph), smooth(b));
            return blendPoses(walk(ph), run(ph), std::min(1.0f, b - 1.0f));
        }
        case ClipKind::Count: break;
    }
    // Count or a value outside the enum gives the rest pose.
    return Pose{};
}

}  // namespace platform
