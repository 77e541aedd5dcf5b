// The base of the third-person rig's behaviours: what the manager calls on the one that runs.
//
// A behaviour sits on the character's object beside BasicBehaviourMobile. When it wakes it finds
// the manager and takes its class's code (a positive number shared by every instance of one
// class); regular behaviours subscribe on their first frame, overriding ones push themselves on
// top when they want to (see basic_behaviour_mobile.h).
#pragma once

#include <string_view>

#include "platform/scene/scene.h"

class BasicBehaviourMobile;

class GenericBehaviour : public platform::Component {
public:
    int speedFloat = 0;  // id of the animation float "Speed"
    platform::Ref<BasicBehaviourMobile> behaviourManager;
    int behaviourCode = 0;  // the code of the concrete class
    bool canSprint = true;  // whether this behaviour allows sprinting now

    // The manager's calls, in this order of slots; they do nothing here.
    virtual void LocalFixedUpdate() {}
    virtual void LocalLateUpdate() {}
    virtual void OnOverride() {}

    int GetBehaviourCode() const { return behaviourCode; }
    bool AllowSprint() const { return canSprint; }

    // The base part of waking; a behaviour that wakes on its own calls this first.
    void onWake() override;
    void describe(platform::Describer& d) override;

    // The code of a behaviour class by its type name: 1, 2, 3... in the order classes are first seen.
    static int codeOf(std::string_view typeName);

protected:
    GenericBehaviour() = default;
};
