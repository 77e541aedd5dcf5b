// The car and the motorbike on a flat floor: accelerating, turning, holding still when the car
// cannot be controlled, the bike staying upright; the follow camera behind its target.
#include "physics_fixture.h"

#include "platform/cameras/cameras.h"

#include "platform/input/input.h"

namespace physics_test {
namespace {

class VehicleTest : public PhysicsTest {
protected:
    void SetUp() override { box("Ground", {0, -0.5f, 0}, {400, 1, 400}); }

    // A 1200 kg car standing on its wheels at the origin, facing +z.
    CarController* makeCar() {
        SceneObject* car = object("Car", {0, 0.8f, 0});
        car->addComponent<BoxCollider>()->setSize({1.8f, 0.5f, 4.0f});
        Rigidbody* rb = car->addComponent<Rigidbody>();
        rb->mass = 1200;
        rb->centreOfMass = {0, -0.3f, 0};
        auto* controller = car->addComponent<CarController>();
        const char* names[] = {"FL", "FR", "RL", "RR"};
        glm::vec3 places[] = {
            {-0.8f, -0.45f, 1.4f}, {0.8f, -0.45f, 1.4f}, {-0.8f, -0.45f, -1.4f}, {0.8f, -0.45f, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            SceneObject* wheel = scene.createObject(names[i], car);
            wheel->transform().setLocalPosition(places[i]);
            controller->wheels.push_back(wheel);
        }
        return controller;
    }
    static glm::vec3 where(Component* c) { return c->object().transform().position(); }
};

TEST_F(VehicleTest, CarAcceleratesAlongItsForward) {
    CarController* car = makeCar();
    steps(25);  // settles on its springs
    EXPECT_TRUE(car->ready());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(car->wheelOnGround(i)) << i;
    EXPECT_NEAR(car->speed(), 0.0f, 0.05f);
    steps(75);
    EXPECT_NEAR(car->object().getComponent<Rigidbody>()->velocity().y, 0.0f, 0.01f)
        << "a car at rest reports no speed, not the suspension's push against gravity";
    car->setThrottle(1);
    steps(100);
    EXPECT_GT(car->speed(), 6.0f) << "two seconds at up to 6 m/s²";
    EXPECT_LE(car->speed(), car->topSpeed + 0.5f);
    EXPECT_GT(where(car).z, 6.0f);
    EXPECT_NEAR(where(car).x, 0.0f, 0.1f);
    EXPECT_NEAR(car->speed(), car->object().getComponent<Rigidbody>()->velocity().z, 0.01f);
    // The wheel objects ride along, at their corners.
    SceneObject* frontLeft = car->wheels[0].get();
    EXPECT_NEAR(frontLeft->transform().position().z, where(car).z + 1.4f, 0.05f);
    car->setThrottle(0);
    car->setBrake(1);
    steps(100);
    EXPECT_NEAR(car->speed(), 0.0f, 0.1f) << "brakes bring it to a stop";
}

TEST_F(VehicleTest, CarTurnsTowardsTheSteering) {
    CarController* car = makeCar();
    car->topSpeed = 6;  // slow enough for the tyres to hold the turn
    car->fullLockSpeed = 6;
    steps(25);
    car->setInput({1.0f, 1.0f, 0.0f, false});  // full throttle, full right
    steps(75);
    EXPECT_NEAR(car->steerAngle(), car->maxSteerAngle, 1e-3f);
    EXPECT_GT(where(car).x, 1.0f) << "went right";
    glm::vec3 forward = car->object().transform().forward();
    EXPECT_GT(forward.x, 0.3f) << "and faces further right";
    EXPECT_GT(car->object().transform().up().y, 0.95f) << "on its wheels";
}

TEST_F(VehicleTest, CarThatCannotBeControlledBrakesAndHolds) {
    CarController* car = makeCar();
    steps(25);
    car->setThrottle(1);
    steps(60);
    ASSERT_GT(car->speed(), 3.0f);
    car->canControl = false;  // the throttle stays held: it no longer counts
    steps(100);
    EXPECT_NEAR(car->speed(), 0.0f, 0.1f);
    glm::vec3 parked = where(car);
    steps(50);
    EXPECT_LT(glm::distance(where(car), parked), 0.02f);
    // Switched out of play, it is also kinematic: physics no longer moves it at all.
    car->object().getComponent<Rigidbody>()->isKinematic = true;
    steps(50);
    EXPECT_LT(glm::distance(where(car), parked), 0.02f);
    car->canControl = true;
    car->object().getComponent<Rigidbody>()->isKinematic = false;
    steps(60);
    EXPECT_GT(car->speed(), 2.0f) << "drives again once handed back";
}

TEST_F(VehicleTest, MotorbikeStaysUprightAndLeansIntoTurns) {
    SceneObject* bike = object("Bike", {0, 0.7f, 0});
    bike->addComponent<BoxCollider>()->setSize({0.4f, 0.6f, 1.8f});
    Rigidbody* rb = bike->addComponent<Rigidbody>();
    rb->mass = 200;
    rb->centreOfMass = {0, -0.2f, 0};
    SceneObject* frame = scene.createObject("Frame", bike);
    auto* controller = bike->addComponent<MotorbikeController>();
    controller->leanBody = frame;
    for (float z : {0.8f, -0.8f}) {
        SceneObject* wheel = scene.createObject(z > 0 ? "Front" : "Rear", bike);
        wheel->transform().setLocalPosition({0, -0.35f, z});
        controller->wheels.push_back(wheel);
    }
    steps(25);
    controller->setInput({1.0f, 1.0f, 0.0f, false});
    steps(150);
    EXPECT_GT(controller->speed(), 0.8f * controller->turnSpeed) << "at full steering, up to the turning speed";
    EXPECT_GT(where(controller).x, 1.0f) << "turned right";
    EXPECT_GT(bike->transform().up().y, 0.99f) << "never rolls over";
    EXPECT_GT(controller->leanAngle(), 10.0f);
    glm::vec3 leanUp = frame->transform().up();
    EXPECT_GT(glm::dot(leanUp, bike->transform().right()), 0.15f) << "the frame leans to the right";
}

TEST_F(VehicleTest, NamedInputsDriveTheCar) {
    // Input joins the fixture's world; it reads keys at the frame's start, before any step.
    InputSystem* keys = installInput(engine);
    CarController* car = makeCar();
    car->object().addComponent<VehicleAxisInput>();
    steps(25);
    keys->setAxisOverride("Vertical", 1.0f);
    keys->setAxisOverride("Horizontal", -0.5f);
    steps(1);
    EXPECT_EQ(car->input.throttle, 1.0f);
    EXPECT_EQ(car->input.steering, -0.5f);
    steps(100);
    EXPECT_GT(car->speed(), 4.0f);
    EXPECT_LT(where(car).x, -0.1f) << "steered left";

    // The brake button (space) stops the car clearly, and it stays stopped.
    keys->setAxisOverride("Horizontal", 0.0f);
    keys->feedKey("space", true);
    steps(1);
    EXPECT_EQ(car->input.brake, 1.0f);
    EXPECT_EQ(car->input.throttle, 0.0f);
    steps(100);
    EXPECT_NEAR(car->speed(), 0.0f, 0.05f);
    keys->feedKey("space", false);
    keys->setAxisOverride("Vertical", 0.0f);

    // Pulling back while rolling forwards brakes, then reverses.
    keys->setAxisOverride("Vertical", 1.0f);
    steps(100);
    keys->setAxisOverride("Vertical", -1.0f);
    steps(1);
    EXPECT_GT(car->input.brake, 0.0f);
    EXPECT_EQ(car->input.throttle, 0.0f);
    steps(250);
    EXPECT_LT(car->speed(), -1.0f) << "backing up";
}

// Handling that forgives, through the named inputs the keys and the on-screen pedals feed: a
// U-turn between the kerbs of a 10 m street in one go, a full press at speed that bends the
// line without spinning the car, and a brake that stops it in a short way.
TEST_F(VehicleTest, HandlingForgivesAtLowAndHighSpeed) {
    // Input joins the fixture's world; it reads keys at the frame's start, before any step.
    InputSystem* keys = installInput(engine);
    box("WestKerb", {-5.5f, 0.075f, 0}, {1, 0.15f, 400});
    box("EastKerb", {5.5f, 0.075f, 0}, {1, 0.15f, 400});
    CarController* car = makeCar();
    car->object().transform().setPosition({2.5f, 0.8f, 0});
    car->object().addComponent<VehicleAxisInput>();
    steps(25);

    keys->setAxisOverride("Vertical", 1.0f);
    keys->setAxisOverride("Horizontal", -1.0f);
    float westmost = where(car).x;
    int frames = 0;
    for (; frames < 400 && car->object().transform().forward().z > -0.95f; ++frames) {
        steps(1);
        westmost = std::min(westmost, where(car).x);
    }
    EXPECT_LT(frames, 400) << "turned round within 8 s";
    EXPECT_GT(westmost, -5.0f + 1.0f) << "the car's side stayed clear of the far kerb";
    EXPECT_GT(car->object().transform().up().y, 0.95f) << "on its wheels";

    // Straight out to speed, then a full press: the wheels turn only a little.
    keys->setAxisOverride("Horizontal", 0.0f);
    for (int i = 0; i < 600 && car->speed() < 15.0f; ++i) steps(1);
    ASSERT_GE(car->speed(), 15.0f);
    keys->setAxisOverride("Horizontal", 1.0f);
    steps(20);
    EXPECT_LT(car->steerAngle(), 0.6f * car->maxSteerAngle) << "speed-sensitive steering";
    EXPECT_GT(car->object().transform().up().y, 0.95f);

    keys->setAxisOverride("Horizontal", 0.0f);
    keys->setAxisOverride("Vertical", 0.0f);
    keys->feedKey("space", true);
    glm::vec3 braking = where(car);
    float from = car->speed();
    for (int i = 0; i < 300 && car->speed() > 0.05f; ++i) steps(1);
    EXPECT_LT(glm::distance(where(car), braking), from * from / (2.0f * 10.0f))
        << "stops in a shorter way than a 10 m/s² brake would";
    keys->feedKey("space", false);
}

TEST_F(VehicleTest, FollowCameraSitsBehindItsTarget) {
    CarController* car = makeCar();
    SceneObject* eye = object("Eye", {50, 50, 50});
    auto* camera = eye->addComponent<VehicleFollowCamera>();
    Value none;
    ASSERT_TRUE(camera->callOperation("setTarget", {Value(&car->object())}, &none));
    steps(5);
    glm::vec3 behind = where(car) - glm::vec3(0, 0, camera->distance);
    EXPECT_NEAR(eye->transform().position().z, behind.z, 0.05f);
    EXPECT_NEAR(eye->transform().position().y, where(car).y + camera->height, 0.05f);
    EXPECT_GT(glm::dot(eye->transform().forward(), glm::vec3(0, 0, 1)), 0.9f) << "looks at the car";
    car->object().transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    steps(1);
    EXPECT_LT(eye->transform().position().x, where(car).x - 0.01f) << "swings round with damping, not at once";
    EXPECT_GT(eye->transform().position().z, where(car).z - camera->distance + 0.001f);
}

}  // namespace
}  // namespace physics_test
