// The way the guidance on screen shows (distance, compass, marks, map): what the player is to reach
// next and who is on the move. The level's way finder shows itself here on waking; the screens
// stand below the level and read it only through this face.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/ref.h"

namespace platform {
class SceneObject;
}

class ShownWay {
public:
    // The scene's way; empty until a way finder wakes, and again once it is destroyed.
    static inline platform::TrackedPtr<const ShownWay> current;

    // What the beacon stands over and who is on the move, as of the last frame; either may be empty.
    virtual platform::SceneObject* target() const = 0;
    virtual platform::SceneObject* mover() const = 0;
    // Metres along the ground from the mover to the target; negative while there is no way to show.
    virtual float distanceToTarget() const = 0;
    // Where the way turns next (the next corner of the walkable path, or the target itself where
    // the ground gives none), and the rest of the way from there to the target. Meaningful only
    // while there is a target and a mover.
    virtual glm::vec3 nextCorner() const = 0;
    virtual std::vector<glm::vec3> wayAhead() const = 0;

protected:
    ~ShownWay() = default;
};
