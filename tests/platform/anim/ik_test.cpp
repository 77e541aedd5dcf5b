// IK: the two-bone solver, goals set during the IK pass, and limbs left alone without goals.
#include <glm/geometric.hpp>

#include "platform/anim/anim_test_scene.h"

using namespace platform;
using animtest::AnimFixture;

TEST(TwoBoneIk, ReachesWhatItCanAndStretchesTowardsTheRest) {
    const glm::vec3 root(0, 0, 0), mid(0, -1, 0), end(0, -1.8f, 0);  // a straight leg, 1 m + 0.8 m
    struct Case {
        const char* what;
        glm::vec3 target;
        bool reached;
    };
    const Case cases[] = {
        {"bent", {0, -1.5f, 0.3f}, true},
        {"to the side", {1.2f, -1.0f, 0.0f}, true},
        {"near full stretch", {0, -1.79f, 0}, true},
        {"too far", {0, -3.0f, 1.0f}, false},
        {"closer than the fold", {0.05f, -0.1f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoBoneSolution s = solveTwoBone(root, mid, end, c.target, {0, 0, 1});
        EXPECT_EQ(s.reached, c.reached);
        glm::vec3 newMid = root + s.rootTurn * (mid - root);
        glm::vec3 newEnd = newMid + s.rootTurn * s.midTurn * (end - mid);
        EXPECT_NEAR(glm::distance(root, newMid), 1.0f, 1e-4f) << "segment lengths are kept";
        EXPECT_NEAR(glm::distance(newMid, newEnd), 0.8f, 1e-4f);
        if (c.reached) {
            EXPECT_LT(glm::distance(newEnd, c.target), 2e-3f);
            // The knee goes the hinted way (forward), off the line from root to target.
            glm::vec3 u = glm::normalize(c.target - root);
            glm::vec3 off = newMid - glm::dot(newMid, u) * u;
            if (glm::length(off) > 1e-2f) {
                EXPECT_GT(off.z, -1e-3f);
            }
        } else {
            EXPECT_GT(glm::dot(glm::normalize(newEnd), glm::normalize(c.target)), 0.9999f) << "points at it";
        }
    }
}

namespace {

// Sets the goals a test asks for on every IK pass, like a limb-pinning component would.
class GoalSetter : public Component {
    MALLDAY_COMPONENT(GoalSetter)
public:
    Animator* animator = nullptr;
    bool leftHand = false;
    glm::vec3 leftHandTarget{0.0f};
    glm::quat leftHandRotation{1, 0, 0, 0};
    float weight = 1.0f;
    bool look = false;
    glm::vec3 lookTarget{0.0f};
    int passes = 0;
    void onIkPass(int layer) override {
        ++passes;
        if (leftHand) {
            animator->setIkPosition(IkGoal::LeftHand, leftHandTarget);
            animator->setIkPositionWeight(IkGoal::LeftHand, weight);
            animator->setIkRotation(IkGoal::LeftHand, leftHandRotation);
            animator->setIkRotationWeight(IkGoal::LeftHand, weight);
        }
        if (look) {
            animator->setLookAtPosition(lookTarget);
            animator->setLookAtWeight(1.0f);
        }
    }
};

struct Snapshot {
    std::vector<glm::vec3> positions;
    explicit Snapshot(Animator* a) {
        for (int i = 0; i < kHumanBoneCount; ++i) positions.push_back(a->bone(HumanBone(i))->transform().position());
    }
};

}  // namespace

TEST_F(AnimFixture, IkMovesOnlyTheLimbsThatHaveGoals) {
    Animator* a = addFigure({}, "talking");
    a->speed = 0.0f;  // hold the clip so poses compare frame to frame
    auto* setter = a->object().addComponent<GoalSetter>();
    setter->animator = a;
    step(2);
    EXPECT_GT(setter->passes, 0);
    const Snapshot animated(a);

    // Weight 0 on a goal changes nothing.
    setter->leftHand = true;
    setter->leftHandTarget = at(a, HumanBone::Spine) + glm::vec3(-0.2f, 0.3f, 0.35f);
    setter->weight = 0.0f;
    step();
    for (int i = 0; i < kHumanBoneCount; ++i)
        EXPECT_LT(glm::distance(Snapshot(a).positions[std::size_t(i)], animated.positions[std::size_t(i)]), 1e-5f);

    // Full weight: the left hand snaps to its target and turns to its rotation; nothing else moves.
    setter->weight = 1.0f;
    setter->leftHandRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    step();
    const Snapshot solved(a);
    EXPECT_LT(glm::distance(at(a, HumanBone::LeftHand), setter->leftHandTarget), 0.01f);
    glm::quat hand = a->bone(HumanBone::LeftHand)->transform().rotation();
    EXPECT_GT(std::abs(glm::dot(hand, setter->leftHandRotation)), 0.9999f);
    for (HumanBone b : {HumanBone::Head, HumanBone::RightHand, HumanBone::LeftFoot, HumanBone::RightFoot,
                        HumanBone::RightLowerArm, HumanBone::LeftLowerLeg})
        EXPECT_LT(glm::distance(solved.positions[std::size_t(b)], animated.positions[std::size_t(b)]), 1e-5f)
            << boneName(b);

    // Goals last one pass: once nobody sets them the clip poses the arm again.
    setter->leftHand = false;
    step();
    EXPECT_LT(glm::distance(at(a, HumanBone::LeftHand), animated.positions[std::size_t(HumanBone::LeftHand)]), 1e-5f);

    // With ikPass off nothing is solved even when goals are set.
    setter->leftHand = true;
    a->ikPass = false;
    step();
    EXPECT_LT(glm::distance(at(a, HumanBone::LeftHand), animated.positions[std::size_t(HumanBone::LeftHand)]), 1e-5f);
}

TEST_F(AnimFixture, LookAtTurnsTheHead) {
    Animator* a = addFigure({}, "idle");
    a->speed = 0.0f;
    auto* setter = a->object().addComponent<GoalSetter>();
    setter->animator = a;
    setter->look = true;
    const glm::vec3 head = at(a, HumanBone::Head);
    setter->lookTarget = head + glm::vec3(3, 0.5f, 3);  // ahead and to the right
    step(2);
    glm::vec3 facing = a->bone(HumanBone::Head)->transform().forward();
    glm::vec3 want = glm::normalize(setter->lookTarget - at(a, HumanBone::Head));
    EXPECT_GT(glm::dot(facing, want), 0.999f);

    // Behind the figure: the turn stops at the neck's limit.
    setter->lookTarget = head + glm::vec3(0, 0, -3);
    step();
    facing = a->bone(HumanBone::Head)->transform().forward();
    EXPECT_GT(facing.z, std::cos(glm::radians(80.0f)) - 0.02f);
}
