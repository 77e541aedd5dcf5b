// The walking follow camera: stays behind the level's character at a fixed world offset, with a
// smoothed height. The mouse-look camera on the same object turns it; this never does.
//
// So that a player always sees the character, two things go beyond the fixed offset: inside a
// close-up area (the mall hall, a shop) the offset eases to the area's shorter one, and a wall
// between the character and the camera pulls the camera in front of the wall's face.
#pragma once

#include <cmath>
#include <vector>

#include "platform/physics/layers.h"
#include "platform/scene/scene.h"
#include "player/camera_close_up_area.h"

class smoothFollowPosition : public platform::Component {
    MALLDAY_COMPONENT(smoothFollowPosition)
public:
    platform::Ref<platform::SceneObject> target;  // the character followed; set at start of play
    float distance = 10.0f;                       // behind the target along the world's -Z axis
    float height = 5.0f;                          // wanted height above the target
    float heightDamping = 0.0f;                   // rate of the height smoothing, per second (0: the height stays)

    // Standing colliders on these layers between the character and the camera pull it in.
    platform::LayerMask lineOfSightMask = platform::kNoLayers;
    float lookHeight = 1.4f;  // the point of the character kept in sight, above its origin
    float wallMargin = 0.3f;  // how far in front of a wall's face the camera stops
    // Places with a distance of their own; the smallest one holding the character counts.
    std::vector<platform::Ref<CameraCloseUpArea>> closeUpAreas;
    float closeUpRate = 3.0f;  // how fast the distance eases into and out of an area, per second

    // The area whose distance holds now, if any.
    const CameraCloseUpArea* areaHolding(glm::vec3 point) const;

    void onAfterFrame() override;
    void describe(platform::Describer& d) override;

private:
    bool started_ = false;
    float distanceNow_ = 0.0f, heightNow_ = 0.0f;  // the offset eased towards the area's
    float openY_ = 0.0f;                           // the smoothed height before any wall pulled the camera in
    glm::vec3 lastPlaced_{0.0f};
    // The last line-of-sight answer: the open place, the followed position, where the camera went.
    glm::vec3 lastOpen_{NAN}, lastFollowed_{NAN}, lastPulled_{0.0f};
    static constexpr int kFramesOnOneAnswer = 15;
    int framesOnLastAnswer_ = 0;
};
