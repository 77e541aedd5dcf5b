// The base of every component: the engine's callbacks, the enabled flag, routines and delayed calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/describe.h"
#include "platform/scene/ref.h"
#include "platform/time/routine_list.h"

namespace platform {

class SceneObject;
class Transform;
class Scenes;
struct Contact;

// Gives a component class its registered type name. Put it first in the class body.
#define MALLDAY_COMPONENT(Type)                                     \
public:                                                             \
    static constexpr std::string_view TypeName = #Type;             \
    std::string_view typeName() const override { return TypeName; } \
    std::size_t reflectedSize() const override { return sizeof(Type); }

class Component : public Tracked {
public:
    static constexpr std::string_view TypeName = "Component";
    ~Component() override;

    virtual std::string_view typeName() const = 0;
    // Lists the fields and operations of the component (see platform/scene/describe.h).
    virtual void describe(Describer& d) {}
    // The size of the class named in MALLDAY_COMPONENT: fields inside it are reached straight
    // from the type's table (platform/scene/reflection.h).
    virtual std::size_t reflectedSize() const { return 0; }

    SceneObject& object() const { return *object_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool hasWoken() const { return woken_; }

    // Routines run while the object is active in the hierarchy; deactivating or destroying it
    // stops them. Starting one on an inactive object logs an error and does nothing.
    std::uint64_t startRoutine(std::string_view name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopRoutine(std::uint64_t id);
    void stopAllRoutines();
    bool isRoutineRunning(std::string_view name) const;

    // Delayed calls of a described operation (taking no argument) by name, in scaled seconds.
    // They go on while the object is inactive and end with the component.
    void invoke(std::string_view operation, double delaySeconds);
    void invokeRepeating(std::string_view operation, double delaySeconds, double periodSeconds);
    void cancelInvoke(std::string_view operation);
    void cancelAllInvokes();
    bool isInvoking(std::string_view operation) const;

    // Calls an operation listed in describe() by name. Returns false (and logs) when there is
    // none or the arguments do not fit.
    bool callOperation(std::string_view name, const std::vector<Value>& args = {}, Value* result = nullptr);
    bool hasOperation(std::string_view name);

    // --- Callbacks, named after what they mean (order rules in platform/scene/scene.h) ---
    virtual void onWake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onFirstFrame() {}
    // The empty frame callbacks note that the component's class has none of its own, so the
    // frame's phases pass it by from then on (an override is never noted).
    virtual void onFrame() { unused_ |= kNoFrame; }
    virtual void onPhysicsStep() { unused_ |= kNoPhysicsStep; }
    virtual void onAfterFrame() { unused_ |= kNoAfterFrame; }
    virtual void onTriggerEnter(SceneObject& other) {}
    virtual void onTriggerLeave(SceneObject& other) {}
    virtual void onCollision(const Contact& contact) {}
    virtual void onGui() { unused_ |= kNoGui; }
    virtual void onIkPass(int layer) { unused_ |= kNoIkPass; }
    virtual void onDestroy() {}
    virtual void onAppPause(bool paused) {}
    virtual void onAppQuit() {}
    // Fields were written by name (a scene file, a copy, the inspector, the driver): a component
    // that hands its fields on elsewhere (a collider to its physics world) takes them in here.
    virtual void onFieldsWritten() {}

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Scenes;

    enum UnusedCallback : std::uint8_t {
        kNoFrame = 1,
        kNoPhysicsStep = 2,
        kNoAfterFrame = 4,
        kNoGui = 8,
        kNoIkPass = 16,
    };

    SceneObject* object_ = nullptr;
    RoutineList routines_;
    std::uint8_t unused_ = 0;  // frame callbacks found empty
    bool enabled_ = true;
    bool woken_ = false;
    bool live_ = false;  // enabled and active in the hierarchy: receives frame callbacks
    bool firstFrameDone_ = false;
    bool destroyed_ = false;
    std::uint64_t enabledFrame_ = 0;
    std::size_t liveIndex_ = 0;  // slot in Scenes::live_ while live
};

}  // namespace platform
