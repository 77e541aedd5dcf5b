// A scene tool: calls an operation of a component on an object, once after a delay or on every
// physics step, so a scene can run timers and releases that no component runs by itself.
#pragma once

#include <string>

#include "platform/scene/scene.h"

class TimedCall : public platform::Component {
    MALLDAY_COMPONENT(TimedCall)
public:
    platform::Ref<platform::SceneObject> target;    // "target": the object carrying the component
    std::string component;                          // "component": its registered type name
    std::string operation;                          // "operation": listed by that type's describe()
    platform::Ref<platform::SceneObject> argument;  // "argument": passed when the operation takes an object
    float delay = 0.0f;                             // "delay": scaled seconds before the first call
    bool everyPhysicsStep = false;                  // "everyPhysicsStep": after the delay, call on every step

    void onFirstFrame() override;
    void onPhysicsStep() override;
    void describe(platform::Describer& d) override;

private:
    platform::Routine callLater();
    void call();
    bool due_ = false;     // the delay is over
    bool failed_ = false;  // a bad binding is reported once and then left alone
};
