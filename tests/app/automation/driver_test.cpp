// The driver on a small scene: paths, fields, operations, time, statics and its error replies.
#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/automation/driver.h"
#include "app/automation/log_buffer.h"
#include "platform/io/io.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/system/application.h"
#include "support/temp_folder.h"

namespace {

using automation::json;
using namespace platform;

// Sends JSON requests to an automation::Driver over an in-memory engine and checks both the reply
// and the C++ state it leaves behind. SetUp builds the same small scene for each test; DriverProbe
// sits on the Car and publishes, through describe(), the fields and operations that get, set, call
// and until reach by name. send() returns the raw reply, while error() also expects a refusal and
// returns its text. The quit flag and the settings store live outside the fixture, so tests that
// touch them must put them back. The final tests cover odd or huge names and a disk that refuses
// writes.
class DriverProbe : public Component {
    MALLDAY_COMPONENT(DriverProbe)
public:
    int count = 3;
    // 0.1f widened to double is about 0.10000000149, not 0.1. The tests that expect exactly 0.1
    // from get and until therefore check how the driver turns a float into a decimal.
    float speed = 0.1f;
    glm::vec3 offset{0, 0, 0};
    Ref<SceneObject> target;
    // Counts onFrame calls, so a test can compare the frames the engine really ran with the number
    // a reply claims.
    int frames = 0;

    void onFrame() override { ++frames; }
    // The order here is visible: the error tests expect the fields listed as count, speed, offset,
    // target, frames, and the operations starting with add, nameOf. Adding, renaming or moving an
    // entry means changing those texts. `enabled` is reachable too, though it is not described
    // here.
    void describe(Describer& d) override {
        d.field("count", count);
        d.field("speed", speed);
        d.field("offset", offset);
        d.field("target", target);
        d.field("frames", frames);
        // Returns the new total, so one reply proves both that the argument arrived and that the
        // probe changed: 3 + 4 gives 7.
        d.operation("add", [this](int n) { return count += n; });
        // A request gives the object as a path or as '#id'; a JSON null arrives as a null pointer,
        // which is why the name is read only after a check.
        d.operation("nameOf", [](SceneObject* o) { return std::string(o ? o->name() : "nobody"); });
        d.operation("scale", [this](float f) { speed *= f; });
        // The body only throws, so without `-> int` the return type would be deduced as void and
        // this would be an operation without a result.
        d.operation("boom", []() -> int { throw std::runtime_error("the probe blew up"); });
        d.operation("quitGame", [] { application().quit(); });
    }
};

class AutomationDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        componentTypes().registerType<DriverProbe>();
        Scene& scene = engine.scenes().createEmpty("Test");
        SceneObject* car = scene.createObject("Car");
        car->setId("car");
        car->setTag("Vehicle");
        wheel = scene.createObject("Wheel", car);
        probe = car->addComponent<DriverProbe>();
        // Two components of one type on one object make the index matter. Number 0 keeps count 3
        // and number 1 gets 7, so the value read tells which one was reached.
        second = car->addComponent<DriverProbe>();
        second->count = 7;
        SceneObject* keeper = scene.createObject("Keeper");
        // Moves Keeper out of the test scene: find reports its scene as "Survivors" and lists it
        // after Hidden, although it is created before it.
        keeper->surviveLoads();
        hidden = scene.createObject("Hidden");
        hidden->setActive(false);
        // The driver works on the fixture's own `level`, so a test can check a setStatic in the
        // variable itself. Values outside 0..9 are refused.
        driver.statics().addInt("Game.level", level, 0, 9);
    }
    // The quit flag belongs to the application, not to this fixture's engine. Left set by
    // quitGame, it would make the next test's step requests run 0 frames.
    void TearDown() override { application().clearQuit(); }

    json send(const json& request) { return driver.handle(request); }
    // Uses EXPECT rather than ASSERT because ASSERT macros return without a value and cannot stand
    // in a function that returns a string. A reply without an error text gives "", so the caller's
    // comparison fails as well.
    std::string error(const json& request) {
        json reply = send(request);
        EXPECT_EQ(reply["ok"], false) << request.dump() << " -> " << reply.dump();
        return reply.value("error", "");
    }

    Engine engine;
    automation::LogBuffer log;
    // Built from engine and log, so it must be declared after them; it is then also destroyed
    // before them. A frame is 0.02 s, from which the frame counts below follow: 1 s is 50 frames.
    automation::Driver driver{engine, log, {.frameTime = 0.02, .afterFrame = {}, .startFailure = ""}};
    SceneObject* wheel = nullptr;
    SceneObject* hidden = nullptr;
    DriverProbe* probe = nullptr;
    DriverProbe* second = nullptr;
    int level = 2;
};

TEST_F(AutomationDriverTest, FindsObjectsByPathIdAndAcrossTheSurvivors) {
    // Without a path, find lists the roots, inactive ones and survivors included; Wheel is missing
    // because it is a child.
    EXPECT_EQ(send({{"cmd", "find"}})["roots"], json({"Car", "Hidden", "Keeper"}));
    for (const char* path : {"Car/Wheel", "/Car/Wheel"})
        EXPECT_EQ(send({{"cmd", "find"}, {"path", path}})["object"]["path"], "Car/Wheel");
    json car = send({{"cmd", "find"}, {"path", "#car"}})["object"];
    EXPECT_EQ(car["tag"], "Vehicle");
    EXPECT_EQ(car["components"], json({"DriverProbe", "DriverProbe"}));
    EXPECT_EQ(car["children"], json({"Wheel"}));
    EXPECT_EQ(send({{"cmd", "find"}, {"path", "Keeper"}})["object"]["scene"], "Survivors");
    EXPECT_EQ(send({{"cmd", "find"}, {"path", "Hidden"}})["object"]["activeInHierarchy"], false);

    // The message names the last object that was found and what it does hold, so a caller can
    // correct the path from the reply alone.
    EXPECT_EQ(error({{"cmd", "find"}, {"path", "Car/Tyre"}}),
              "no object at 'Car/Tyre': 'Car' has no child 'Tyre' (children: Wheel)");
    EXPECT_EQ(error({{"cmd", "find"}, {"path", "Bus/Wheel"}}),
              "no object at 'Bus/Wheel': no root object named 'Bus' (roots: Car, Hidden, Keeper)");
    EXPECT_NE(error({{"cmd", "find"}, {"path", "Car//Wheel"}}).find("empty name"), std::string::npos);

    // Car carries two DriverProbes but is listed once: findAll answers with objects, not
    // components.
    EXPECT_EQ(send({{"cmd", "findAll"}, {"component", "DriverProbe"}})["paths"], json({"Car"}));
    // Filters must all hold at once. Car has the tag but not the name, Wheel the name but not the
    // tag, so nothing is left.
    EXPECT_EQ(send({{"cmd", "findAll"}, {"tag", "Vehicle"}, {"name", "Wheel"}})["paths"], json::array());
    EXPECT_EQ(send({{"cmd", "findAll"}, {"tag", "Untagged"}})["paths"], json({"Car/Wheel", "Hidden", "Keeper"}));
}

TEST_F(AutomationDriverTest, ReadsAndWritesFieldsWithTheirKinds) {
    json get = {{"cmd", "get"}, {"path", "Car"}, {"component", "DriverProbe"}, {"field", "speed"}};
    EXPECT_EQ(send(get)["value"], 0.1);
    // Without an index the first component answers; index 1 is the second, whose count SetUp made
    // 7.
    get["index"] = 1;
    get["field"] = "count";
    EXPECT_EQ(send(get)["value"], 7);

    json set = {{"cmd", "set"}, {"path", "Car"}, {"component", "DriverProbe"}};
    set["field"] = "offset";
    // Whole numbers are accepted for a vector of floats, and the reply gives the field's value as
    // floats.
    set["value"] = {1, 2, 3};
    EXPECT_EQ(send(set)["value"], json({1.0, 2.0, 3.0}));
    set["field"] = "target";
    set["value"] = "Car/Wheel";
    EXPECT_EQ(send(set)["value"], "Car/Wheel");
    EXPECT_EQ(probe->target.get(), wheel);
    // Null is the way to clear a reference. The reply is checked for ok only, then the probe
    // itself for the emptied target.
    set["value"] = nullptr;
    EXPECT_TRUE(send(set)["ok"]);
    EXPECT_FALSE(probe->target);
    set["field"] = "enabled";
    set["value"] = false;
    EXPECT_EQ(send(set)["value"], false);
    EXPECT_FALSE(probe->enabled());

    // Transform and SceneObject are addressed like components, although the 'it has' list in the
    // error for Wheel further down does not count them.
    json move = {
        {"cmd", "set"}, {"path", "Car/Wheel"}, {"component", "Transform"}, {"field", "position"}, {"value", {0, 1, 0}}};
    EXPECT_EQ(send(move)["value"], json({0.0, 1.0, 0.0}));
    json show = {
        {"cmd", "set"}, {"path", "Hidden"}, {"component", "SceneObject"}, {"field", "active"}, {"value", true}};
    EXPECT_TRUE(send(show)["ok"]);
    EXPECT_TRUE(hidden->activeInHierarchy());

    set["field"] = "count";
    set["value"] = "many";
    EXPECT_NE(error(set).find("wrong value type for DriverProbe.count"), std::string::npos);
    // The value is now valid, so only the index can be at fault. Indices start at 0, and with two
    // probes 2 is the first one past the end.
    set["value"] = 5;
    set["index"] = 2;
    EXPECT_EQ(error(set), "no component DriverProbe number 2 on 'Car'");
    EXPECT_EQ(error({{"cmd", "get"}, {"path", "Car/Wheel"}, {"component", "DriverProbe"}, {"field", "count"}}),
              "no component DriverProbe on 'Car/Wheel' (it has: none)");
    EXPECT_EQ(error({{"cmd", "get"}, {"path", "Car"}, {"component", "DriverProbe"}, {"field", "colour"}}),
              "no field 'colour' on DriverProbe (fields: count, speed, offset, target, frames, enabled)");
    EXPECT_NE(error({{"cmd", "set"}, {"path", "Car"}, {"component", "SceneObject"}, {"field", "id"}, {"value", "x"}})
                  .find("read-only"),
              std::string::npos);
    EXPECT_EQ(probe->count, 3) << "failed writes change nothing";
}

TEST_F(AutomationDriverTest, CallsOperationsWithConvertedArguments) {
    json call = {{"cmd", "call"}, {"path", "Car"}, {"component", "DriverProbe"}, {"method", "add"}, {"args", {4}}};
    EXPECT_EQ(send(call)["value"], 7);
    call["method"] = "nameOf";
    call["args"] = {"#car"};
    EXPECT_EQ(send(call)["value"], "Car");
    call["args"] = {nullptr};
    EXPECT_EQ(send(call)["value"], "nobody");
    call["method"] = "scale";
    // An integer is accepted for a float parameter: 0.1 × 2. The comparison is EXPECT_FLOAT_EQ
    // because the product is computed in float.
    call["args"] = {2};
    json reply = send(call);
    EXPECT_TRUE(reply["ok"]);
    EXPECT_FALSE(reply.contains("value")) << "an operation without a result gives none";
    EXPECT_FLOAT_EQ(probe->speed, 0.2f);

    // The argument count is checked against the operation's parameters, and the reply names their
    // kinds.
    call["args"] = json::array();
    EXPECT_EQ(error(call), "DriverProbe.scale takes 1 argument(s) (number), got 0");
    call["method"] = "nameOf";
    // An object argument that cannot be found fails with the same explanation as a find request,
    // instead of reaching the operation as null.
    call["args"] = {"Car/Nope"};
    EXPECT_NE(error(call).find("'Car' has no child 'Nope'"), std::string::npos);
    call["method"] = "fly";
    EXPECT_NE(error(call).find("no operation 'fly' on DriverProbe (operations: add, nameOf"), std::string::npos);

    call["method"] = "boom";
    call["args"] = json::array();
    // The exception must appear twice, in the reply and in the log, and must not escape handle(),
    // or the step below would never be reached.
    LogCapture capture;
    EXPECT_EQ(error(call), "internal error while handling 'call': the probe blew up");
    EXPECT_TRUE(capture.contains("the probe blew up"));
    EXPECT_TRUE(send({{"cmd", "step"}})["ok"]) << "the driver goes on after a failing operation";
}

TEST_F(AutomationDriverTest, TimeMovesOnlyInFixedFramesWhenAsked) {
    engine.frame(0.02);  // the probe's first frame
    int before = probe->frames;
    json reply = send({{"cmd", "run"}, {"seconds", 1.0}});
    // 1.0 s / 0.02 s = 50 frames. With the frame run above, time stands at 0.02 + 1.0 = 1.02.
    EXPECT_EQ(reply["frames"], 50);
    EXPECT_EQ(probe->frames, before + 50);
    EXPECT_NEAR(reply["time"].get<double>(), 1.02, 1e-9);
    EXPECT_EQ(send({{"cmd", "run"}, {"seconds", 0.001}})["frames"], 1) << "part of a frame is a whole frame";

    send({{"cmd", "timeScale"}, {"value", 0}});
    reply = send({{"cmd", "step"}, {"frames", 5}});
    // The one-frame run brought time to 1.04. At scale 0 the five steps leave it there, while real
    // time goes on by 5 × 0.02 to 1.14.
    EXPECT_NEAR(reply["time"].get<double>(), 1.04, 1e-9);
    EXPECT_NEAR(reply["realTime"].get<double>(), 1.14, 1e-9);
    send({{"cmd", "timeScale"}, {"value", 1}});

    json until = {{"cmd", "until"}, {"path", "Car"}, {"component", "DriverProbe"}, {"field", "frames"}, {"timeout", 1}};
    until["equals"] = probe->frames + 10;
    reply = send(until);
    EXPECT_EQ(reply["met"], true);
    EXPECT_EQ(reply["frames"], 10);
    // The counter only grows from 0, so -1 is never met and the request ends by its timeout: 1 s /
    // 0.02 s = 50 frames. Not meeting the condition is a normal reply with met false, not an
    // error.
    until["equals"] = -1;
    reply = send(until);
    EXPECT_EQ(reply["met"], false);
    EXPECT_EQ(reply["frames"], 50) << "the timeout in frames of the fixed frame time";
    // The condition already holds, so 0 frames shows that it is tested before the first frame is
    // run.
    json speed = {{"cmd", "until"}, {"path", "Car"}, {"component", "DriverProbe"}, {"field", "speed"}, {"equals", 0.1}};
    EXPECT_EQ(send(speed)["frames"], 0) << "a float field matches the decimal it holds";

    json shown = {{"cmd", "until"}, {"path", "Later"}, {"active", false}, {"timeout", 1}};
    EXPECT_EQ(send(shown)["met"], true) << "a missing object counts as inactive";
    shown["active"] = true;
    EXPECT_EQ(send(shown)["met"], false);
}

TEST_F(AutomationDriverTest, WhereOnlyARequestsLastFrameIsShownTheFramesBeforeItAreUnseen) {
    engine.frame(0.02);  // the probe's first frame
    std::vector<bool> told;
    // Records each call in order. The hook refers to a local vector, so no request may be sent
    // once this test's body has ended.
    driver.hooks().frameSeen = [&](bool seen) { told.push_back(seen); };
    json metAfterTwo = {{"cmd", "until"}, {"path", "Car"}, {"component", "DriverProbe"}, {"field", "frames"}};
    // Depends on the order of the cases: the step runs 3 frames and the run 0.04 / 0.02 = 2, so 5
    // have passed when this request starts and it is met after 2 more. Putting a case before it,
    // or changing those counts, breaks the sum.
    metAfterTwo["equals"] = probe->frames + 5 + 2;  // after the step below
    struct Case {
        json request;
        std::vector<bool> told;  // before each frame, then once the request is done
    };
    // A request whose last frame is known beforehand marks that frame seen, then reports true once
    // more when done. The 0.06 s timeout is 3 frames: unseen, unseen, seen, done. With no frames
    // at all only the closing true remains.
    const Case cases[] = {
        {{{"cmd", "step"}, {"frames", 3}}, {false, false, true, true}},
        {{{"cmd", "run"}, {"seconds", 0.04}}, {false, true, true}},
        // Met early: the frame it stops at is unseen, the picture stays the last one drawn.
        {metAfterTwo, {false, false, true}},
        {{{"cmd", "until"}, {"path", "Hidden"}, {"active", true}, {"timeout", 0.06}}, {false, false, true, true}},
        {{{"cmd", "step"}, {"frames", 0}}, {true}},
    };
    for (const Case& c : cases) {
        told.clear();
        EXPECT_EQ(send(c.request)["ok"], true) << c.request.dump();
        EXPECT_EQ(told, c.told) << c.request.dump();
    }
}

TEST_F(AutomationDriverTest, AGameThatQuitsEndsTheSession) {
    // The args field is left out, which is accepted for an operation without parameters.
    json reply = send({{"cmd", "call"}, {"path", "Car"}, {"component", "DriverProbe"}, {"method", "quitGame"}});
    EXPECT_EQ(reply["quitting"], true);
    EXPECT_TRUE(driver.quitRequested());
    EXPECT_EQ(send({{"cmd", "step"}, {"frames", 10}})["frames"], 0) << "no frame after the game asked to quit";
}

TEST_F(AutomationDriverTest, StaticsAreReachedOnlyWhenRegistered) {
    EXPECT_EQ(send({{"cmd", "getStatic"}, {"name", "Game.level"}})["value"], 2);
    EXPECT_EQ(send({{"cmd", "setStatic"}, {"name", "Game.level"}, {"value", 5}})["value"], 5);
    EXPECT_EQ(level, 5);
    // 10 is just past the registered range 0..9. The variable is checked again at the end, since a
    // refused write must leave the 5 in place.
    EXPECT_EQ(error({{"cmd", "setStatic"}, {"name", "Game.level"}, {"value", 10}}),
              "Game.level must be an integer in 0..9, got 10");
    EXPECT_EQ(error({{"cmd", "getStatic"}, {"name", "Game.secret"}}),
              "no static named 'Game.secret' (registered: Game.level)");
    EXPECT_EQ(level, 5);
}

TEST_F(AutomationDriverTest, EveryReplyIsOneLineWithOkAndTheRequestsId) {
    // The id may be any JSON value, here an array, and must come back unchanged so that a caller
    // can match replies to requests.
    std::string line = driver.handleLine(R"({"cmd": "scene", "id": [1, "a"]})");
    json reply = json::parse(line);
    EXPECT_EQ(reply["ok"], true);
    EXPECT_EQ(reply["id"], json({1, "a"}));
    EXPECT_EQ(reply["name"], "Test");
    EXPECT_EQ(line.find('\n'), std::string::npos);
    reply = json::parse(driver.handleLine(R"({"cmd": "jump", "id": 9})"));
    EXPECT_EQ(reply["id"], 9);
    EXPECT_NE(reply["error"].get<std::string>().find("unknown command 'jump' (commands: "), std::string::npos);
    // Names that are not UTF-8 still make a valid reply line.
    wheel->setName("W\xff");
    // Car's reply lists its children, so it has to carry the name just set. The byte 0xff can
    // never occur in UTF-8, and the JSON library's default dump() throws on such text.
    EXPECT_NO_THROW(json::parse(driver.handleLine(R"({"cmd": "find", "path": "Car"})")));
}

TEST_F(AutomationDriverTest, LogLinesAreNumberedFromOne) {
    // Lines may have been logged before this point, so the test counts from the current last
    // number instead of assuming 0.
    long long start = log.lastNumber();
    LogCapture quiet;
    logInfo("first");
    logError("second");
    json lines = send({{"cmd", "log"}, {"since", start}})["lines"];
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["n"], start + 1);
    EXPECT_EQ(lines[1]["level"], "error");
    EXPECT_EQ(lines[1]["text"], "second");
    // `since` is exclusive: start gave lines start + 1 and start + 2, and start + 2 gives none.
    EXPECT_EQ(send({{"cmd", "log"}, {"since", start + 2}})["lines"], json::array());
}

}  // namespace

namespace {

TEST_F(AutomationDriverTest, PathsNamesAndErrorTextsNeverMislead) {
    using namespace std::string_literals;
    // 4 + 200,000 = 200,004 bytes, the size quoted in the expected text. Only the first 200 bytes
    // are echoed: "Car/" and 196 of the x's.
    std::string longPath = "Car/" + std::string(200'000, 'x');
    struct Case {
        json request;
        std::string error;  // the whole error text, or its start when `prefixOnly`
        bool prefixOnly = false;
    };
    // The NUL case needs a length on the way in (9 bytes: "Car/Ty", the NUL, "re") and the `s`
    // suffix on the expected text; a plain C string would end at the NUL and hide a cut name.
    const Case cases[] = {
        {{{"cmd", "find"}, {"path", "#"}}, "no object at '#': an id follows the '#'"},
        {{{"cmd", "set"}, {"path", "Car/Wheel"}, {"component", "SceneObject"}, {"field", "name"}, {"value", "a/b"}},
         "a name may not be empty or hold '/' (no path could reach the object), got 'a/b'"},
        {{{"cmd", "set"}, {"path", "Car/Wheel"}, {"component", "SceneObject"}, {"field", "name"}, {"value", ""}},
         "a name may not be empty or hold '/'",
         true},
        // An embedded NUL is kept, and so is everything after it.
        {{{"cmd", "find"}, {"path", std::string("Car/Ty\0re", 9)}},
         "no object at 'Car/Ty\0re': 'Car' has no child 'Ty\0re' (children: Wheel)"s},
        {{{"cmd", "find"}, {"path", longPath}},
         "no object at 'Car/" + std::string(196, 'x') + "... (200004 bytes)'",
         true},
        {{{"cmd", std::string(100'000, 'c')}},
         "unknown command '" + std::string(200, 'c') + "... (100000 bytes)'",
         true},
    };
    for (const Case& c : cases) {
        std::string text = error(c.request);
        // Shortened, because a failure would otherwise print the whole text for the long cases.
        SCOPED_TRACE(text.substr(0, 120));
        EXPECT_LE(text.size(), automation::kMaxErrorBytes);
        if (c.prefixOnly) EXPECT_EQ(text.substr(0, c.error.size()), c.error);
        else EXPECT_EQ(text, c.error);
    }
    // Both refused renames must have left the object under its old name and path.
    EXPECT_EQ(wheel->name(), "Wheel");
    EXPECT_EQ(send({{"cmd", "find"}, {"path", "Car/Wheel"}})["ok"], true);
}

// The disk refuses every write from here on, as a full disk does; the store's file stays readable.
class RefusedWrites {
public:
    RefusedWrites() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Must come before the limit is lowered: a write past the limit raises SIGXFSZ, which by
        // default ends the process. When it is ignored, the write fails with an error instead.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        // Only the soft limit drops to 0. An unprivileged process cannot raise its hard limit
        // again, so lowering that one would make the change permanent.
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~RefusedWrites() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        // Restored last, so that the signal stays ignored for as long as the zero limit is in
        // force. Both settings are process-wide, so the object should live only around the write
        // under test.
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(AutomationDriverTest, SetPrefSaysWhenTheDiskRefusedTheValue) {
    TempFolder folder;
    ASSERT_TRUE(settings().open(folder.file("settings.db")));
    json set = {{"cmd", "setPref"}, {"key", "levelUnlocked"}, {"value", 3}};
    EXPECT_EQ(send(set)["saved"], true);
    set["value"] = 5;
    {
        // Lives only to the end of this block; its destructor lifts the limit before the value is
        // sent again below.
        RefusedWrites full;
        LogCapture log;
        json reply = send(set);
        EXPECT_EQ(reply["ok"], false);
        EXPECT_EQ(reply["saved"], false);
        EXPECT_EQ(reply["error"], "'levelUnlocked' was not saved to disk (see the log); it holds for this run only");
        // The new value is kept in memory although ok and saved are both false: a caller must not
        // read this error as 'nothing changed'.
        EXPECT_EQ(reply["prefs"]["levelUnlocked"], 5) << "the run goes on with the value";
        EXPECT_TRUE(log.contains("could not save"));
    }
    // With room again, the same value is written rather than taken for saved.
    EXPECT_EQ(send(set)["saved"], true);
    // Closing and reopening makes the value come from the file, so the check cannot be satisfied
    // by what was still in memory.
    settings().close();
    ASSERT_TRUE(settings().open(folder.file("settings.db")));
    EXPECT_EQ(settings().getInt("levelUnlocked"), 5);
    settings().close();
}

}  // namespace
