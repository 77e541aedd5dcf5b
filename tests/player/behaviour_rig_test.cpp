// The third-person rig: behaviour selection, override and lock, sprint rules, and the character
// played on a small yard: walking and sprinting, jumping onto a platform, flying up and coming
// down, and aiming.
#include "player/basic_behaviour_mobile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/engine/install_systems.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/ui.h"
#include "player/aim_behaviour_basic_mobile.h"
#include "player/fly_behaviour_mobile.h"
#include "player/move_behaviour_mobile.h"
#include "player/rig_root_motion.h"
#include "player/virtual_analog.h"
#include "player/virtual_button.h"
#include "player/virtual_input.h"
#include "support/frames.h"

using namespace platform;

namespace {

// Records what the manager asks of it into the test's one list.
class CallList : public GenericBehaviour {
public:
    // Must be set before the manager runs a recorder, because the hooks below write through it
    // unchecked. A recorder that is never run, such as the outsider in the sprint test, can leave
    // it null.
    std::vector<std::string>* calls = nullptr;
};

// The number gives each instantiation its own type name, and the behaviour code follows from that
// name, so the manager can tell three otherwise identical recorders apart. Each hook appends the
// class name and a suffix, for example "RecorderTwo.late", so one list shows both who was called
// and in which order.
template <int N>
class Recorder : public CallList {
public:
    static constexpr std::string_view TypeName = N == 1 ? "RecorderOne" : N == 2 ? "RecorderTwo" : "RecorderThree";
    std::string_view typeName() const override { return TypeName; }
    void LocalFixedUpdate() override { calls->push_back(std::string(TypeName) + ".fixed"); }
    void LocalLateUpdate() override { calls->push_back(std::string(TypeName) + ".late"); }
    void OnOverride() override { calls->push_back(std::string(TypeName) + ".override"); }
};

class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rig manager alone: choosing a behaviour needs neither keys nor poses.
        installPhysics(engine);
        SceneObject* o = engine.scenes().createEmpty("Selection").createObject("Rig");
        manager = o->addComponent<BasicBehaviourMobile>();
        walk = o->addComponent<Recorder<1>>();
        fly = o->addComponent<Recorder<2>>();
        other = o->addComponent<Recorder<3>>();
        // The explicit list type is needed because the three pointers belong to different Recorder
        // classes and share only the CallList base. The list is attached before the manager learns
        // of the behaviours, so no call can come in without it.
        for (CallList* b : std::initializer_list<CallList*>{walk, fly, other}) b->calls = &calls;
        manager->SubscribeBehaviour(walk);
        manager->SubscribeBehaviour(fly);
        manager->SubscribeBehaviour(other);
        manager->RegisterDefaultBehaviour(walk->behaviourCode);
    }
    // Drives one round of the manager by hand, without an engine frame: the physics half first,
    // then the half after the frame. The list is emptied beforehand, so the returned copy holds
    // this round's calls and nothing left from registering or overriding.
    std::vector<std::string> step() {
        calls.clear();
        manager->onPhysicsStep();
        manager->onAfterFrame();
        return calls;
    }
    using Calls = std::vector<std::string>;

    Engine engine;
    BasicBehaviourMobile* manager = nullptr;
    CallList *walk = nullptr, *fly = nullptr, *other = nullptr;
    Calls calls;
};

}  // namespace

TEST_F(SelectionTest, CodesAreSharedByClassAndDifferBetweenClasses) {
    EXPECT_GT(walk->behaviourCode, 0);
    EXPECT_NE(walk->behaviourCode, fly->behaviourCode);
    EXPECT_EQ(GenericBehaviour::codeOf("RecorderOne"), walk->behaviourCode);
}

// The first registration wins until it is withdrawn by the same code. Registering another
// behaviour does not queue it: once the flyer leaves, the default runs, not the one refused
// earlier.
TEST_F(SelectionTest, OneRegisteredBehaviourAtATimeThenTheDefaultAgain) {
    EXPECT_EQ(step(), (Calls{"RecorderOne.fixed", "RecorderOne.late"}));
    manager->RegisterBehaviour(fly->behaviourCode);
    manager->RegisterBehaviour(other->behaviourCode);  // ignored: the flyer runs
    EXPECT_EQ(step(), (Calls{"RecorderTwo.fixed", "RecorderTwo.late"}));
    manager->UnregisterBehaviour(other->behaviourCode);  // not current: nothing
    EXPECT_TRUE(manager->IsCurrentBehaviour(fly->behaviourCode));
    manager->UnregisterBehaviour(fly->behaviourCode);
    EXPECT_EQ(step(), (Calls{"RecorderOne.fixed", "RecorderOne.late"}));
    // Registration looks at the code and not at the enabled state, so a disabled behaviour can
    // still become current. The default does not step in for it, and the round records nothing.
    fly->setEnabled(false);
    manager->RegisterBehaviour(fly->behaviourCode);
    EXPECT_TRUE(step().empty()) << "a disabled current behaviour does not run";
}

// Overriders pile up in a list in the order they arrive, and while it has entries they all run in
// place of the current behaviour. The running behaviour is told only when the first one arrives,
// and adding the same overrider twice returns false and leaves the list at two.
TEST_F(SelectionTest, OverridersRunInsteadUnlessALockIsHeld) {
    EXPECT_TRUE(manager->OverrideWithBehaviour(other));
    EXPECT_EQ(calls, (Calls{"RecorderOne.override"})) << "told once, only the running one";
    calls.clear();
    EXPECT_TRUE(manager->OverrideWithBehaviour(fly));
    EXPECT_TRUE(calls.empty()) << "a second overrider does not tell anyone";
    EXPECT_FALSE(manager->OverrideWithBehaviour(other));
    EXPECT_EQ(manager->overridingBehaviours.size(), 2u);
    // The physics half visits the whole list before the late half begins, so the calls are grouped
    // by phase and not by behaviour. Within each phase the earlier overrider comes first.
    EXPECT_EQ(step(), (Calls{"RecorderThree.fixed", "RecorderTwo.fixed", "RecorderThree.late", "RecorderTwo.late"}));

    // A lock beats the override list: both overriders stay listed, yet the round goes back to the
    // walker. The status call with a code answers whether somebody else holds the lock, so it is
    // false for the holder and true for the flyer. Only the holder's code can release it.
    manager->LockTempBehaviour(walk->behaviourCode);
    manager->LockTempBehaviour(fly->behaviourCode);  // taken already
    EXPECT_EQ(manager->behaviourLocked, walk->behaviourCode);
    EXPECT_FALSE(manager->GetTempLockStatus(walk->behaviourCode));
    EXPECT_TRUE(manager->GetTempLockStatus(fly->behaviourCode));
    EXPECT_EQ(step(), (Calls{"RecorderOne.fixed", "RecorderOne.late"}));
    manager->UnlockTempBehaviour(fly->behaviourCode);  // not the holder
    EXPECT_TRUE(manager->GetTempLockStatus());
    manager->UnlockTempBehaviour(walk->behaviourCode);

    // Revoking reports whether the behaviour was in the list, so the second call returns false. It
    // removes just that entry, and the flyer goes on overriding.
    EXPECT_TRUE(manager->RevokeOverridingBehaviour(other));
    EXPECT_FALSE(manager->RevokeOverridingBehaviour(other));
    EXPECT_TRUE(manager->IsOverriding(fly));
    EXPECT_FALSE(manager->IsOverriding(other));
}

// Sprinting needs three things at once: the sprint flag, some stick movement and no objection from
// a listed behaviour. The flyer is merely subscribed here, while the walker is the current one,
// and its objection counts all the same.
TEST_F(SelectionTest, AnyListedBehaviourCanForbidSprinting) {
    manager->sprint = true;
    manager->h = 0.0f;
    manager->v = 0.0f;
    EXPECT_FALSE(manager->IsSprinting()) << "not while standing";
    manager->v = 0.5f;
    EXPECT_TRUE(manager->IsSprinting());
    fly->canSprint = false;
    EXPECT_FALSE(manager->IsSprinting());
    fly->canSprint = true;
    Recorder<3> outsider;  // in neither list: no say
    outsider.canSprint = false;
    EXPECT_TRUE(manager->CanSprint());
}

// With a disabled behaviour as the current one, no behaviour runs and the manager has to look
// after the body itself. Gravity is switched off at the start so that the check proves the manager
// turned it back on. The stored direction (1, 0.5, 0) has to come out as (1, 0, 0), since a tilted
// one would tip the character over.
TEST_F(SelectionTest, NothingRunningTurnsTowardsTheLastDirectionWithGravityOn) {
    auto* body = walk->object().addComponent<Rigidbody>();
    body->useGravity = false;
    fly->setEnabled(false);
    manager->onWake();  // finds the body now
    manager->RegisterBehaviour(fly->behaviourCode);
    manager->SetLastDirection({1, 0.5f, 0});
    manager->Repositioning();
    manager->onPhysicsStep();
    EXPECT_TRUE(body->useGravity);
    EXPECT_EQ(manager->GetLastDirection(), glm::vec3(1, 0, 0)) << "kept level";
}

namespace {

// A yard: floor, a platform, a wall, the rig character and its orbit camera, and the controls
// the rig reads, held here through their own pointer handlers.
class RigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Virtual input is reached through static calls and so does not belong to this test's
        // engine. It is cleared here and again in TearDown, so a button or axis left held by one
        // test cannot reach the next.
        VirtualInput::Clear();
        // The rig's controls are widgets pressed through their pointer handlers; nothing is drawn.
        installSystems(engine,
                       {.facilities = Facility::Input | Facility::Widgets | Facility::Physics | Facility::Animation});
        scene = &engine.scenes().createEmpty("Yard");
        SceneObject* floor = scene->createObject("Floor");
        // The box is 1 high and centred at -0.5, which puts the walking surface at y = 0.
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->setSize({60, 1, 60});
        platformTop = 0.8f;
        SceneObject* platform = scene->createObject("Platform");
        // Centred at half its height, so its top is at 0.8. It is 8 deep around z = 6 and
        // therefore begins at z = 2, straight ahead of the character, which starts at the origin
        // and walks along +z.
        platform->transform().setPosition({0, platformTop / 2, 6.0f});
        platform->addComponent<BoxCollider>()->setSize({3, platformTop, 8});

        hero = scene->createObject("Hero");
        hero->setActive(false);  // filled in first, then woken, as a scene file would
        auto* anim = hero->addComponent<Animator>();
        anim->entryState = "locomotion";
        body = hero->addComponent<Rigidbody>();
        body->mass = 70;
        body->freezeRotationX = body->freezeRotationY = body->freezeRotationZ = true;
        capsule = hero->addComponent<CapsuleCollider>();
        // A capsule 1.8 high centred at 0.9 has its lowest point at the object's origin. That is
        // why the tests can compare position().y directly with the height of the floor or the
        // platform.
        capsule->setCentre({0, 0.9f, 0});
        capsule->setRadius(0.3f);
        capsule->setHeight(1.8f);
        hero->addComponent<RigRootMotion>();

        cameraObject = scene->createObject("Camera");
        cameraObject->addComponent<Camera>();
        orbit = cameraObject->addComponent<ThirdPersonOrbitCamera>();
        orbit->player = hero;
        orbit->lookXAxis = orbit->lookYAxis = "";

        manager = hero->addComponent<BasicBehaviourMobile>();
        // The camera is assigned while the character is still inactive, so the manager already has
        // it when the object wakes.
        manager->playerCamera = cameraObject;
        move = hero->addComponent<MoveBehaviourMobile>();
        flyer = hero->addComponent<FlyBehaviourMobile>();
        aimer = hero->addComponent<AimBehaviourBasicMobile>();
        aimer->crosshair = "ring";
        hero->setActive(true);

        SceneObject* controls = scene->createObject("Controls");
        stick = controls->addComponent<VirtualAnalog>();
        stick->inputXAxis = "Horizontal";
        stick->inputYAxis = "Vertical";
        stick->buttonName = "Stick Button";
        for (const char* name : {"Jump", "Fly", "Sprint", "Aim", "Aim Shoulder"}) {
            auto* b = scene->createObject(name, controls)->addComponent<VirtualButton>();
            b->inputName = name;
            buttons.push_back(b);
        }
        frames(2);
    }
    void TearDown() override { VirtualInput::Clear(); }

    // Returns null for a name outside the list in SetUp, and hold() uses the result unchecked, so
    // the tests may ask only for those five controls.
    VirtualButton* button(std::string_view name) {
        for (VirtualButton* b : buttons)
            if (b->inputName == name) return b;
        return nullptr;
    }
    // Press and release carry the same pointer id, as one finger would. No frame runs here: the
    // rig notices the change at the next frame the caller runs.
    void hold(std::string_view name, bool down) {
        PointerEvent e;
        e.pointerId = 7;
        if (down) button(name)->onPointerDown(e);
        else button(name)->onPointerUp(e);
    }
    // A frame runs between press and release so that the rig sees the button down. The release is
    // left for the caller's next frame, which is why the tests run at least one frame before they
    // check the outcome.
    void tap(std::string_view name) {
        hold(name, true);
        frames(1);
        hold(name, false);
    }
    void frames(int n) { runFrames(engine, n); }
    // Rounds to whole frames at 60 a second: 0.03 s gives 1.8 + 0.5, cut to 2 frames, and 0.12 s
    // gives 7.2 + 0.5, cut to 7. The short waits in the aiming test depend on these counts.
    void seconds(double s) { frames(int(s * 60.0 + 0.5)); }
    glm::vec3 position() const { return hero->transform().position(); }
    Animator& anim() { return *manager->GetAnim(); }

    Engine engine;
    Scene* scene = nullptr;
    SceneObject *hero = nullptr, *cameraObject = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    ThirdPersonOrbitCamera* orbit = nullptr;
    BasicBehaviourMobile* manager = nullptr;
    MoveBehaviourMobile* move = nullptr;
    FlyBehaviourMobile* flyer = nullptr;
    AimBehaviourBasicMobile* aimer = nullptr;
    VirtualAnalog* stick = nullptr;
    std::vector<VirtualButton*> buttons;
    float platformTop = 0.0f;
};

}  // namespace

TEST_F(RigTest, WalksWhereTheCameraLooksAndSprintsWithAWiderView) {
    // The orbit camera settles behind the character looking along +z, so pushing the stick forward
    // must raise z and leave x alone.
    stick->stickPosition = {0.0f, 1.0f};
    seconds(1.0);
    EXPECT_GT(position().z, 1.0f) << "forward is the camera's forward";
    EXPECT_NEAR(position().x, 0.0f, 0.05f);
    EXPECT_NEAR(move->speed, 1.0f, 1e-4f);
    stick->stickPosition = {0.8f, 0.8f};  // diagonal beyond the circle: still 1 × runSpeed
    seconds(0.1);
    EXPECT_NEAR(move->speed, 1.0f, 1e-4f);
    hold("Sprint", true);
    seconds(0.5);
    EXPECT_EQ(move->speed, move->sprintSpeed);
    EXPECT_EQ(orbit->targetFieldOfView(), manager->sprintFOV);
    stick->stickPosition = {0.0f, 0.0f};  // still holding sprint, stick centred
    frames(1);
    EXPECT_FALSE(manager->IsSprinting());
    EXPECT_EQ(orbit->targetFieldOfView(), orbit->defaultFieldOfView()) << "reset once sprinting stops";
}

TEST_F(RigTest, BelowNineTenthsOfTheStickTheRepositioningTurnAddsToTheTurn) {
    orbit->setEnabled(false);  // the camera looks along +z throughout
    // The quaternion constructor takes w first, so this is no rotation at all. With the camera
    // fixed there, a stick held to the right always means +x, whatever way the character has
    // turned.
    cameraObject->transform().setRotation(glm::quat(1, 0, 0, 0));
    // Degrees the character has turned from +z after a few steps of the stick held sideways.
    auto turnedWith = [&](float stickX) {
        stick->stickPosition = {0.0f, 0.0f};
        // Each case takes 36 frames (0.6 s, 30 physics steps), so each meets the same steps.
        frames(24);  // the stick's axes settle at rest
        // The last direction is what the repositioning turn aims for. Left over from the previous
        // case, it would pull the character away from +z again during the six frames in which the
        // body's rotation takes effect.
        manager->SetLastDirection({0.0f, 0.0f, 1.0f});
        body->moveRotation(glm::quat(1, 0, 0, 0));
        frames(6);
        EXPECT_NEAR(hero->transform().forward().z, 1.0f, 1e-4f) << "facing +z before the turn";
        stick->stickPosition = {stickX, 0.0f};
        frames(6);
        glm::vec3 facing = hero->transform().forward();
        // Measured from +z towards +x: a facing of (0.5, 0, 0.87) gives about 30 degrees, and a
        // stick to the right gives positive angles.
        return glm::degrees(std::atan2(facing.x, facing.z));
    };
    const float full = turnedWith(1.0f);
    EXPECT_GT(full, 5.0f) << "the character turns towards the stick";
    EXPECT_NEAR(turnedWith(0.95f), full, 0.01f) << "beyond 0.9 only the turn towards the stick";
    const float partial = turnedWith(0.85f);
    EXPECT_GT(partial, full * 1.5f) << "the second turn on the same step adds to the first";
    // Half the stick turns the character as far as 0.85 of it does. Below the threshold the
    // deflection decides only that the second turn happens, not how large it is.
    EXPECT_NEAR(turnedWith(0.5f), partial, 0.01f);

    // Flying, the second turn comes below a tenth of the stick.
    tap("Fly");
    frames(1);
    ASSERT_TRUE(flyer->fly);
    // At 0.5 the walker would add its second turn, but the flyer's threshold is 0.1, so this is
    // the single turn that the 0.08 case is compared with.
    const float flying = turnedWith(0.5f);
    EXPECT_GT(flying, 5.0f);
    EXPECT_GT(turnedWith(0.08f), flying * 1.5f) << "the fly behaviour's two turns add up as well";
}

TEST_F(RigTest, JumpsOntoAPlatformAndLands) {
    // The run-up gives the jump its forward speed. The stick stays forward through the first part
    // of the flight to carry the character over the edge at z = 2, and is then centred so that it
    // comes to rest on top.
    stick->stickPosition = {0.0f, 1.0f};
    seconds(0.3);
    tap("Jump");
    seconds(0.05);
    EXPECT_TRUE(anim().getBool("Jump"));
    EXPECT_EQ(manager->behaviourLocked, move->behaviourCode) << "the lock is held in the air";
    EXPECT_EQ(capsule->material().dynamicFriction, 0.0f);
    seconds(0.4);
    stick->stickPosition = {0.0f, 0.0f};
    seconds(1.5);
    EXPECT_NEAR(position().y, platformTop, 0.05f) << "standing on the platform";
    EXPECT_FALSE(move->jump);
    EXPECT_FALSE(anim().getBool("Jump"));
    // Zero means that nobody holds the lock, which works because behaviour codes are greater than
    // zero. Landing must undo everything the jump changed: the flag, the animator's parameter, the
    // lock and the friction.
    EXPECT_EQ(manager->behaviourLocked, 0);
    EXPECT_EQ(capsule->material().dynamicFriction, 0.6f);
    EXPECT_TRUE(manager->IsGrounded());
}

TEST_F(RigTest, FliesUpWhereTheCameraLooksAndComesDown) {
    tap("Fly");
    frames(1);
    EXPECT_TRUE(flyer->fly);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(anim().getBool("Fly"));
    // The camera's vertical limit follows later than the flight itself. Two frames after the press
    // it is still the camera's own, and six frames later it is the flyer's.
    EXPECT_EQ(orbit->targetMaxVerticalAngle(), orbit->maxVerticalAngle);
    seconds(0.1);
    EXPECT_EQ(orbit->targetMaxVerticalAngle(), flyer->flyMaxVerticalAngle);
    // Look up and push forward: the flight rises.
    cameraObject->transform().setRotation(quatFromEulerDegrees({-40.0f, 180.0f, 0.0f}));  // away from the platform
    orbit->setEnabled(false);  // hold the look still for the test
    stick->stickPosition = {0.0f, 1.0f};
    seconds(0.5);
    EXPECT_GT(position().y, 2.0f);
    // The capsule's direction is an axis index: 2 is its z axis and 1 its upright y axis. It lies
    // down only while the stick pushes the flight on, and stands up again within two frames of the
    // stick being centred.
    EXPECT_EQ(capsule->direction(), 2) << "lying lengthwise while flying on";
    stick->stickPosition = {0.0f, 0.0f};
    frames(2);
    EXPECT_EQ(capsule->direction(), 1);
    tap("Fly");
    frames(1);
    EXPECT_FALSE(flyer->fly);
    EXPECT_TRUE(body->useGravity);
    EXPECT_TRUE(manager->IsCurrentBehaviour(move->behaviourCode));
    seconds(2.0);
    EXPECT_NEAR(position().y, 0.0f, 0.05f) << "back on the ground";
}

TEST_F(RigTest, FlyingDuringAJumpEndsTheJumpsLock) {
    stick->stickPosition = {0.0f, 1.0f};
    seconds(0.3);
    tap("Jump");
    seconds(0.1);
    // Asserted rather than expected, because without a lock held by the jump the zero checked
    // below would prove nothing. A lock left behind by the jump would go on keeping overriders
    // out.
    ASSERT_EQ(manager->behaviourLocked, move->behaviourCode);
    tap("Fly");
    frames(1);
    EXPECT_EQ(manager->behaviourLocked, 0);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(flyer->fly);
}

TEST_F(RigTest, AimingOverridesForbidsSprintAndGivesControlBack) {
    // Sprint and the stick stay held for the whole test. Sprinting can therefore stop and start
    // again only because the aim comes and goes, not because of any change in the controls.
    hold("Sprint", true);
    stick->stickPosition = {0.0f, 1.0f};
    seconds(0.2);
    ASSERT_TRUE(manager->IsSprinting());
    hold("Aim", true);
    // The waits add up to 2, 5 and 12 frames after the press, or about 0.03, 0.08 and 0.2 s. They
    // fall before the aim starts at 0.05 s, between that and the takeover at 0.15 s, and after
    // both.
    seconds(0.03);
    EXPECT_FALSE(aimer->aim) << "0.05 s before aiming";
    seconds(0.05);
    EXPECT_TRUE(aimer->aim);
    EXPECT_FALSE(manager->IsOverriding()) << "takes over 0.1 s later";
    EXPECT_TRUE(manager->IsSprinting()) << "in neither list yet, the aim has no say";
    seconds(0.12);
    EXPECT_TRUE(manager->IsOverriding(aimer));
    EXPECT_FALSE(manager->IsSprinting());
    EXPECT_TRUE(anim().getBool("Aim"));
    EXPECT_EQ(anim().getFloat("Speed"), 0.0f);
    seconds(0.6);
    EXPECT_TRUE(aimer->crosshairShown()) << "the camera has settled over the shoulder";
    EXPECT_GT(orbit->currentPivotOffset().x, 0.0f) << "right shoulder";
    tap("Aim Shoulder");
    seconds(0.6);
    EXPECT_LT(orbit->currentPivotOffset().x, 0.0f) << "left shoulder";

    hold("Aim", false);
    frames(1);
    EXPECT_FALSE(aimer->aim);
    EXPECT_TRUE(manager->IsOverriding()) << "still overriding for 0.35 s";
    // With the single frame above this makes 25 frames, about 0.42 s after the release, which is
    // past the 0.35 s for which the aim goes on overriding.
    seconds(0.4);
    EXPECT_FALSE(manager->IsOverriding());
    EXPECT_TRUE(manager->IsSprinting()) << "sprinting again";
    EXPECT_FALSE(aimer->crosshairShown());

    hold("Aim", true);
    seconds(0.1);
    // Reads the aim's own offset and not the camera's current pivot, which was given 0.6 s to
    // swing across in the checks above and would not have arrived yet.
    EXPECT_GT(aimer->aimPivotOffset.x, 0.0f) << "aim starts on the right shoulder again";
}

TEST_F(RigTest, NoAimingWhileAJumpHoldsTheLock) {
    stick->stickPosition = {0.0f, 1.0f};
    seconds(0.3);
    tap("Jump");
    seconds(0.05);
    hold("Aim", true);
    // Far longer than the 0.15 s an aim needs to start and take over, so only the jump's lock can
    // be what keeps it out. The character has to be still in the air at the end of this wait for
    // the check to hold.
    seconds(0.3);
    EXPECT_FALSE(aimer->aim);
    EXPECT_FALSE(manager->IsOverriding());
}
