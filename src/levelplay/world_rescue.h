// Puts the character or the vehicle in play back on the way when it has left the world: below the
// ground, outside the hedge round the town, or a vehicle lying on its side or roof for a few
// seconds. It stands on the nearest road or walkway point, facing along it, a short message says
// so, and the level goes on.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/scene/scene.h"

class KelGamePlayManager;

class WorldRescue : public platform::Component {
    MALLDAY_COMPONENT(WorldRescue)
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    platform::Ref<KelGamePlayManager> gameManager;  // its character and vehicle in play are watched
    ObjectRef wayPoints;                            // children: road and walkway points, facing along the way
    glm::vec3 boundsCentre{0.0f};                   // the inside of the world's edge
    glm::vec3 boundsSize{170.0f, 80.0f, 300.0f};
    float lowestY = -2.0f;           // below this a thing has fallen through the ground
    float upturnedSeconds = 3.0f;    // a vehicle this long on its side or roof is righted
    float upturnedUpY = 0.4f;        // its up axis pointing less upwards than this counts as upturned
    ObjectRef message;               // shown for messageSeconds with the text below
    float messageSeconds = 2.5f;
    std::string vehicleMessage = "Back on the road";
    std::string walkerMessage = "Back on the way";

    // Where `object` goes: the nearest way point, or null when there are none.
    platform::SceneObject* nearestWayPoint(glm::vec3 from) const;
    // Whether `point` lies inside the world's edge (height aside from the lowest level).
    bool insideWorld(glm::vec3 point) const;
    // Stands `object` on the nearest way point facing along it, stops it and shows the message.
    void putBack(platform::SceneObject& object, bool isVehicle);

    void onFrame() override;
    void describe(platform::Describer& d) override;

private:
    bool needsPutBack(platform::SceneObject& object, bool isVehicle, float deltaTime);

    float upturnedFor_ = 0.0f;  // seconds the vehicle has lain upturned
    float messageLeft_ = 0.0f;
};
