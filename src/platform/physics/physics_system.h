// The physics system: one Bullet world per loaded scene, stepped in the engine's physics steps.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/engine_core.h"

namespace platform {

namespace detail {
class PhysicsWorld;
}

class PhysicsSystem final : public EngineSystem {
public:
    explicit PhysicsSystem(EngineCore& engine);
    ~PhysicsSystem() override;

    // Each call is one fixed step of `step` scaled seconds in every world, then the trigger and
    // collision callbacks it produced.
    void physicsStep(double step) override;

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(glm::vec3 gravity);

    // The system of the newest engine that installed physics, or nullptr.
    static PhysicsSystem* current();

    // The world of `scene`, made on first use. nullptr for a null scene.
    detail::PhysicsWorld* worldFor(Scene* scene);
    // Worlds in the order they were made (casts look through all of them).
    const std::vector<std::unique_ptr<detail::PhysicsWorld>>& worlds() const { return worlds_; }

private:
    void sceneUnloading(Scene& scene);

    EngineCore& engine_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::vector<std::unique_ptr<detail::PhysicsWorld>> worlds_;
    std::shared_ptr<PhysicsSystem*> self_;  // scene listeners reach the system through this
    PhysicsSystem* previous_ = nullptr;
};

// Adds the physics system to `engine` (once; later calls return the same system). Install it
// before building scenes: colliders enabled without it log an error and do nothing.
PhysicsSystem& installPhysics(EngineCore& engine);

}  // namespace platform
