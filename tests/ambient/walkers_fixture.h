// A 30 x 30 m walkable floor with route markers, walkers on crowd agents, stepped at 60 frames a second.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/engine/install_systems.h"
#include "platform/nav/nav.h"
#include "platform/physics/physics.h"
#include "support/temp_folder.h"

class WalkersFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        // Walkers need only the world, the crowd and their poses.
        using platform::Facility;
        platform::installSystems(engine, {.facilities = Facility::Physics | Facility::Navigation | Facility::Animation,
                                          .navmeshCache = temp.file("navmesh")});
        scene = &engine.scenes().createEmpty("Walkers");
        SetUpFloorOnly();
    }
    // The floor alone, on the current scene (tests that start a fresh scene call it again).
    void SetUpFloorOnly() {
        platform::SceneObject* floor = scene->createObject("Floor");
        auto* ground = floor->addComponent<platform::NavMeshSource>();
        ground->shape = platform::NavMeshSource::Shape::Plane;
        ground->size = {30.0f, 0.0f, 30.0f};
    }

    // Marker objects under `parent` (or at the root), one per point, in order.
    std::vector<platform::SceneObject*> markers(const std::vector<glm::vec3>& points,
                                                platform::SceneObject* parent = nullptr) {
        std::vector<platform::SceneObject*> out;
        for (std::size_t i = 0; i < points.size(); ++i) {
            platform::SceneObject* m = scene->createObject("Point" + std::to_string(i), parent);
            m->transform().setPosition(points[i]);
            out.push_back(m);
        }
        return out;
    }
    // A walker with an agent, an animator and a kinematic capsule (so trigger volumes see it), not yet
    // carrying its behaviour.
    platform::SceneObject* walker(glm::vec3 at, const char* name = "Walker") {
        platform::SceneObject* w = scene->createObject(name);
        w->transform().setPosition(at);
        w->addComponent<platform::NavAgent>();
        w->addComponent<platform::Animator>();
        auto* body = w->addComponent<platform::Rigidbody>();
        body->isKinematic = true;
        auto* capsule = w->addComponent<platform::CapsuleCollider>();
        capsule->setCentre({0, 0.9f, 0});
        capsule->setRadius(0.3f);
        capsule->setHeight(1.8f);
        return w;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    // Steps for `seconds`, calling `watch` after every frame.
    void run(double seconds, const std::function<void()>& watch) {
        for (int i = 0; i < int(seconds * 60.0); ++i) {
            step();
            watch();
        }
    }
    // The index values a walker heads for over `seconds`, each change recorded once.
    std::vector<int> indexSequence(const int& index, double seconds) {
        std::vector<int> seen{index};
        run(seconds, [&] {
            if (index != seen.back()) seen.push_back(index);
        });
        return seen;
    }

    TempFolder temp;
    platform::Engine engine;
    platform::Scene* scene = nullptr;
};
