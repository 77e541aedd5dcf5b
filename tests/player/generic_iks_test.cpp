// Limb IK: only limbs with targets snap to them; the switch and the component's enabled flag.
#include "player/generic_iks.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/anim/anim.h"
#include "platform/engine/engine.h"

using platform::HumanBone;
using platform::SceneObject;

namespace {
// Builds walking humanoid figures and plain target objects in an empty scene. Each test compares a
// figure that has the IK component with an untouched one in the same animation state, so any
// difference in a bone comes from the IK.
class GenericIksTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::installAnimation(engine);
        scene = &engine.scenes().createEmpty("Iks");
    }
    // Every figure starts in the same state, so figures created together stay in step and can be
    // compared bone by bone.
    platform::Animator* figure(glm::vec3 at) {
        SceneObject* root = scene->createObject("Figure");
        root->transform().setPosition(at);
        platform::FigureBuilder::buildHumanoid(*root);
        auto* animator = root->addComponent<platform::Animator>();
        animator->entryState = "walk_fwd";
        return animator;
    }
    SceneObject* target(glm::vec3 at) {
        SceneObject* t = scene->createObject("Target");
        t->transform().setPosition(at);
        return t;
    }
    static glm::vec3 world(platform::Animator* a, HumanBone b) { return a->bone(b)->transform().position(); }
    // Takes the figure's own position out, so figures standing 3 m apart can be compared. Only the
    // offset is removed, not a rotation, which is enough because the figures are never turned.
    static glm::vec3 local(platform::Animator* a, HumanBone b) {
        return a->bone(b)->transform().position() - a->transform().position();
    }
    static glm::quat headTurn(platform::Animator* a) { return a->bone(HumanBone::Head)->transform().rotation(); }

    platform::Engine engine;
    platform::Scene* scene = nullptr;
};
}  // namespace

TEST_F(GenericIksTest, OnlyLimbsWithTargetsSnap) {
    // Two figures walking in step, 3 m apart; the first holds a cart handle in front of its chest.
    platform::Animator* held = figure({0, 0, 0});
    // The reference figure: same walk, no IK component.
    platform::Animator* free = figure({3, 0, 0});
    SceneObject* leftGrip = target({-0.2f, 1.2f, 0.38f});
    SceneObject* rightGrip = target({0.2f, 1.2f, 0.38f});
    auto* iks = held->object().addComponent<GenericIks>();
    iks->setAnim(held);
    iks->leftHandIK = leftGrip;
    iks->rightHandIK = rightGrip;

    // Forty frames are two thirds of a second of walking, so the hands must stay on the grips
    // while the animation keeps moving the arms.
    for (int frame = 0; frame < 40; ++frame) {
        engine.frame(1.0 / 60.0);
        // The first two frames are left out of the checks, giving the figures and the component
        // time to start.
        if (frame < 2) continue;
        SCOPED_TRACE("frame " + std::to_string(frame));
        // The hands may miss by 1 cm, while the limbs without a target below may differ from the
        // reference by only 0.1 mm.
        EXPECT_LT(glm::distance(world(held, HumanBone::LeftHand), leftGrip->transform().position()), 0.01f);
        EXPECT_LT(glm::distance(world(held, HumanBone::RightHand), rightGrip->transform().position()), 0.01f);
        for (HumanBone b : {HumanBone::LeftFoot, HumanBone::RightFoot, HumanBone::Head})
            EXPECT_LT(glm::distance(local(held, b), local(free, b)), 1e-4f) << "bone " << int(b) << " keeps its pose";
        // A quaternion and its negative are the same rotation, hence the absolute value. A dot
        // product of 0.9999 allows a difference of about 1.6 degrees.
        EXPECT_GT(std::abs(glm::dot(headTurn(held), headTurn(free))), 0.9999f);
    }
}

TEST_F(GenericIksTest, HeadTargetTurnsTheHeadOnly) {
    platform::Animator* looking = figure({0, 0, 0});
    platform::Animator* free = figure({3, 0, 0});
    auto* iks = looking->object().addComponent<GenericIks>();
    iks->setAnim(looking);
    // Roughly at head height, 4 m to the side and 2 m ahead, about 63 degrees off straight ahead.
    iks->HEAD_IK = target({-4, 1.6f, 2});
    engine.frame(1.0 / 60.0);
    engine.frame(1.0 / 60.0);
    glm::vec3 head = looking->bone(HumanBone::Head)->transform().position();
    glm::vec3 toTarget = glm::normalize(glm::vec3(-4, 1.6f, 2) - head);
    glm::vec3 facing = looking->bone(HumanBone::Head)->transform().forward();
    glm::vec3 freeFacing = free->bone(HumanBone::Head)->transform().forward();
    // Asks for a clear turn, not an exact aim. A head looking along +z scores about 2 / 4.47 =
    // 0.45 against this target, so the turned head must reach about 0.75.
    EXPECT_GT(glm::dot(facing, toTarget), glm::dot(freeFacing, toTarget) + 0.3f) << "turned towards the target";
    EXPECT_LT(glm::distance(local(looking, HumanBone::LeftHand), local(free, HumanBone::LeftHand)), 1e-4f);
}

TEST_F(GenericIksTest, SwitchedOffOrDisabledLeavesTheAnimation) {
    // Both ways of switching off must give the same result, each tried on new figures in a new
    // scene.
    for (bool viaSwitch : {true, false}) {
        SCOPED_TRACE(viaSwitch ? "doNow false" : "component disabled");
        scene = &engine.scenes().createEmpty("Iks");
        platform::Animator* held = figure({0, 0, 0});
        platform::Animator* free = figure({3, 0, 0});
        auto* iks = held->object().addComponent<GenericIks>();
        iks->setAnim(held);
        iks->leftHandIK = target({-0.2f, 1.2f, 0.38f});
        // The foot target is 0.3 m up and 0.4 m forward, so a solver that still ran would visibly
        // pull the foot away from the walk.
        iks->leftFootIK = target({-0.1f, 0.3f, 0.4f});
        if (viaSwitch) iks->doNow = false;
        else iks->setEnabled(false);
        engine.frame(1.0 / 60.0);
        engine.frame(1.0 / 60.0);
        // The two limbs that do have targets are the ones checked, as they are where a leak would
        // show.
        for (HumanBone b : {HumanBone::LeftHand, HumanBone::LeftFoot})
            EXPECT_LT(glm::distance(local(held, b), local(free, b)), 1e-4f);
    }
}
