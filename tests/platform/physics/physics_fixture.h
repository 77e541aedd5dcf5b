// A small physics scene for tests: an engine with physics, an empty scene, shape helpers, and a
// component that writes down every trigger and collision call it gets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "support/frames.h"

namespace physics_test {

using namespace platform;

class Recorder : public Component {
    MALLDAY_COMPONENT(Recorder)
public:
    std::vector<std::string> calls;
    std::vector<Contact> contacts;
    void onTriggerEnter(SceneObject& other) override { calls.push_back("enter " + other.name()); }
    void onTriggerLeave(SceneObject& other) override { calls.push_back("leave " + other.name()); }
    void onCollision(const Contact& contact) override {
        calls.push_back("hit " + contact.other->name());
        contacts.push_back(contact);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { resetPhysicsLayers(); }
    ~PhysicsTest() override { resetPhysicsLayers(); }

    // Physics steps of 0.02 s, one per frame.
    void steps(int count) {
        runFrames(engine, count, Clock::kPhysicsStep);
    }

    SceneObject* object(const std::string& name, glm::vec3 position, SceneObject* parent = nullptr) {
        SceneObject* o = scene.createObject(name, parent);
        o->transform().setPosition(position);
        return o;
    }
    BoxCollider* box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
        auto* c = object(name, position)->addComponent<BoxCollider>();
        c->setSize(size);
        c->setTrigger(trigger);
        return c;
    }
    // A box standing for the ground: 20 x 1 x 20, its top at y = 0.
    BoxCollider* floor() { return box("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
    Rigidbody* body(Collider* collider, float mass = 1.0f) {
        auto* rb = collider->object().addComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }
    Recorder* record(SceneObject* o) { return o->addComponent<Recorder>(); }

    Engine engine;
    // The world alone: what the bodies do, with nothing else in the frame.
    PhysicsSystem& physics = installPhysics(engine);
    Scene& scene = engine.scenes().createEmpty("Test");
};

}  // namespace physics_test
