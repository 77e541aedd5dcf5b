// The walking character's trigger handler: destinations, boarding, the cart, shop stops, cut-scenes.
#pragma once

#include "platform/events/events.h"
#include "platform/scene/scene.h"

class RovPlayerTriggerHandler : public platform::Component {
    MALLDAY_COMPONENT(RovPlayerTriggerHandler)
public:
    // The walking character reached the level's destination.
    static inline platform::StaticEvent<> onPlayerRached;
    // The walking character entered the volume that starts the mid-level cut-scene.
    static inline platform::StaticEvent<> onIntermediateCutScene;
};
