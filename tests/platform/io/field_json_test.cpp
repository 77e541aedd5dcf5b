// Field values through JSON: every field kind round trips, wrong types are refused and change nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/io/io.h"
#include "platform/io/io_test_components.h"

using namespace platform;
using namespace iotest;
using nlohmann::json;

namespace {

class FieldJsonTest : public ::testing::Test {
protected:
    // Car has an id and its child Body has none, so the tests can reach one as "#car" and the
    // other only by its path "Car/Body".
    void SetUp() override {
        registerIoTestTypes();
        Scene& scene = engine.scenes().createEmpty("Fields");
        holder = scene.createObject("Holder");
        probe = holder->addComponent<IoProbe>();
        car = scene.createObject("Car");
        car->setId("car");
        body = scene.createObject("Body", car)->addComponent<IoBody>();
    }
    // Sets a field of the probe with a resolver over this engine's scenes. The message is copied
    // out only when the caller asks for it.
    bool set(std::string_view name, const json& value, std::string* errorOut = nullptr) {
        std::string error;
        bool ok = setField(*probe, name, value, error, sceneObjectResolver(engine.scenes()));
        if (errorOut) *errorOut = error;
        return ok;
    }
    // Returns a value, so it can only record a failure and go on; the caller then compares
    // whatever is in out.
    json get(std::string_view name) {
        json out;
        std::string error;
        EXPECT_TRUE(getField(*probe, name, out, error)) << error;
        return out;
    }

    Engine engine;
    SceneObject* holder = nullptr;
    SceneObject* car = nullptr;
    IoProbe* probe = nullptr;
    IoBody* body = nullptr;
};

TEST_F(FieldJsonTest, EveryKindRoundTrips) {
    // One entry for each of the probe's 17 fields, in the order in which describeToJson lists
    // them. A field kind added to IoProbe needs a row here to be covered.
    const std::vector<std::pair<std::string, json>> values = {
        {"flag", true},
        {"count", -7},
        {"speed", 0.1},
        {"precise", 1e-9},
        {"label", "héllo \"quoted\""},
        {"size", {3.5, -4}},
        {"offset", {1, 2, 3}},
        {"colour", {0.25, 0.5, 0.75, 1}},
        {"turn", {10, 90, 0}},
        {"target", "#car"},
        {"body", "Car/Body"},
        {"waypoints", {"#car", nullptr, "Car/Body"}},
        {"mood", 5},
        {"ints", {1, -2, 3}},
        {"floats", {0.5, 2}},
        {"names", {"a", ""}},
        {"points", {{1, 2, 3}, {4, 5, 6}}},
    };
    for (const auto& [name, value] : values) {
        std::string error;
        // Stops at the first refusal, since reading the field back would then compare an old
        // value.
        ASSERT_TRUE(set(name, value, &error)) << name << ": " << error;
        json back = get(name);
        // The angles are stored as a quaternion and worked out again on reading, so they come back
        // close but not digit for digit.
        if (name == "turn") {
            ASSERT_EQ(back.size(), 3u);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i].get<double>(), value[i].get<double>(), 1e-3) << name;
        } else if (name == "body") {
            EXPECT_EQ(back, "Car/Body") << "an object without an id is written as its path";
        } else if (name == "waypoints") {
            EXPECT_EQ(back, json({"#car", nullptr, "Car/Body"}));
        } else {
            // An exact comparison, also for speed, which is a float: it has to be written as 0.1
            // and not as the float widened to a double, 0.10000000149.
            EXPECT_EQ(back, value) << name;
        }
    }
    // The enum travelled as the integer 5; here the typed value behind it is checked.
    EXPECT_EQ(probe->mood, Mood::Angry);
    EXPECT_EQ(probe->target.get(), car);
    EXPECT_EQ(probe->body.get(), body);
    ASSERT_EQ(probe->waypoints.size(), 3u);
    // A null inside the list keeps its place as an empty reference and is not dropped.
    EXPECT_FALSE(probe->waypoints[1]);
    EXPECT_FLOAT_EQ(probe->speed, 0.1f);
}

// Three numbers are read as Euler degrees, four as a quaternion in the order x, y, z, w. (0, 0, 0,
// 2) has length 2 and is scaled to w = 1. In the second value 0.7071068 is the sine and cosine of
// 45, half the angle, so it reads back as 90 degrees about y.
TEST_F(FieldJsonTest, QuaternionFromFourNumbersIsNormalised) {
    ASSERT_TRUE(set("turn", {0, 0, 0, 2}));
    EXPECT_FLOAT_EQ(probe->turn.w, 1.0f);
    ASSERT_TRUE(set("turn", {0, 0.7071068, 0, 0.7071068}));
    json euler = get("turn");
    EXPECT_NEAR(euler[1].get<double>(), 90.0, 1e-3);
}

TEST_F(FieldJsonTest, WrongValuesAreRefusedWithTheReasonAndChangeNothing) {
    // The fields start with contents, so that a refused value that had cleared or partly filled
    // them would be noticed.
    probe->ints = {9};
    probe->waypoints = {Ref<SceneObject>(car)};
    probe->body = body;
    struct Case {
        std::string field;
        json value;
        std::string reason;
    };
    // Each reason is only a part of the full message. Where a list is refused, the message gives
    // the path to the bad element: "at /1/2" is the third number of the second point. 4294967296
    // is 2 to the 32nd, a whole number but too big for an int.
    const std::vector<Case> cases = {
        {"flag", 1, "expected a bool, got a number"},
        {"count", "3", "expected an integer, got a string"},
        {"count", 2.5, "expected an integer, got 2.5"},
        {"count", 4294967296LL, "out of range"},
        {"speed", true, "expected a number, got a bool"},
        {"speed", 1e300, "too large for a float"},
        {"label", nullptr, "expected a string, got null"},
        {"offset", {1, 2}, "expected an array of 3 numbers, got 2"},
        {"colour", {1, 2, 3, "x"}, "at /3: expected a number, got a string"},
        {"turn", {1, 2}, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]"},
        {"turn", {0, 0, 0, 0}, "length 0"},
        {"mood", "Angry", "expected an integer, got a string"},
        {"ints", {1, 2, 3.5}, "at /2: expected an integer, got 3.5"},
        {"points", {{1, 2, 3}, {1, 2, "z"}}, "at /1/2: expected a number"},
        {"target", 3, "expected a reference (\"#id\", a path or null), got a number"},
        {"target", "", "empty reference"},
        {"target", "#nobody", "no object with id 'nobody'"},
        {"target", "Car/Wheel", "no object at path 'Car/Wheel'"},
        {"body", "#car", "Car has no IoBody component"},
        {"waypoints", {"#car", "#nobody"}, "at /1: no object with id 'nobody'"},
        {"missing", 1, "IoProbe has no field 'missing'"},
    };
    for (const Case& c : cases) {
        json before;
        std::string ignored;
        // The results of the two reads are not checked, because the row "missing" has no field to
        // read.
        getField(*probe, c.field, before, ignored);
        std::string error;
        EXPECT_FALSE(set(c.field, c.value, &error)) << c.field << " = " << c.value.dump();
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.field << ": got \"" << error << "\"";
        json after;
        getField(*probe, c.field, after, ignored);
        // Matters most for lists: {1, 2, 3.5} fails at its last element, and the two good ones
        // before it must not have been stored.
        EXPECT_EQ(before, after) << c.field << " changed by a refused value";
    }
}

TEST_F(FieldJsonTest, ReferencesNeedAResolverUnlessNull) {
    probe->target = car;
    std::string error;
    // The last argument is left out, so nothing can turn "#car" into an object. Null names no
    // object and is therefore accepted without a resolver.
    EXPECT_FALSE(setField(*probe, "target", "#car", error));
    EXPECT_NE(error.find("no resolver"), std::string::npos) << error;
    EXPECT_TRUE(setField(*probe, "target", nullptr, error)) << error;
    EXPECT_FALSE(probe->target);
}

TEST_F(FieldJsonTest, ReferenceToADestroyedObjectReadsAsNull) {
    probe->target = car;
    car->destroy();
    // The field is read after a full frame, so that the destruction has been carried out.
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(get("target"), json(nullptr));
}

TEST_F(FieldJsonTest, DescribeListsFieldsAndOperations) {
    // Switched off first, so that the false below must come from the component's real state.
    probe->setEnabled(false);
    json d = describeToJson(*probe);
    EXPECT_EQ(d["type"], "IoProbe");
    EXPECT_EQ(d["enabled"], false);
    ASSERT_EQ(d["fields"].size(), 17u);
    // Fields are listed in a fixed order, which the indices here depend on: a field added before
    // body or mood in IoProbe shifts them. A reference has an extra "target" naming the type it
    // accepts.
    EXPECT_EQ(d["fields"][0], json({{"name", "flag"}, {"kind", "bool"}, {"value", false}}));
    EXPECT_EQ(d["fields"][10],
              json({{"name", "body"}, {"kind", "reference"}, {"value", nullptr}, {"target", "IoBody"}}));
    EXPECT_EQ(d["fields"][12]["kind"], "enum");
    // Operations are described by name, parameter kinds and result kind, where "nothing" marks one
    // that returns no value.
    EXPECT_EQ(d["operations"], json::parse(R"([{"name":"Jump","parameters":["number"],"result":"nothing"},
                                                {"name":"Count","parameters":[],"result":"integer"}])"));
}

TEST(ComponentTypesTest, CreatesRegisteredTypesByName) {
    registerIoTestTypes();
    registerIoTestTypes();  // registering again is harmless
    EXPECT_TRUE(componentTypes().has("IoProbe"));
    EXPECT_FALSE(componentTypes().has("NoSuchType"));
    // An unknown type gives null and no exception, so callers have to check the result.
    EXPECT_EQ(componentTypes().create("NoSuchType"), nullptr);
    // The caller owns the new component, which is not attached to any object yet.
    std::unique_ptr<Component> made = componentTypes().create("IoBody");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->typeName(), "IoBody");
    std::vector<std::string> names = componentTypes().names();
    // The names come back sorted, so a list made from them does not depend on the order of
    // registration.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "IoProbe"), names.end());
}

}  // namespace
