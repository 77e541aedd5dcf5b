// A small walkable test floor: a 20 x 20 m plane with a wall across the middle, open at both ends.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/nav/nav.h"
#include "support/frames.h"

namespace navtest {

using namespace platform;

// The wall stands along x = 0 from z = -6 to z = 6; walkers from (-5, 0, 0) to (5, 0, 0) go round.
inline void buildFloorWithWall(Scene& scene, float wallLength = 12.0f) {
    SceneObject* floor = scene.createObject("Floor");
    auto* ground = floor->addComponent<NavMeshSource>();
    ground->shape = NavMeshSource::Shape::Plane;
    ground->size = {20.0f, 0.0f, 20.0f};
    SceneObject* wall = scene.createObject("Wall");
    wall->transform().setPosition({0.0f, 1.0f, 0.0f});
    auto* box = wall->addComponent<NavMeshSource>();
    box->size = {1.0f, 2.0f, wallLength};
    box->walkable = false;
}

inline bool insideWall(glm::vec3 p, float wallLength = 12.0f) {
    return std::abs(p.x) < 0.5f && std::abs(p.z) < wallLength * 0.5f;
}

class NavFixture : public ::testing::Test {
protected:
    void SetUp() override {
        cacheDir = std::filesystem::temp_directory_path() /
                   ("mallday-nav-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(cacheDir);
        // The navmesh and crowd alone; the agents need no world or poses here.
        nav = installNavigation(engine, cacheDir.string());
        scene = &engine.scenes().createEmpty("NavTest");
        buildFloorWithWall(*scene);
    }
    void TearDown() override { std::filesystem::remove_all(cacheDir); }
    void step(int frames = 1) {
        runFrames(engine, frames);
    }
    NavAgent* addWalker(glm::vec3 at, const char* name = "Walker") {
        SceneObject* o = scene->createObject(name);
        o->transform().setPosition(at);
        return o->addComponent<NavAgent>();
    }
    // Steps until the agent is within `distance` of `goal` or `seconds` have passed.
    bool walkUntilNear(NavAgent* agent, glm::vec3 goal, float distance, double seconds) {
        for (int i = 0; i < int(seconds * 60.0); ++i) {
            step();
            if (glm::distance(agent->transform().position(), goal) < distance) return true;
        }
        return false;
    }

    Engine engine;
    NavigationSystem* nav = nullptr;
    Scene* scene = nullptr;
    std::filesystem::path cacheDir;
};

}  // namespace navtest
