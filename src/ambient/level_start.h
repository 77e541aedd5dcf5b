// Where the level being played starts its walking character and its vehicle. The level's record
// shows itself here on waking; the ambient world stands below the level and reads it only through
// this face.
#pragma once

#include "platform/scene/ref.h"

namespace platform {
class SceneObject;
}

class LevelStart {
public:
    // The level set up last; empty until a level record wakes, and again once it is destroyed.
    static inline platform::TrackedPtr<const LevelStart> current;

    virtual platform::SceneObject* playerStart() const = 0;   // start pose of the walking character
    virtual platform::SceneObject* vehicleStart() const = 0;  // start pose of the vehicle

protected:
    ~LevelStart() = default;
};
