// The dwelling shuttle walker: to point 1 and stay, or with its timer run, dwell and switch.
#include "ambient/walking_around.h"

#include "ambient/walkers_fixture.h"

namespace {
// Runs the walker's timer operation on every physics step, as a scene may choose to.
class TimerDriver : public platform::Component {
    MALLDAY_COMPONENT(TimerDriver)
public:
    WalkingAround* target = nullptr;
    void onPhysicsStep() override { target->TimeUpdate(); }
};

class WalkingAroundTest : public WalkersFixture {
protected:
    WalkingAround* around(glm::vec3 a, glm::vec3 b) {
        std::vector<platform::SceneObject*> points = markers({a, b});
        platform::SceneObject* w = walker(a);
        auto* walking = w->addComponent<WalkingAround>();
        for (auto* p : points) walking->_walkingPoints.emplace_back(p);
        return walking;
    }
};
}  // namespace

TEST_F(WalkingAroundTest, WithoutItsTimerItWalksToPointOneAndStays) {
    WalkingAround* w = around({0, 0, 0}, {4, 0, 0});
    step(60 * 8);
    EXPECT_EQ(w->index, 1);
    EXPECT_LT(glm::distance(w->transform().position(), glm::vec3(4, 0, 0)), 0.3f);
}

TEST_F(WalkingAroundTest, WithItsTimerItDwellsUntilOnePointThreeSecondsSinceTheLastSwitch) {
    // Points 2 m apart: the walker arrives well before the dwell is over.
    WalkingAround* w = around({0, 0, 0}, {2, 0, 0});
    w->object().addComponent<TimerDriver>()->target = w;

    struct Switch {
        double time;
        int to;
    };
    std::vector<Switch> switches;
    std::vector<double> arrivals;  // first frame within 1 m of the point headed for, per leg
    int last = w->index;
    bool arrived = false;
    run(8.0, [&] {
        if (w->index != last) {
            switches.push_back({engine.clock().time(), w->index});
            last = w->index;
            arrived = false;
        }
        glm::vec3 goal = w->_walkingPoints[std::size_t(w->index)]->transform().position();
        if (!arrived && glm::distance(w->transform().position(), goal) < 1.0f) {
            arrived = true;
            arrivals.push_back(engine.clock().time());
        }
    });
    ASSERT_GE(switches.size(), 4u);
    for (std::size_t i = 0; i < switches.size(); ++i) {
        EXPECT_EQ(switches[i].to, i % 2 == 0 ? 0 : 1);
        if (i == 0) continue;
        const double gap = switches[i].time - switches[i - 1].time;
        EXPECT_GT(gap, 1.3) << "switch " << i;
        EXPECT_LT(gap, 1.38) << "switch " << i << ": counted from the last switch, not from the arrival";
        EXPECT_LT(arrivals[i] - switches[i - 1].time, 1.0) << "it waited at the point";
    }
}
