// Routines and delayed calls under time scale 0 and 1, stopped by name and with their owners.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/frames.h"

using namespace platform;

namespace {

// Gives the tests coroutines and a named operation whose effects can be counted while the engine
// is stepped by hand. A test starts a routine on the ticker or schedules "Tick" by name, advances
// the engine, and reads ticks, frames or an out value. The fixture builds a new engine, scene,
// object and ticker for each test, so no routine carries over. Routines that write through a
// reference need its target to live until they end.
class Ticker : public Component {
    MALLDAY_COMPONENT(Ticker)
public:
    int ticks = 0;
    int frames = 0;
    bool guardRan = false;
    Routine countSeconds() {
        while (true) {
            co_await waitSeconds(1);
            ++ticks;
        }
    }
    Routine countFrames() {
        // The loop below never finishes, so the flag is set when the suspended routine is
        // destroyed and its locals are unwound.
        struct Guard {
            bool& flag;
            ~Guard() { flag = true; }
        } guard{guardRan};
        while (true) {
            co_await nextFrame();
            ++frames;
        }
    }
    Routine child(int& out) {
        co_await waitSeconds(0.5);
        out = 7;
    }
    Routine parent(int& out) {
        int value = 0;
        // The child writes into a local of the suspended parent; the parent resumes after the
        // child ends, so out becomes 7 * 2 = 14.
        co_await child(value);
        out = value * 2;
    }
    void describe(Describer& d) override {
        // Registers the name by which invoke and invokeRepeating find the call.
        d.operation("Tick", [this] { ++ticks; });
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void run(double seconds) { engine.runFor(seconds, 1.0 / 60.0); }
    Engine engine;
    // Members are initialised in the order declared, and each of these uses the one before it.
    Scene& scene = engine.scenes().createEmpty("Test");
    SceneObject* object = scene.createObject("T");
    Ticker* ticker = object->addComponent<Ticker>();
};

TEST_F(RoutineTest, SecondsCountScaledTimeAndHoldAtTimeScaleZero) {
    ticker->startRoutine("count", ticker->countSeconds());
    run(3.0);
    EXPECT_EQ(ticker->ticks, 3);
    engine.clock().setTimeScale(0);
    run(5.0);
    EXPECT_EQ(ticker->ticks, 3) << "nothing scaled advances while paused";
    engine.clock().setTimeScale(1);
    // The fourth wait began at 3.0 scaled seconds; 0.5 leaves it unfinished and the next 0.5
    // completes it.
    run(0.5);
    EXPECT_EQ(ticker->ticks, 3) << "the second under way resumes where it stood";
    run(0.5);
    EXPECT_EQ(ticker->ticks, 4);
}

TEST_F(RoutineTest, NextFrameRunsEvenWhilePaused) {
    engine.clock().setTimeScale(0);
    ticker->startRoutine("frames", ticker->countFrames());
    runFrames(engine, 5);
    EXPECT_EQ(ticker->frames, 5);
}

TEST_F(RoutineTest, StopByNameLeavesOthers) {
    ticker->startRoutine("count", ticker->countSeconds());
    ticker->startRoutine("frames", ticker->countFrames());
    ticker->stopRoutine("count");
    EXPECT_FALSE(ticker->isRoutineRunning("count"));
    EXPECT_TRUE(ticker->isRoutineRunning("frames"));
    // The count routine was stopped before its first second passed, so two more seconds must add
    // no ticks.
    run(2.0);
    EXPECT_EQ(ticker->ticks, 0);
    EXPECT_GT(ticker->frames, 0);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerEndsItsRoutines) {
    ticker->startRoutine("frames", ticker->countFrames());
    run(0.1);
    object->setActive(false);
    // Checked without another frame: deactivating the object destroys the routine at once.
    EXPECT_TRUE(ticker->guardRan) << "a killed routine's guards run";
    EXPECT_FALSE(ticker->isRoutineRunning("frames"));

    object->setActive(true);
    ticker->startRoutine("count", ticker->countSeconds());
    object->destroy();
    run(2.0);  // must not touch the freed component
    EXPECT_FALSE(scene.find("T"));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    object->setActive(false);
    LogCapture log;
    // A refused start returns 0 instead of a routine id.
    EXPECT_EQ(ticker->startRoutine("count", ticker->countSeconds()), 0u);
    EXPECT_TRUE(log.contains("inactive"));
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForIt) {
    int out = 0;
    ticker->startRoutine("parent", ticker->parent(out));
    // The child needs 0.5 seconds: at 0.4 nothing is written, at 0.6 both routines have ended.
    run(0.4);
    EXPECT_EQ(out, 0);
    run(0.2);
    EXPECT_EQ(out, 14);
    EXPECT_FALSE(ticker->isRoutineRunning("parent"));
}

TEST_F(RoutineTest, DelayedCallsByNameWithCancel) {
    ticker->invoke("Tick", 1.0);
    // The single call is due at 1.0 and the repeating one at 2.0, 2.5, 3.0 and so on. At 1.01 one
    // has run, at 2.01 two, and at 3.01 four; the extra 0.01 keeps the checks off the due times.
    ticker->invokeRepeating("Tick", 2.0, 0.5);
    run(1.01);
    EXPECT_EQ(ticker->ticks, 1);
    run(1.0);
    EXPECT_EQ(ticker->ticks, 2);
    run(1.0);
    EXPECT_EQ(ticker->ticks, 4);
    ticker->cancelInvoke("Tick");
    EXPECT_FALSE(ticker->isInvoking("Tick"));
    run(2.0);
    EXPECT_EQ(ticker->ticks, 4);
}

TEST_F(RoutineTest, ZeroWaitLastsOneFrame) {
    int done = 0;
    struct Local {
        static Routine zero(int& flag) {
            co_await waitSeconds(0);
            flag = 1;
        }
    };
    ticker->startRoutine("zero", Local::zero(done));
    // Starting the routine must not finish it, even with a wait of zero; the next frame does.
    EXPECT_EQ(done, 0);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(done, 1);
}

TEST_F(RoutineTest, AnErrorEndsOnlyThatRoutine) {
    struct Local {
        static Routine failing() {
            co_await nextFrame();
            throw std::runtime_error("boom");
        }
    };
    LogCapture log;
    ticker->startRoutine("failing", Local::failing());
    ticker->startRoutine("frames", ticker->countFrames());
    // The exception is thrown inside a later frame; it is logged there and does not escape from
    // run, so the other routine goes on.
    run(0.1);
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_FALSE(ticker->isRoutineRunning("failing"));
    EXPECT_TRUE(ticker->isRoutineRunning("frames"));
}

}  // namespace
