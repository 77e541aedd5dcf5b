// A place whose inside needs the walking camera closer than out in the street: the mall hall, a
// shop. The walking camera lists the areas it knows and takes the distance of the smallest one
// that holds the character.
#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/scene.h"

class CameraCloseUpArea : public platform::Component {
    MALLDAY_COMPONENT(CameraCloseUpArea)
public:
    glm::vec3 size{10.0f, 6.0f, 10.0f};  // the box, centred on the object, along the world's axes, metres
    float distance = 5.0f;               // the walking camera's distance behind the character in here
    float height = 3.0f;                 // and its height above the character

    bool holds(glm::vec3 point) const;
    float volume() const { return size.x * size.y * size.z; }
    void describe(platform::Describer& d) override;
};
