// Level play: one headless frame of a parking level with a car driving and 20 crowd walkers, and
// the shopping tap's ray from the pointer against a shop of 200 items.
#include <benchmark/benchmark.h>

#include <string>

#include <glm/geometric.hpp>

#include "ambient/environment_characters_behaviour_script.h"
#include "app/game_setup.h"
#include "levelplay/eye_sight.h"
#include "levelplay/rov_car_trigger_handler.h"
#include "levelplay/rov_level_parameters.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/nav/nav.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/system/application.h"
#include "screens/kel_game_play_ui_manager.h"

namespace {

using platform::SceneObject;

// Builds two small scenes in code and times one operation in each, with the game's own systems
// installed by a shared set-up. The parking case warms up for 120 frames, holds the driving input
// through axis overrides, and times whole engine frames. The shop case projects item positions to
// screen pixels once, then times one ray per iteration through those pixels. Both report counters
// that show whether the scene did real work, because a stalled car or rays that miss would
// otherwise look like a fast result.
SceneObject* at(platform::Scene& scene, const std::string& name, glm::vec3 where, SceneObject* parent = nullptr) {
    SceneObject* o = scene.createObject(name, parent);
    o->transform().setPosition(where);
    return o;
}

void setUp(platform::Engine& engine) {
    platform::setLogToStandardError(false);
    platform::application().setDataFolder("");
    LaunchOptions options;
    options.headless = true;
    setUpEngine(engine, options);
}

void BM_ParkingLevelFrame(benchmark::State& state) {
    platform::Engine engine;
    setUp(engine);
    platform::Scene& scene = engine.scenes().createEmpty("Parking");
    SceneObject* floor = at(scene, "Floor", {0, -0.5f, 0});
    // One unit thick and centred at -0.5, so the top face lies at y = 0, the height at which the
    // walkers and route points are placed.
    floor->addComponent<platform::BoxCollider>()->setSize({80, 1, 80});
    floor->addComponent<platform::NavMeshSource>()->size = {60, 1, 60};
    at(scene, "Level", {0, 0, 0})->addComponent<RovLevelParameters>();
    SceneObject* hud = at(scene, "HUD", {0, 0, 0});
    auto* ui = hud->addComponent<KelGamePlayUIManager>();
    ui->_parkingImage = at(scene, "ParkingImage", {0, 0, 0}, hud);

    // The bay the car circles through, and the crowd on routes across the car park.
    SceneObject* bay = at(scene, "Bay", {6.3f, 1, -1.7f});
    bay->setTag("Parking");
    auto* volume = bay->addComponent<platform::BoxCollider>();
    // Centred on the bay, this spans x 4.3 to 8.3, y 0 to 2 and z -5.2 to 1.8. As a trigger it
    // reports the car without blocking it.
    volume->setSize({4, 2, 7});
    volume->setTrigger(true);
    SceneObject* routes = at(scene, "Routes", {0, 0, 0});
    for (int i = 0; i < 20; ++i) {
        // Gives 20 parallel lanes from x = -28 to x = -12.8.
        float x = -28.0f + 0.8f * float(i);  // beside the circle the car drives
        SceneObject* route = at(scene, "Route" + std::to_string(i), {0, 0, 0}, routes);
        at(scene, "P0", {x, 0, -25}, route);
        at(scene, "P1", {x, 0, 25}, route);
        // The starting z runs from -25 to -6, so the walkers set off staggered along their lanes.
        SceneObject* w = at(scene, "Walker" + std::to_string(i), {x, 0, -25 + float(i)});
        w->setTag("EnvCharacters");
        w->addComponent<platform::NavAgent>()->speed = 1.4f;
        w->addComponent<platform::Animator>()->entryState = "walk_fwd";
        auto* body = w->addComponent<platform::Rigidbody>();
        // Kinematic, so forces and collisions do not push the walker about.
        body->isKinematic = true;
        auto* capsule = w->addComponent<platform::CapsuleCollider>();
        // Half of the 1.8 height, which puts the capsule's bottom at the walker's origin on the
        // floor.
        capsule->setCentre({0, 0.9f, 0});
        capsule->setRadius(0.3f);
        capsule->setHeight(1.8f);
        auto* walker = w->addComponent<EnvironmentCharactersBehaviourScript>();
        walker->pointz = routes;
        walker->charNo = i;
    }

    SceneObject* car = at(scene, "Taxi", {0, 0.8f, -8});
    car->addComponent<platform::BoxCollider>()->setSize({1.8f, 0.5f, 4.0f});
    auto* body = car->addComponent<platform::Rigidbody>();
    body->mass = 1200;
    // Below the body's origin, which makes the car less prone to roll over in the constant turn.
    body->centreOfMass = {0, -0.3f, 0};
    auto* controller = car->addComponent<platform::CarController>();
    controller->topSpeed = 5.0f;  // a parking pace: the circle stays clear of the crowd
    // Offsets from the car's origin: with the car at y = 0.8, the wheel objects start 0.35 above
    // the floor.
    glm::vec3 places[] = {{-0.8f, -0.45f, 1.4f}, {0.8f, -0.45f, 1.4f}, {-0.8f, -0.45f, -1.4f}, {0.8f, -0.45f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
        SceneObject* wheel = scene.createObject("Wheel" + std::to_string(i), car);
        wheel->transform().setLocalPosition(places[i]);
        controller->wheels.push_back(wheel);
    }
    car->addComponent<platform::VehicleAxisInput>();
    car->addComponent<RovCarTriggerHandler>();
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);  // the crowd sets off, the HUD's first frame is past
    // Set after the warm-up so that the measured frames run at normal speed, whatever scale the
    // earlier frames left behind.
    engine.clock().setTimeScale(1);
    platform::input().setAxisOverride("Vertical", 0.4f);
    platform::input().setAxisOverride("Horizontal", 0.8f);  // round and round through the bay
    // Ten seconds round the circle, then the car starts the lap again, so every frame measured
    // has it driving whatever it met.
    int frame = 0;
    double speedSum = 0.0;
    for (auto _ : state) {
        // At 60 frames a second the reset comes before frames 600, 1200 and so on. Timing is
        // paused around it so that moving the car is not counted.
        if (++frame % 600 == 0) {
            state.PauseTiming();
            car->transform().setPosition({0, 0.8f, -8});
            // glm::quat takes w first, so this is the identity rotation.
            car->transform().setRotation(glm::quat(1, 0, 0, 0));
            // Moving the transform does not amount to stopping the body; both velocities are
            // cleared so that each lap starts from rest.
            body->setVelocity(glm::vec3(0.0f));
            body->setAngularVelocity(glm::vec3(0.0f));
            state.ResumeTiming();
        }
        engine.frame(1.0 / 60);
        speedSum += controller->speed();
    }
    // The mean over all measured frames; a value near zero means the car was stuck and the timing
    // does not describe driving.
    state.counters["carSpeed"] = speedSum / double(frame);
    int walking = 0;
    // Each comparison adds 0 or 1, so this counts the agents moving faster than 0.5 at the end of
    // the run, not an average.
    for (auto* agent : engine.scenes().findComponents<platform::NavAgent>())
        walking += glm::length(agent->velocity()) > 0.5f;
    state.counters["walking"] = walking;
}
BENCHMARK(BM_ParkingLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_ShoppingTapRay(benchmark::State& state) {
    platform::Engine engine;
    setUp(engine);
    platform::Scene& scene = engine.scenes().createEmpty("Shop");
    at(scene, "Floor", {0, -0.5f, 0})->addComponent<platform::BoxCollider>()->setSize({80, 1, 80});
    // Ten shelves of twenty items, in front of the camera.
    std::vector<SceneObject*> items;
    // Integer division and remainder arrange the shelves as two banks of five, at z = 6 and z = 8.
    // Shelf 7, for example, has height 0.3 + 0.35 * 2 = 1.0 and stands in the back bank.
    for (int shelf = 0; shelf < 10; ++shelf)
        for (int i = 0; i < 20; ++i) {
            SceneObject* item =
                at(scene, "Item",
                   {-4.75f + 0.5f * float(i), 0.3f + 0.35f * float(shelf % 5), 6.0f + 2.0f * float(shelf / 5)});
            item->setTag("ShopItem");
            item->addComponent<platform::BoxCollider>()->setSize({0.3f, 0.3f, 0.3f});
            items.push_back(item);
        }
    SceneObject* eye = at(scene, "Camera", {0, 1.6f, 0});
    auto* camera = eye->addComponent<platform::Camera>();
    auto* sight = at(scene, "Sight", {0, 0, 0})->addComponent<EyeSight>();
    sight->cam1 = camera;
    // Runs before the projection and the rays, giving the engine's systems one frame with the new
    // objects.
    engine.frame(1.0 / 60);
    std::vector<glm::vec2> pixels;
    for (SceneObject* item : items) {
        // Aiming at projected item centres spreads the taps over the whole shop; the depth in p.z
        // is not needed for a pixel.
        glm::vec3 p = camera->worldToScreenPoint(item->transform().position());
        pixels.push_back({p.x, p.y});
    }
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        platform::RaycastHit hit;
        // The tag is read only after a hit, when hit.object has been filled in. A ray that lands
        // on the floor does not count.
        hits += sight->castFromScreen(pixels[next], hit) && hit.object->compareTag("ShopItem") ? 1 : 0;
        next = (next + 1) % pixels.size();
    }
    // 1.0 means every ray ended on an item, whether or not it was the one aimed at.
    state.counters["itemHitShare"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_ShoppingTapRay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
