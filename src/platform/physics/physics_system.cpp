// The physics system: a world per scene, made on first use and dropped with its scene.
#include "platform/physics/physics_system.h"

#include <algorithm>

#include "platform/physics/physics.h"
#include "platform/physics/world.h"

namespace platform {
namespace {

PhysicsSystem* currentSystem = nullptr;

// Moves a component from one world to another (its object went to the survivors' scene).
void rehome(Component& c, detail::PhysicsWorld& from, detail::PhysicsWorld& to) {
    if (auto* body = dynamic_cast<Rigidbody*>(&c)) {
        from.remove(*body);
        to.add(*body);
    } else if (auto* collider = dynamic_cast<Collider*>(&c)) {
        from.remove(*collider, false);
        to.add(*collider);
    } else if (auto* joint = dynamic_cast<Joint*>(&c)) {
        from.remove(*joint);
        to.add(*joint);
    } else if (auto* vehicle = dynamic_cast<VehicleController*>(&c)) {
        from.remove(*vehicle);
        to.add(*vehicle);
    }
}

}  // namespace

PhysicsSystem::PhysicsSystem(EngineCore& engine)
    : engine_(engine), self_(std::make_shared<PhysicsSystem*>(this)), previous_(currentSystem) {
    currentSystem = this;
    std::weak_ptr<PhysicsSystem*> self = self_;
    engine_.scenes().addSceneListener(nullptr, [self](Scene& scene) {
        if (auto system = self.lock(); system && *system) (*system)->sceneUnloading(scene);
    });
}

PhysicsSystem::~PhysicsSystem() {
    *self_ = nullptr;
    // Worlds go first: they cut every component's link to them.
    worlds_.clear();
    if (currentSystem == this) currentSystem = previous_;
}

PhysicsSystem* PhysicsSystem::current() { return currentSystem; }

void PhysicsSystem::physicsStep(double step) {
    // Index loop: a callback may load nothing here (loads wait for the frame's end), but it may
    // make a world by enabling a collider in a scene that had none.
    for (std::size_t i = 0; i < worlds_.size(); ++i) worlds_[i]->step(float(step));
}

void PhysicsSystem::setGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    for (auto& world : worlds_) world->dynamics().setGravity(detail::toBt(gravity));
}

detail::PhysicsWorld* PhysicsSystem::worldFor(Scene* scene) {
    if (!scene) return nullptr;
    for (auto& world : worlds_)
        if (world->scene() == scene) return world.get();
    worlds_.push_back(std::make_unique<detail::PhysicsWorld>(scene, *this));
    return worlds_.back().get();
}

void PhysicsSystem::sceneUnloading(Scene& scene) {
    auto it = std::find_if(worlds_.begin(), worlds_.end(), [&](auto& w) { return w->scene() == &scene; });
    if (it == worlds_.end()) return;
    std::unique_ptr<detail::PhysicsWorld> world = std::move(*it);
    worlds_.erase(it);
    // Objects that survive the load take their physics along; bodies move before what hangs on them.
    for (Component* c : world->strangers())
        if (detail::PhysicsWorld* to = worldFor(c->object().scene())) rehome(*c, *world, *to);
}

PhysicsSystem& installPhysics(EngineCore& engine) {
    if (PhysicsSystem* existing = engine.system<PhysicsSystem>()) return *existing;
    return *engine.addSystem(std::make_unique<PhysicsSystem>(engine));
}

// --- Physics: gravity ---

glm::vec3 Physics::gravity() {
    PhysicsSystem* system = PhysicsSystem::current();
    return system ? system->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::setGravity(glm::vec3 gravity) {
    if (PhysicsSystem* system = PhysicsSystem::current()) system->setGravity(gravity);
}

}  // namespace platform
