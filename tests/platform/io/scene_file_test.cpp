// Scene files: objects and references, templates with overrides and scoped ids, waking only once live.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/io/io.h"
#include "platform/io/io_test_components.h"

using namespace platform;
using namespace iotest;

namespace {

// Feeds scene texts through the engine's own load path and checks the live objects that come out,
// or the error line when a text is refused. load() installs a builder over the given text and
// templates, then runs it at once with loadNow(). The tests then look objects up by path and
// compare fields, ids and references with what the text said. While the new scene is still being
// built, the fixture also counts woken components, which shows that waking is left until later.
// Each test gets a fresh Engine, but the bad-file test loads many times into one, to see that its
// first scene survives.
class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override { registerIoTestTypes(); }

    // Loads `text` as the scene "Test" the way the game does, through Scenes.
    bool load(const std::string& text, const std::map<std::string, std::string>& templates = {}) {
        // The builder captures this call's arguments by reference, so it is good only until load()
        // returns. That is enough because loadNow() runs it before then, and each load() installs
        // a new one.
        engine.scenes().setBuilder([&](std::string_view, Scene& scene) {
            bool ok = buildSceneFromText(text, "test.json", scene, templatesFrom(templates));
            // Counted inside the builder, the last moment before the scene goes live. A failed
            // build leaves the previous count as it was.
            if (ok) wokenWhileBuilding = countWoken(scene);
            return ok;
        });
        return engine.scenes().loadNow("Test");
    }
    // Walks each root depth first and adds hasWoken() as 0 or 1 per component, inactive objects
    // included. The lambda is held in a std::function so that it can call itself for the children.
    static int countWoken(const Scene& scene) {
        int woken = 0;
        std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
            for (auto& c : o.components()) woken += c->hasWoken();
            for (int i = 0; i < o.childCount(); ++i) walk(*o.child(i));
        };
        for (auto& root : scene.roots()) walk(*root);
        return woken;
    }
    SceneObject* find(std::string_view path) { return engine.scenes().find(path); }
    // Gives null when the path finds no object, so a test can compare the result without first
    // checking the object.
    IoProbe* probeAt(std::string_view path) {
        SceneObject* o = find(path);
        return o ? o->getComponent<IoProbe>() : nullptr;
    }

    Engine engine;
    // Starts at -1 to tell "no build has succeeded" from "a build succeeded and nothing had
    // woken", which is 0.
    int wokenWhileBuilding = -1;
};

TEST_F(SceneFileTest, ObjectsComponentsAndReferencesByIdAndPath) {
    // A reference starting with '#' is an id, and one without it is a path from a root. The HUD
    // names both "#stick" and "World/Truck" before either appears in the text, so references can
    // be bound only after the objects exist. Stick points back at the HUD, which makes a cycle.
    ASSERT_TRUE(load(R"({ "objects": [
      { "id": "hud", "name": "HUD", "tag": "Screen", "layer": 5, "active": true,
        "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "components": [ { "type": "IoProbe", "count": 9, "target": "#stick", "body": "World/Truck",
                          "waypoints": ["#stick", null, "World/Truck", "HUD"] } ],
        "children": [ { "id": "stick", "name": "Stick", "active": false,
                        "components": [ { "type": "IoProbe", "enabled": false, "target": "#hud" } ] } ] },
      { "name": "World", "children": [ { "name": "Truck", "components": [ { "type": "IoBody", "wheels": 6 } ] } ] }
    ] })"));
    SceneObject* hud = find("HUD");
    SceneObject* stick = find("HUD/Stick");
    SceneObject* truck = find("World/Truck");
    // Stops the test here if a lookup failed, as the lines below dereference all three.
    ASSERT_TRUE(hud && stick && truck);
    EXPECT_EQ(hud->id(), "hud");
    EXPECT_EQ(hud->tag(), "Screen");
    EXPECT_EQ(hud->layer(), 5);
    EXPECT_EQ(hud->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(hud->transform().localEulerDegrees().y, 90.0f, 1e-3f);
    EXPECT_EQ(hud->transform().localScale(), glm::vec3(2));
    EXPECT_FALSE(stick->activeSelf());
    EXPECT_EQ(find("World")->tag(), "Untagged") << "missing keys keep the defaults";

    IoProbe* probe = hud->getComponent<IoProbe>();
    // The text gives a count of 9 in place of the default 3 but has no label, so the label keeps
    // the "none" from the class.
    EXPECT_EQ(probe->count, 9);
    EXPECT_EQ(probe->label, "none");
    EXPECT_EQ(probe->target.get(), stick);
    // The path names the Truck object, but the field is a Ref<IoBody>, so it binds to that
    // component on the object.
    EXPECT_EQ(probe->body.get(), truck->getComponent<IoBody>());
    EXPECT_EQ(truck->getComponent<IoBody>()->wheels, 6);
    // The null entry keeps its place: four entries in the text give four here, with the empty one
    // at index 1. Dropping it would shift the later ones.
    ASSERT_EQ(probe->waypoints.size(), 4u);
    EXPECT_EQ(probe->waypoints[0].get(), stick);
    EXPECT_FALSE(probe->waypoints[1]);
    EXPECT_EQ(probe->waypoints[2].get(), truck);
    EXPECT_EQ(probe->waypoints[3].get(), hud);
    IoProbe* inner = stick->getComponent<IoProbe>();
    EXPECT_FALSE(inner->enabled());
    EXPECT_EQ(inner->target.get(), hud);
}

// A manager that keeps itself across loads from onWake, as the game's single instances do.
class IoKeeper : public Component {
    MALLDAY_COMPONENT(IoKeeper)
public:
    // Moves the object to the survivors scene while the new scene is still waking its objects, so
    // the list of roots changes during that pass.
    void onWake() override { object().surviveLoads(); }
};

TEST_F(SceneFileTest, NothingWakesWhileBuildingAndAllWakesOnceLive) {
    // This type is not in registerIoTestTypes(), so it must be registered before the load or the
    // text would name an unknown component.
    componentTypes().registerType<IoKeeper>();
    // The Keeper comes first so that its leaving happens before A's turn; a walk by plain index
    // would then skip A. A and B point at each other, so whichever wakes first needs a reference
    // to an object that has not woken yet.
    ASSERT_TRUE(load(R"({ "objects": [
      { "name": "Keeper", "components": [ { "type": "IoKeeper" } ] },
      { "id": "a", "name": "A", "components": [ { "type": "IoProbe", "target": "#b" } ] },
      { "id": "b", "name": "B", "components": [ { "type": "IoProbe", "target": "#a" }, { "type": "IoBody" } ] },
      { "name": "Off", "active": false, "components": [ { "type": "IoProbe" } ] }
    ] })"));
    // Zero rather than the initial -1 also proves that the builder ran to a successful end.
    EXPECT_EQ(wokenWhileBuilding, 0);
    EXPECT_TRUE(find("Keeper")->getComponent<IoKeeper>()->hasWoken());
    // The Keeper now belongs to the survivors scene, and find() by path still reaches it there.
    EXPECT_EQ(find("Keeper")->scene(), &engine.scenes().survivors());
    EXPECT_TRUE(probeAt("A")->hasWoken()) << "the root after one that left for the survivors wakes too";
    EXPECT_TRUE(probeAt("B")->hasWoken());
    EXPECT_TRUE(find("B")->getComponent<IoBody>()->hasWoken());
    EXPECT_FALSE(probeAt("Off")->hasWoken()) << "an inactive object waits for its activation";
    EXPECT_TRUE(probeAt("A")->targetBoundAtWake) << "references are bound before anything wakes";
    EXPECT_TRUE(probeAt("B")->targetBoundAtWake);
}

// The car holds two wheels, so one load covers a template inside a template. "#rim" is in the
// wheel itself, while "#car" is not and has to be found one level out, in the car that includes
// the wheel. The back wheel's override sets its rim's count to 2, and the front rim keeps the
// default 3. The "Wheels" object has no id, so it can be reached by path but not by id.
const std::map<std::string, std::string> carTemplates = {
    {"car", R"({ "id": "car", "name": "Car",
       "components": [ { "type": "IoProbe", "body": "#body", "target": "Wheels",
                         "waypoints": ["#car", "#front.rim", "#front", "Wheels/Front"] } ],
       "children": [
         { "id": "body", "name": "Body", "components": [ { "type": "IoBody" } ] },
         { "name": "Wheels", "children": [
           { "template": "wheel", "id": "front", "name": "Front", "position": [0, 0, 1] },
           { "template": "wheel", "id": "back", "name": "Back", "position": [0, 0, -1],
             "overrides": { "Rim": { "components": { "IoProbe": { "count": 2 } } } } } ] } ] })"},
    {"wheel", R"({ "name": "Wheel", "components": [ { "type": "IoProbe", "target": "#rim" } ],
       "children": [ { "id": "rim", "name": "Rim", "components": [ { "type": "IoProbe", "target": "#car" } ] } ] })"},
};

// Red takes the car nearly as it is and Blue changes it, so comparing the two shows whether an
// override leaks from one instance to the other. Override keys are paths below the instance root,
// with "" for the root itself. The Watcher stands outside both cars and has to write the full
// scoped id, such as "#car2.body".
TEST_F(SceneFileTest, TemplateUsedTwiceWithOverridesAndScopedIds) {
    ASSERT_TRUE(load(R"({ "objects": [
      { "id": "player", "name": "Player" },
      { "template": "car", "id": "car1", "name": "Red", "position": [5, 0, 0] },
      { "template": "car", "id": "car2", "name": "Blue",
        "components": [ { "type": "IoBody", "wheels": 3 } ],
        "children": [ { "id": "driver", "name": "Driver" } ],
        "overrides": {
          "": { "tag": "Vehicle", "components": { "IoProbe": { "target": "#player" } } },
          "Body": { "components": { "IoBody": { "wheels": 6 } }, "addChildren": [ { "name": "Spoiler" } ] },
          "Wheels/Front/Rim": { "active": false, "components": { "IoProbe": { "label": "shiny", "target": "#driver" } },
                                "addComponents": [ { "type": "IoBody" } ] } } },
      { "name": "Watcher", "components": [ { "type": "IoProbe", "target": "#car2.body", "waypoints": ["#car1.front.rim"] } ] }
    ] })",
                     carTemplates));

    SceneObject* red = find("Red");
    SceneObject* blue = find("Blue");
    ASSERT_TRUE(red && blue);
    EXPECT_EQ(red->transform().localPosition(), glm::vec3(5, 0, 0));
    EXPECT_EQ(red->id(), "car1") << "the instance's id replaces the template root's";
    // An id inside a template is prefixed with the id of the instance: "body" in "car1" becomes
    // "car1.body". Without this, the two cars would both claim "body" and the second would be
    // refused as a duplicate.
    EXPECT_EQ(find("Red/Body")->id(), "car1.body");
    // Prefixes stack for nested templates: car2, then front, then rim. The Wheels object between
    // them has no id and adds no part.
    EXPECT_EQ(find("Blue/Wheels/Front/Rim")->id(), "car2.front.rim");

    // Inside each instance, "#body" and paths find that instance's own objects.
    IoProbe* redProbe = red->getComponent<IoProbe>();
    IoProbe* blueProbe = blue->getComponent<IoProbe>();
    // Compares paths because both cars have a Body, so a reference bound into the wrong car would
    // still be non-null.
    EXPECT_EQ(redProbe->body->object().path(), "Red/Body");
    EXPECT_EQ(blueProbe->body->object().path(), "Blue/Body");
    EXPECT_EQ(redProbe->target.get(), find("Red/Wheels"));
    ASSERT_EQ(redProbe->waypoints.size(), 4u);
    EXPECT_EQ(redProbe->waypoints[0].get(), red) << "the template root's own id names the instance root";
    // The car's text writes "#front.rim" without "car1", as a scoped id is also read from inside
    // the instance that holds it.
    EXPECT_EQ(redProbe->waypoints[1].get(), find("Red/Wheels/Front/Rim"));
    EXPECT_EQ(redProbe->waypoints[2].get(), find("Red/Wheels/Front"));
    EXPECT_EQ(redProbe->waypoints[3].get(), find("Red/Wheels/Front"));
    EXPECT_EQ(probeAt("Red/Wheels/Back")->target.get(), find("Red/Wheels/Back/Rim")) << "nested instance scope";
    EXPECT_EQ(probeAt("Red/Wheels/Back/Rim")->target.get(), red) << "an id not in the wheel is looked up in the car";

    // Overrides: inner ones (the car's on its back wheel) then the scene's.
    EXPECT_EQ(probeAt("Red/Wheels/Back/Rim")->count, 2);
    EXPECT_EQ(probeAt("Red/Wheels/Front/Rim")->count, 3);
    // Blue's override gives its body 6 wheels while Red's keeps the default 4, so the change stays
    // in one instance.
    EXPECT_EQ(find("Red/Body")->getComponent<IoBody>()->wheels, 4);
    EXPECT_EQ(find("Blue/Body")->getComponent<IoBody>()->wheels, 6);
    EXPECT_EQ(blue->tag(), "Vehicle");
    EXPECT_EQ(blueProbe->target.get(), find("Player")) << "an override's reference is read where it is written";
    EXPECT_TRUE(find("Blue/Body/Spoiler"));
    EXPECT_EQ(find("Blue/Driver")->id(), "driver") << "added children belong to the including file";
    // Components written beside "template" are added to the instance root. This IoBody with 3
    // wheels is a different one from the 6-wheeled IoBody on Blue's Body child.
    EXPECT_EQ(blue->getComponent<IoBody>()->wheels, 3);
    SceneObject* blueRim = find("Blue/Wheels/Front/Rim");
    EXPECT_FALSE(blueRim->activeSelf());
    EXPECT_EQ(blueRim->getComponent<IoProbe>()->label, "shiny");
    // "#driver" is an id of the scene, not of the car or the wheel. It resolves because the
    // override is written in the scene, even though the rim it changes lies two templates down.
    EXPECT_EQ(blueRim->getComponent<IoProbe>()->target.get(), find("Blue/Driver"));
    EXPECT_TRUE(blueRim->getComponent<IoBody>());
    // The same rim in the other car still has its default label.
    EXPECT_EQ(find("Red/Wheels/Front/Rim")->getComponent<IoProbe>()->label, "none");

    IoProbe* watcher = probeAt("Watcher");
    // From outside, the instance id comes first and picks the car: car2 is Blue and car1 is Red.
    EXPECT_EQ(watcher->target.get(), find("Blue/Body"));
    EXPECT_EQ(watcher->waypoints[0].get(), find("Red/Wheels/Front/Rim"));
}

// Each bad file: the load fails, the current scene stays, and one line says file, place and reason.
TEST_F(SceneFileTest, BadFilesLoadNothingAndSayWhereAndWhy) {
    // One byte over the limit. The text is only spaces, but the size is what gets reported, so it
    // is checked before the text is parsed.
    std::string big(MaxSceneFileBytes + 1, ' ');
    // The brackets balance, so depth is the only thing wrong with the syntax: 70 arrays inside 5
    // outer levels make 75, past the limit of 64.
    std::string deep = R"({"objects": [ { "components": [ { "type": "IoProbe", "names": )" + std::string(70, '[') +
                       std::string(70, ']') + "}]}]}";
    // No template repeats in this chain, so the check for a template including itself cannot stop
    // it first; the limit of 16 levels must.
    std::map<std::string, std::string> chain;  // t0 includes t1 includes ... t20
    for (int i = 0; i < 20; ++i) chain["t" + std::to_string(i)] = R"({"template": "t)" + std::to_string(i + 1) + "\"}";
    chain["t20"] = "{}";
    // The leaves alone are exactly 100000, which is not more than the limit. The levels above add
    // 1 + 10 + 100 + 1000 + 10000, for 111111 in total. Only six templates deep, it stays under
    // the depth limit, so the object count is what stops it.
    std::map<std::string, std::string> fanOut;  // 10^5 leaves from five levels of ten children
    for (int i = 0; i < 5; ++i) {
        std::string kids;
        for (int k = 0; k < 10; ++k)
            kids += std::string(k ? "," : "") + R"({"template": "f)" + std::to_string(i + 1) + "\"}";
        fanOut["f" + std::to_string(i)] = R"({"children": [)" + kids + "]}";
    }
    fanOut["f5"] = "{}";

    struct Case {
        std::string name;
        std::string text;
        std::map<std::string, std::string> templates;
        std::string expected;  // fragment of the error line: file, place and reason
    };
    // Places inside a parsed file are JSON pointers with indexes from 0, so
    // /objects/0/components/1/flag is the second component of the first object. A '/' within a key
    // is written ~1, as in Nope~1X, and an empty key leaves two slashes together. Text that does
    // not parse has no such place and is given by line and column: in the first case, column 17 is
    // the second comma. For an error in a template, the line also tells where the template was
    // used.
    const std::vector<Case> cases = {
        {"syntax error",
         "{ \"objects\": [\n  { \"name\": \"A\",, }\n] }",
         {},
         "test.json at line 2, column 17: syntax error"},
        {"not an object", "[]", {}, "test.json: expected an object, got an array"},
        {"unknown top key", R"({"things": []})", {}, "test.json at /things: unknown key 'things'"},
        {"unknown object key",
         R"({"objects": [{"name": "A", "colour": 1}]})",
         {},
         "at /objects/0/colour: unknown key 'colour'"},
        {"unknown component",
         R"({"objects": [{"components": [{"type": "Nope"}]}]})",
         {},
         "at /objects/0/components/0/type: unknown component type 'Nope'"},
        {"component without type",
         R"({"objects": [{"components": [{"count": 1}]}]})",
         {},
         "at /objects/0/components/0: a component needs a \"type\""},
        {"unknown field",
         R"({"objects": [{}, {"components": [{"type": "IoProbe", "bogus": 1}]}]})",
         {},
         "at /objects/1/components/0/bogus: IoProbe has no field 'bogus'"},
        {"wrong type",
         R"({"objects": [{"components": [{"type": "IoBody"}, {"type": "IoProbe", "flag": 1}]}]})",
         {},
         "at /objects/0/components/1/flag: expected a bool, got a number"},
        {"wrong element type",
         R"({"objects": [{"components": [{"type": "IoProbe", "points": [[1,2,3],[1,2,"z"]]}]}]})",
         {},
         "at /objects/0/components/0/points/1/2: expected a number, got a string"},
        {"bad layer", R"({"objects": [{"layer": 32}]})", {}, "at /objects/0/layer: a layer is 0 to 31"},
        {"name with slash", R"({"objects": [{"name": "A/B"}]})", {}, "at /objects/0/name: a name cannot hold '/'"},
        {"bad id", R"({"objects": [{"id": "a b"}]})", {}, "at /objects/0/id: an id holds"},
        {"id used twice",
         R"({"objects": [{"id": "a"}, {"children": [{"id": "a"}]}]})",
         {},
         "at /objects/1/children/0/id: id 'a' is already used at test.json /objects/0/id"},
        {"key given twice",
         R"({"objects": [{"name": "A", "name": "B"}]})",
         {},
         "at /objects/0/name: key 'name' is given twice"},
        {"dangling id",
         R"({"objects": [{"components": [{"type": "IoProbe", "target": "#ghost"}]}]})",
         {},
         "at /objects/0/components/0/target: no object with id 'ghost'"},
        {"dangling path",
         R"({"objects": [{"name": "A", "components": [{"type": "IoProbe", "waypoints": ["A", "A/B"]}]}]})",
         {},
         "at /objects/0/components/0/waypoints/1: no object at path 'A/B'"},
        {"reference without the component",
         R"({"objects": [{"name": "A", "components": [{"type": "IoProbe", "body": "A"}]}]})",
         {},
         "at /objects/0/components/0/body: A has no IoBody component"},
        {"empty reference",
         R"({"objects": [{"components": [{"type": "IoProbe", "target": ""}]}]})",
         {},
         "empty reference"},
        {"missing template",
         R"({"objects": [{"template": "dialog"}]})",
         {},
         "at /objects/0/template: no template 'dialog'"},
        {"bad template name",
         R"({"objects": [{"template": "../secrets"}]})",
         {},
         "at /objects/0/template: a template name holds"},
        {"template includes itself",
         R"({"objects": [{"template": "loop"}]})",
         {{"loop", R"({"template": "loop"})"}},
         "templates/loop.json at /template: template 'loop' includes itself: loop -> loop"},
        {"templates include each other",
         R"({"objects": [{"children": [{"template": "a"}]}]})",
         {{"a", R"({"children": [{"template": "b"}]})"}, {"b", R"({"name": "B", "children": [{"template": "a"}]})"}},
         "templates/b.json at /children/0/template: template 'a' includes itself: a -> b -> a (template 'b' used at "
         "templates/a.json /children/0, template 'a' used at test.json /objects/0/children/0)"},
        {"bad value in a template",
         R"({"objects": [{}, {"template": "w"}]})",
         {{"w", R"({"components": [{"type": "IoBody", "wheels": "four"}]})"}},
         "templates/w.json at /components/0/wheels: expected an integer, got a string (template 'w' used at test.json "
         "/objects/1)"},
        {"syntax error in a template",
         R"({"objects": [{"template": "w"}]})",
         {{"w", "{\n\n  oops\n}"}},
         "templates/w.json at line 3, column 3: syntax error"},
        {"override of a missing path",
         R"({"objects": [{"template": "w", "overrides": {"Nope/X": {}}}]})",
         {{"w", "{}"}},
         "at /objects/0/overrides/Nope~1X: no object 'Nope/X' in template 'w'"},
        {"override of a missing component",
         R"({"objects": [{"template": "w", "overrides": {"": {"components": {"IoBody": {}}}}}]})",
         {{"w", R"({"name": "W"})"}},
         "at /objects/0/overrides//components/IoBody: W has no IoBody component"},
        {"too large", big, {}, "test.json: file is larger than 16 MiB"},
        {"deep nesting", deep, {}, "nested deeper than 64 levels"},
        {"deep templates", R"({"objects": [{"template": "t0"}]})", chain, "templates nested deeper than 16 levels"},
        {"too many objects", R"({"objects": [{"template": "f0"}]})", fanOut, "more than 100000 objects in one scene"},
    };

    // A good scene goes in first, so that each failed load has something to leave in place.
    ASSERT_TRUE(load(R"({"objects": [{"name": "Keep", "components": [{"type": "IoProbe"}]}]})"));
    IoProbe* kept = probeAt("Keep");
    for (const Case& c : cases) {
        // A new capture for each case, so lines from an earlier one cannot be counted here.
        LogCapture capture;
        EXPECT_FALSE(load(c.text, c.templates)) << c.name;
        EXPECT_EQ(engine.scenes().active()->name(), "Test");
        // Compares the pointer itself: a scene that was torn down and rebuilt with the same
        // content would be expected to hold a different component.
        EXPECT_EQ(probeAt("Keep"), kept) << c.name << ": the current scene stays";
        std::vector<std::string> loadErrors;
        // Picks out the error lines that report the failed load, so other log lines do not disturb
        // the count of one.
        for (auto& line : capture.lines())
            if (line.level == LogLevel::Error && line.text.find("cannot load") != std::string::npos)
                loadErrors.push_back(line.text);
        // Guards the [0] below. As an ASSERT it ends the whole test, so the cases after a failing
        // one are not tried.
        ASSERT_EQ(loadErrors.size(), 1u) << c.name;
        EXPECT_NE(loadErrors[0].find(c.expected), std::string::npos) << c.name << ": got \"" << loadErrors[0] << "\"";
    }
    // After every bad file, the first component is still active and enabled, not merely still
    // found by its path.
    EXPECT_TRUE(kept->isActiveAndEnabled());
}

TEST_F(SceneFileTest, RefusesALiveScene) {
    // Calls buildSceneFromText() directly, since going through load() would hand it a scene that
    // is not live yet.
    Scene& live = engine.scenes().createEmpty("Live");
    LogCapture capture;
    EXPECT_FALSE(buildSceneFromText(R"({"objects": [{"name": "A"}]})", "test.json", live, {}));
    EXPECT_TRUE(capture.contains("already live"));
    // The text itself is valid, so an empty list of roots shows that the refusal comes before any
    // object is added.
    EXPECT_TRUE(live.roots().empty());
}

}  // namespace
