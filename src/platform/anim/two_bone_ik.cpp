// Two-bone IK by the law of cosines: place the middle joint, then turn the segments onto it.
#include "platform/anim/two_bone_ik.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

namespace platform {

namespace {

// A unit vector at right angles to `v`.
glm::vec3 anyPerpendicular(glm::vec3 v) {
    glm::vec3 axis = std::abs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(v, axis));
}

// The shortest turn from direction a to direction b (neither needs to be unit length).
glm::quat turn(glm::vec3 a, glm::vec3 b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return glm::quat(1, 0, 0, 0);
    return glm::normalize(glm::rotation(a / la, b / lb));  // renormalised: nearly opposite directions lose precision
}

}  // namespace

TwoBoneSolution solveTwoBone(glm::vec3 root, glm::vec3 mid, glm::vec3 end, glm::vec3 target, glm::vec3 bendHint) {
    TwoBoneSolution out;
    const float a = glm::distance(root, mid);
    const float b = glm::distance(mid, end);
    glm::vec3 toTarget = target - root;
    float d = glm::length(toTarget);
    if (a < 1e-5f || b < 1e-5f) return out;
    const float eps = 1e-4f * (a + b);
    out.reached = d <= a + b + eps && d >= std::abs(a - b) - eps;
    glm::vec3 u = d > 1e-6f ? toTarget / d : glm::normalize(end - root);
    d = std::clamp(d, std::abs(a - b) + eps, a + b - eps);

    // The side the middle joint goes to: the hint without its part along the reach.
    glm::vec3 side = bendHint - glm::dot(bendHint, u) * u;
    if (glm::length(side) < 1e-4f) {
        glm::vec3 current = (mid - root) - glm::dot(mid - root, u) * u;
        side = glm::length(current) > 1e-4f ? current : anyPerpendicular(u);
    }
    side = glm::normalize(side);

    // Law of cosines for the angle at the root between the reach and the upper segment.
    float cosRoot = std::clamp((a * a + d * d - b * b) / (2.0f * a * d), -1.0f, 1.0f);
    float sinRoot = std::sqrt(std::max(0.0f, 1.0f - cosRoot * cosRoot));
    glm::vec3 midWanted = root + a * (cosRoot * u + sinRoot * side);
    glm::vec3 endWanted = root + d * u;

    out.rootTurn = turn(mid - root, midWanted - root);
    glm::vec3 endAfterRoot = root + out.rootTurn * (end - root);
    // midTurn is applied before rootTurn, so express the lower segment's turn in that frame.
    glm::quat lowerTurn = turn(endAfterRoot - midWanted, endWanted - midWanted);
    out.midTurn = glm::inverse(out.rootTurn) * lowerTurn * out.rootTurn;
    return out;
}

glm::quat lookAtTurn(glm::vec3 from, glm::vec3 forward, glm::vec3 target, float weight, float maxDegrees) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    glm::vec3 want = target - from;
    if (weight <= 0.0f || glm::length(want) < 1e-4f || glm::length(forward) < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::quat full = turn(forward, want);
    float angle = glm::angle(full);
    float limit = glm::radians(maxDegrees);
    if (angle > limit) full = glm::slerp(glm::quat(1, 0, 0, 0), full, limit / angle);
    return glm::slerp(glm::quat(1, 0, 0, 0), full, weight);
}

}  // namespace platform
