// Physics costs: one step with 200 active boxes on a floor, 100 capsule moves (one frame of a
// crowd of movers), 1,000 ray casts into a cluttered scene.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

using namespace platform;

namespace {

struct Fixture {
    Fixture() { setLogToStandardError(false); }
    SceneObject* box(const char* name, glm::vec3 at, glm::vec3 size) {
        SceneObject* o = scene.createObject(name);
        o->transform().setPosition(at);
        o->addComponent<BoxCollider>()->setSize(size);
        return o;
    }
    Engine engine;
    // The world's step alone.
    PhysicsSystem& physics = installPhysics(engine);
    Scene& scene = engine.scenes().createEmpty("Bench");
};

void BM_PhysicsStep200Boxes(benchmark::State& state) {
    Fixture f;
    f.box("Floor", {0, -0.5f, 0}, {100, 1, 100});
    std::vector<Rigidbody*> boxes;
    for (int i = 0; i < 200; ++i) {
        // Ten rows of twenty, two layers high: boxes lean on and bump into each other.
        glm::vec3 at(float(i % 20) * 1.05f - 10.0f, 0.5f + float(i / 100) * 1.02f, float((i / 20) % 5) * 1.05f);
        Rigidbody* rb = f.box("Box", at, {1, 1, 1})->addComponent<Rigidbody>();
        rb->mass = 5;
        boxes.push_back(rb);
    }
    for (int i = 0; i < 25; ++i) f.physics.physicsStep(Clock::kPhysicsStep);
    for (auto _ : state) {
        for (Rigidbody* rb : boxes) rb->wakeUp();  // all 200 stay active
        f.physics.physicsStep(Clock::kPhysicsStep);
    }
    state.counters["bodies"] = 200;
}
BENCHMARK(BM_PhysicsStep200Boxes)->Unit(benchmark::kMicrosecond);

// The same step among static colliders (none, 2,000, 8,000) and a few bodies: what the statics
// add to a step, the difference against the run without them.
void BM_PhysicsStepStaticLevel(benchmark::State& state) {
    Fixture f;
    f.box("Floor", {0, -0.5f, 0}, {200, 1, 200});
    SceneObject* level = f.scene.createObject("Level");
    const int statics = int(state.range(0));
    for (int i = 0; i < statics; ++i) {
        SceneObject* o = f.scene.createObject("Shelf", level);
        o->transform().setLocalPosition({float(i % 50) * 3.0f - 75.0f, 1.0f, float(i / 50) * 3.0f - 60.0f});
        o->addComponent<BoxCollider>()->setSize({1, 2, 1});
    }
    for (int i = 0; i < 10; ++i) {
        Rigidbody* rb = f.box("Box", {float(i) * 3.0f + 1.5f, 3, 1.5f}, {1, 1, 1})->addComponent<Rigidbody>();
        rb->mass = 5;
    }
    for (int i = 0; i < 5; ++i) f.physics.physicsStep(Clock::kPhysicsStep);
    for (auto _ : state) f.physics.physicsStep(Clock::kPhysicsStep);
    state.counters["statics"] = statics;
}
BENCHMARK(BM_PhysicsStepStaticLevel)->Arg(0)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

void BM_CapsuleMoves100(benchmark::State& state) {
    Fixture f;
    f.box("Floor", {0, -0.5f, 0}, {200, 1, 200});
    for (int i = 0; i < 40; ++i)
        f.box("Pillar", {float(i % 8) * 6.0f - 24.0f, 1, float(i / 8) * 6.0f - 12.0f}, {1, 2, 1});
    std::vector<CharacterMover*> movers;
    for (int i = 0; i < 100; ++i) {
        SceneObject* o = f.scene.createObject("Walker");
        o->transform().setPosition({float(i % 10) * 4.0f - 20.0f, 0.08f, float(i / 10) * 3.0f - 15.0f});
        auto* m = o->addComponent<CharacterMover>();
        m->setCentre({0, 1, 0});
        movers.push_back(m);
    }
    f.physics.physicsStep(Clock::kPhysicsStep);
    int frame = 0;
    for (auto _ : state) {
        // Walk in slow circles so the movers meet pillars and each other now and then.
        float a = float(++frame) * 0.01f;
        glm::vec3 velocity(std::cos(a) * 2.0f, 0, std::sin(a) * 2.0f);
        for (CharacterMover* m : movers) m->groundMove(velocity);
    }
    state.counters["moves"] = 100;
}
BENCHMARK(BM_CapsuleMoves100)->Unit(benchmark::kMicrosecond);

void BM_RayCasts1000(benchmark::State& state) {
    Fixture f;
    f.box("Floor", {0, -0.5f, 0}, {200, 1, 200});
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-50.0f, 50.0f), up(0.5f, 4.0f), turn(-1.0f, 1.0f);
    for (int i = 0; i < 500; ++i) f.box("Clutter", {across(random), up(random), across(random)}, {1.5f, 1.5f, 1.5f});
    f.physics.physicsStep(Clock::kPhysicsStep);
    std::vector<std::pair<glm::vec3, glm::vec3>> rays;
    for (int i = 0; i < 1000; ++i) {
        glm::vec3 d(turn(random), turn(random) * 0.3f, turn(random));
        rays.push_back({{across(random), 1.5f, across(random)}, glm::length(d) > 0.01f ? d : glm::vec3(1, 0, 0)});
    }
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        RaycastHit hit;
        for (auto& [from, direction] : rays) hits += Physics::raycast(from, direction, hit, 50.0f) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_RayCasts1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
