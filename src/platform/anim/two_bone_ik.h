// The analytic two-bone IK solver and the look-at turn used by the animator's IK pass.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

// World-space rotations that bring the end of the chain root - mid - end to the target: first
// turn the lower segment about `mid` by `midTurn`, then the whole chain about `root` by
// `rootTurn`. New world rotations: root' = rootTurn * root, mid' = rootTurn * midTurn * mid.
struct TwoBoneSolution {
    glm::quat rootTurn{1, 0, 0, 0};
    glm::quat midTurn{1, 0, 0, 0};
    bool reached = false;  // false when the target is beyond the chain's reach (it points at it)
};

// The middle joint bends towards `bendHint` (a direction: knees forward, elbows back). Segment
// lengths are kept; a target out of reach gets the chain stretched towards it.
TwoBoneSolution solveTwoBone(glm::vec3 root, glm::vec3 mid, glm::vec3 end, glm::vec3 target, glm::vec3 bendHint);

// The world turn that points `forward` (a world direction) at `target` seen from `from`, scaled
// by `weight` and limited to `maxDegrees`.
glm::quat lookAtTurn(glm::vec3 from, glm::vec3 forward, glm::vec3 target, float weight, float maxDegrees = 80.0f);

}  // namespace platform
