// The ragdoll holder: limbs frozen from wake, released to fall with their agent off and "idle" played.
#include "levelplay/accident_script.h"

#include <gtest/gtest.h>

#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/engine/install_systems.h"
#include "platform/nav/nav.h"
#include "platform/physics/physics.h"
#include "support/temp_folder.h"
#include "support/frames.h"

using platform::SceneObject;

// The limbs are built by hand, checked to hang still while frozen, then released through the named
// operation and checked to fall without coming apart.
TEST(AccidentScript, HoldsTheRagdollFrozenUntilReleased) {
    TempFolder temp;
    platform::Engine engine;
    // A ragdoll on an agent: the world, the crowd and the poses, nothing else.
    using platform::Facility;
    platform::installSystems(engine, {.facilities = Facility::Physics | Facility::Navigation | Facility::Animation,
                                      .navmeshCache = temp.file("navmesh")});
    platform::Scene& scene = engine.scenes().createEmpty("Ragdoll");
    SceneObject* floor = scene.createObject("Floor");
    // The box is 1 high, so its centre at -0.5 puts the floor's surface at height 0.
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<platform::BoxCollider>()->setSize({20, 1, 20});
    auto* ground = floor->addComponent<platform::NavMeshSource>();
    ground->size = {20, 1, 20};

    // A trunk with a leg hanging from a joint, standing on a navigation agent.
    SceneObject* root = scene.createObject("Character");
    auto* agent = root->addComponent<platform::NavAgent>();
    auto* animator = root->addComponent<platform::Animator>();
    // Starts in another state than idle, so that the check after the release proves a change.
    animator->entryState = "walk_fwd";
    SceneObject* trunk = scene.createObject("Trunk", root);
    trunk->transform().setLocalPosition({0, 1.2f, 0});
    trunk->addComponent<platform::BoxCollider>()->setSize({0.4f, 0.6f, 0.3f});
    auto* trunkBody = trunk->addComponent<platform::Rigidbody>();
    SceneObject* leg = scene.createObject("Leg", trunk);
    // In the world the leg's centre is at 1.2 - 0.6 = 0.6 and its lower end at 0.35, which leaves
    // it room to drop.
    leg->transform().setLocalPosition({0, -0.6f, 0});
    leg->addComponent<platform::BoxCollider>()->setSize({0.15f, 0.5f, 0.15f});
    auto* legBody = leg->addComponent<platform::Rigidbody>();
    leg->addComponent<platform::HingeJoint>()->connectedBody = trunkBody;
    // Added last, when both bodies exist: they are expected to be frozen at once, before any frame
    // has run.
    auto* accident = root->addComponent<AccidentScript>();

    EXPECT_EQ(AccidentScript::instance.get(), accident);
    EXPECT_TRUE(trunkBody->isKinematic && legBody->isKinematic) << "frozen from wake";
    runFrames(engine, 60);
    EXPECT_NEAR(trunk->transform().position().y, 1.2f, 1e-3f);

    ASSERT_TRUE(accident->callOperation("DisableComponents", {platform::Value(root)}));
    EXPECT_FALSE(trunkBody->isKinematic || legBody->isKinematic);
    EXPECT_FALSE(agent->enabled());
    EXPECT_EQ(animator->currentState(), "idle");
    runFrames(engine, 120);
    // Even upright on a standing leg the trunk would sink by the 0.35 under the leg, from 1.2 to
    // 0.85, so 0.9 tells a fall from hanging still.
    EXPECT_LT(trunk->transform().position().y, 0.9f) << "fallen";
    // The centres start 0.6 apart; the margin up to 0.8 lets the joint swing and give a little,
    // but not let go.
    EXPECT_LT(glm::distance(leg->transform().position(), trunk->transform().position()), 0.8f) << "still joined";
}
