// The timed-call scene tool: once after its delay, on every physics step, and a bad binding told once.
#include "ambient/timed_call.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/engine/engine.h"

namespace {
// A target whose operations are found by name: one without an argument, one taking an object and
// one taking a number.
class CallCounter : public platform::Component {
    MALLDAY_COMPONENT(CallCounter)
public:
    int ticks = 0;
    platform::SceneObject* released = nullptr;
    // Negative until called, so a release that never came cannot pass for an early one.
    double releasedAt = -1;
    void describe(platform::Describer& d) override {
        d.operation("Tick", [this] { ++ticks; });
        d.operation("Release", [this](platform::SceneObject* o) {
            released = o;
            releasedAt = platform::clock().time();
        });
        d.operation("Scale", [](float) {});
    }
};

class TimedCallTest : public ::testing::Test {
protected:
    TimedCall* caller(const char* operation, float delay, bool everyStep) {
        auto* call = scene.createObject("Caller")->addComponent<TimedCall>();
        call->target = target;
        call->component = "CallCounter";
        call->operation = operation;
        // The object is passed along even for Tick, which takes no argument.
        call->argument = target;
        call->delay = delay;
        call->everyPhysicsStep = everyStep;
        return call;
    }
    void seconds(double s) {
        // One frame per physics step, 50 to the second.
        for (int i = 0; i < int(s * 50.0 + 0.5); ++i) engine.frame(platform::Clock::kPhysicsStep);
    }
    platform::Engine engine;
    // Members are initialised in the order declared, and each of these needs the one before it.
    platform::Scene& scene = engine.scenes().createEmpty("Calls");
    platform::SceneObject* target = scene.createObject("Target");
    CallCounter* counter = target->addComponent<CallCounter>();
};
}  // namespace

TEST_F(TimedCallTest, CallsOnceAfterItsDelayWithItsArgument) {
    caller("Release", 0.5f, false);
    seconds(2.0);
    EXPECT_EQ(counter->released, target);
    // A repeated call would overwrite the time, so 0.5 after a run of 2 s also shows that it was
    // not called again later.
    EXPECT_NEAR(counter->releasedAt, 0.5, 0.05);
}

TEST_F(TimedCallTest, CallsOnEveryPhysicsStepAfterItsDelay) {
    caller("Tick", 0.2f, true);
    seconds(1.2);
    // 1.2 s less the delay of 0.2 s leaves 1 s, or 50 steps.
    EXPECT_NEAR(counter->ticks, 50, 2);
}

TEST_F(TimedCallTest, BadBindingIsReportedOnce) {
    // The first name is not described at all; the second exists but takes a number, not the object
    // passed.
    for (const char* operation : {"NoSuchThing", "Scale"}) {
        SCOPED_TRACE(operation);
        platform::LogCapture log;
        caller(operation, 0.0f, true);
        seconds(0.5);
        // About 25 steps go by with one error. On the second round the first caller is still in
        // the scene and must stay quiet.
        EXPECT_EQ(log.errorCount(), 1);
    }
}
