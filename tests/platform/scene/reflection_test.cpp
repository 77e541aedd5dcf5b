// Each type's field and operation table: built from the first instance, it must reach the
// instance it is used on, for every field kind, for member-function and lambda operations, and
// for fields that do not live inside the component.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/io/io_test_components.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene.h"

namespace {

using namespace platform;
using nlohmann::json;

// Small components list their fields and operations in describe, and the tests then read, write
// and call them by name through getField, setField, callOperation and describeToJson. Most tests
// create two instances of a type, use one and check the other, so a table tied to the wrong
// instance shows up as a changed bystander. Field values travel as JSON and operation arguments as
// Value. A field access that fails returns false with an error text, while a failed call returns
// false and logs an error.
struct Tuning {
    float grip = 0.5f;
};

class Kart : public Component {
    MALLDAY_COMPONENT(Kart)
public:
    float speed = 1.0f;
    int laps = 0;
    std::string driver = "nobody";
    // Left out of describe, so it cannot be reached by name; it counts Honk calls and serves as
    // the unknown field in the failure tests.
    int honks = 0;
    std::unique_ptr<Tuning> tuning = std::make_unique<Tuning>();  // a field that lives elsewhere

    void Honk() { ++honks; }
    int AddLaps(int more) { return laps += more; }
    float Boost(float by) const { return speed * by; }

    void describe(Describer& d) override {
        MALLDAY_FIELDS(d, speed, laps, driver);
        // grip sits in a separate heap object, so its distance from the Kart differs between
        // instances and cannot be kept as one offset for the type.
        d.field("grip", tuning->grip);
        MALLDAY_OPERATIONS(d, Honk, AddLaps, Boost);
        // The lambda holds the this pointer of the instance being described, so reusing the first
        // instance's lambda for another kart would rename the wrong driver.
        d.operation("Rename", [this](std::string name) { driver = std::move(name); });
    }
};

// A type that adds to its parent's describe.
class RaceKart : public Kart {
    MALLDAY_COMPONENT(RaceKart)
public:
    int number = 7;
    void describe(Describer& d) override {
        // Without this call a RaceKart would lose the fields and operations of Kart. Calling it
        // first puts the inherited names ahead of number.
        Kart::describe(d);
        MALLDAY_FIELDS(d, number);
    }
};

// Fields kept in a member struct, named as the struct's members are.
class PitStop : public Component {
    MALLDAY_COMPONENT(PitStop)
public:
    struct Crew {
        int size = 4;
        float pace = 2.0f;
    } crew;
    int lane = 1;
    void describe(Describer& d) override {
        MALLDAY_FIELDS(d, lane);
        // The names carry no crew prefix, so size and pace share one set of names with lane.
        MALLDAY_FIELDS_OF(d, crew, size, pace);
    }
};

class ReflectionTest : public ::testing::Test {
protected:
    Engine engine;
    // Has to stay below engine: members are initialized in declaration order, and this initializer
    // uses the engine.
    Scene& scene = engine.scenes().createEmpty("Reflection");
};

TEST_F(ReflectionTest, EveryFieldKindReachesTheInstanceItIsUsedOn) {
    auto* first = scene.createObject("First")->addComponent<iotest::IoProbe>();
    auto* second = scene.createObject("Second")->addComponent<iotest::IoProbe>();
    SceneObject* mark = scene.createObject("Mark");
    // The id that "#mark" in the cases refers to; the resolver passed to setField finds the object
    // by it.
    mark->setId("mark");
    const ObjectResolver resolve = sceneObjectResolver(engine.scenes());

    // Each value is written in the form that reading gives back, so written and read JSON can be
    // compared directly. The fractions, such as 2.5 and 0.125, are exact in binary and survive the
    // trip through a float unchanged.
    const struct {
        const char* field;
        json value;
    } cases[] = {
        {"flag", true},
        {"count", 42},
        {"speed", 2.5},
        {"precise", 0.125},
        {"label", "kart"},
        {"size", {3, 4}},
        {"offset", {1, 2, 3}},
        {"colour", {0.5, 0.25, 1, 1}},
        {"turn", {0, 90, 0}},
        {"target", "#mark"},
        {"waypoints", {"#mark", "#mark"}},
        {"mood", 5},
        {"ints", {1, 2}},
        {"floats", {0.5}},
        {"names", {"a", "b"}},
        {"points", {{1, 2, 3}}},
    };
    // Twice: the first pass builds the table from `first` while writing `second`.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.field);
            json before, after, untouched;
            std::string error;
            ASSERT_TRUE(getField(*first, c.field, before, error)) << error;
            ASSERT_TRUE(setField(*second, c.field, c.value, error, resolve)) << error;
            ASSERT_TRUE(getField(*second, c.field, after, error)) << error;
            // Reading first again after the write to second shows whether the write landed on the
            // wrong instance.
            ASSERT_TRUE(getField(*first, c.field, untouched, error)) << error;
            // turn is the one case compared with a tolerance, and only in its second number: 90 to
            // within 0.001.
            if (c.value.is_array() && c.value.size() == 3 && c.value[0].is_number() && std::string(c.field) == "turn") {
                EXPECT_NEAR(after[1].get<float>(), 90.0f, 1e-3f);
            } else {
                EXPECT_EQ(after, c.value);
            }
            EXPECT_EQ(untouched, before);
        }
    }
    EXPECT_EQ(second->mood, iotest::Mood::Angry);
    // The list was written in both passes and still has two entries, so setting a list replaces
    // its content instead of adding to it.
    EXPECT_EQ(second->waypoints.size(), 2u);
    EXPECT_EQ(first->waypoints.size(), 0u);
}

TEST_F(ReflectionTest, DeclaredOnceNamesAndMemberOperationsCallTheRightInstance) {
    auto* a = scene.createObject("A")->addComponent<RaceKart>();
    auto* b = scene.createObject("B")->addComponent<RaceKart>();
    // Makes the karts differ: Boost by 2 gives 4 * 2 = 8 on b, but would give 2 on a.
    b->speed = 4.0f;

    json description = describeToJson(*b);
    std::vector<std::string> fields, operations;
    for (const json& f : description["fields"]) fields.push_back(f["name"]);
    for (const json& o : description["operations"]) operations.push_back(o["name"]);
    // Names come out in the order describe registers them, so grip follows the three fields before
    // it and the subclass's number is last.
    EXPECT_EQ(fields, (std::vector<std::string>{"speed", "laps", "driver", "grip", "number"}));
    EXPECT_EQ(operations, (std::vector<std::string>{"Honk", "AddLaps", "Boost", "Rename"}));

    // One call on a and two on b: if the calls all went to one instance, the counts would read 3
    // and 0.
    EXPECT_TRUE(a->callOperation("Honk"));
    EXPECT_TRUE(b->callOperation("Honk"));
    EXPECT_TRUE(b->callOperation("Honk"));
    EXPECT_EQ(a->honks, 1);
    EXPECT_EQ(b->honks, 2);

    Value result;
    ASSERT_TRUE(b->callOperation("AddLaps", {Value(3)}, &result));
    EXPECT_EQ(std::get<int>(result), 3);
    EXPECT_EQ(a->laps, 0);
    ASSERT_TRUE(b->callOperation("Boost", {Value(2)}, &result));  // an integer where a number is asked
    EXPECT_FLOAT_EQ(std::get<float>(result), 8.0f);
    ASSERT_TRUE(a->callOperation("Rename", {Value(std::string("Ana"))}));
    EXPECT_EQ(a->driver, "Ana");
    EXPECT_EQ(b->driver, "nobody");

    // A field behind a pointer is found through describe on each instance.
    std::string error;
    ASSERT_TRUE(setField(*b, "grip", 0.75, error)) << error;
    EXPECT_FLOAT_EQ(b->tuning->grip, 0.75f);
    EXPECT_FLOAT_EQ(a->tuning->grip, 0.5f);

    // The kinds match the signature int AddLaps(int), which describe itself never spells out.
    const OperationInfo* addLaps = findOperation(*a, "AddLaps");
    ASSERT_NE(addLaps, nullptr);
    EXPECT_EQ(addLaps->parameters, std::vector<ValueKind>{ValueKind::Int});
    EXPECT_EQ(addLaps->result, ValueKind::Int);
    EXPECT_TRUE(hasField(*a, "number"));
    EXPECT_FALSE(hasField(*a, "honks"));
}

TEST_F(ReflectionTest, FieldsOfAMemberStructAreNamedAsItsMembersAndWriteTheirOwnInstance) {
    auto* first = scene.createObject("First")->addComponent<PitStop>();
    auto* second = scene.createObject("Second")->addComponent<PitStop>();

    const json description = describeToJson(*second);
    std::vector<std::string> fields;
    for (const json& f : description["fields"]) fields.push_back(f["name"]);
    EXPECT_EQ(fields, (std::vector<std::string>{"lane", "size", "pace"}));

    std::string error;
    // 6 and 1.5 differ from the defaults 4 and 2, so a lost write and one that reached first would
    // both be noticed.
    ASSERT_TRUE(setField(*second, "size", 6, error)) << error;
    ASSERT_TRUE(setField(*second, "pace", 1.5, error)) << error;
    EXPECT_EQ(second->crew.size, 6);
    EXPECT_FLOAT_EQ(second->crew.pace, 1.5f);
    EXPECT_EQ(first->crew.size, 4);
    EXPECT_FLOAT_EQ(first->crew.pace, 2.0f);
    json pace;
    ASSERT_TRUE(getField(*second, "pace", pace, error)) << error;
    EXPECT_FLOAT_EQ(pace.get<float>(), 1.5f);
}

TEST_F(ReflectionTest, CallsThatCannotWorkAreLoggedAndChangeNothing) {
    auto* kart = scene.createObject("K")->addComponent<Kart>();
    LogCapture log;
    // The four refusals are an unknown name, a missing argument, text for an integer and 1.5 for
    // an integer. Numbers convert in one direction only: Boost accepts the integer 2, but AddLaps
    // refuses a fraction. Each refusal logs one error.
    EXPECT_FALSE(kart->callOperation("Fly"));
    EXPECT_FALSE(kart->callOperation("AddLaps"));
    EXPECT_FALSE(kart->callOperation("AddLaps", {Value(std::string("three"))}));
    EXPECT_FALSE(kart->callOperation("AddLaps", {Value(1.5f)}));
    EXPECT_EQ(kart->laps, 0);
    EXPECT_EQ(log.errorCount(), 4);
    EXPECT_TRUE(log.contains("no operation Kart.Fly"));
    json value;
    std::string error;
    // A missing field is reported through the error string, which names both the type and the
    // field.
    EXPECT_FALSE(getField(*kart, "honks", value, error));
    EXPECT_EQ(error, "Kart has no field 'honks'");
}

}  // namespace
