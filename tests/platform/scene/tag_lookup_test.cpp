// Finding objects by tag: whatever changes the trees between two lookups, the second one sees it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

using namespace platform;

namespace {

// Each case builds the same small town in a fresh Engine, looks up two tags, applies one change
// and looks them up again, so an answer remembered from before the change would be caught. Results
// are compared by name and in order, since both the list and the first match depend on where
// objects stand in the trees.
std::vector<std::string> namesTagged(Scenes& scenes, std::string_view tag) {
    std::vector<std::string> out;
    for (SceneObject* o : scenes.findAllWithTag(tag)) out.push_back(o->name());
    return out;
}

// The tag is set after creation, when the object already stands in the tree; without a parent it
// becomes a root.
SceneObject* tagged(Scene& scene, std::string name, std::string tag, SceneObject* parent = nullptr) {
    SceneObject* o = scene.createObject(std::move(name), parent);
    o->setTag(std::move(tag));
    return o;
}

}  // namespace

TEST(TagLookup, EveryChangeToTagsTreesOrActivityIsSeenByTheNextLookup) {
    struct Case {
        const char* change;
        std::function<void(Engine&)> apply;
        std::vector<std::string> walkers;  // tagged "Walker", in order
        const char* camera;                // first tagged "MainCamera", or null
    };
    // Looks objects up by path when the change runs, because the cases are written before their
    // engines exist.
    auto object = [](Engine& e, const char* path) { return e.scenes().find(path); };
    const std::vector<Case> cases = {
        {"nothing", [](Engine&) {}, {"W1", "W2"}, "Cam"},
        {"a tag changed", [&](Engine& e) { object(e, "Cam")->setTag("Untagged"); }, {"W1", "W2"}, "Spare"},
        {"a parent switched off", [&](Engine& e) { object(e, "Town/Walkers")->setActive(false); }, {}, "Cam"},
        {"a parent switched back on",
         [&](Engine& e) {
             object(e, "Town/Walkers")->setActive(false);
             object(e, "Town/Walkers")->setActive(true);
         },
         {"W1", "W2"},
         "Cam"},
        {"an object created",
         [&](Engine& e) { tagged(*e.scenes().active(), "W3", "Walker", object(e, "Town/Walkers")); },
         {"W1", "W2", "W3"},
         "Cam"},
        {"an object moved to the roots",
         [&](Engine& e) { object(e, "Town/Walkers/W1")->setParent(nullptr); },
         {"W2", "W1"},
         "Cam"},
        {"an object destroyed",
         [&](Engine& e) {
             // destroy takes effect at the end of a frame, so one has to run before the lookup can
             // miss W2.
             object(e, "Town/Walkers/W2")->destroy();
             e.frame(1.0 / 60.0);
         },
         {"W1"},
         "Cam"},
        {"a new scene with a survivor",
         [&](Engine& e) {
             // Only Spare is carried into the new scene; Cam goes with the old one, which makes
             // Spare the first camera.
             object(e, "Spare")->surviveLoads();
             e.scenes().createEmpty("Next");
         },
         {},
         "Spare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Engine engine;
        Scene& scene = engine.scenes().createEmpty("Town");
        SceneObject* town = scene.createObject("Town");
        SceneObject* walkers = scene.createObject("Walkers", town);
        tagged(scene, "W1", "Walker", walkers);
        tagged(scene, "W2", "Walker", walkers);
        // Inactive itself, so it is missing from the expected lists, even after its parent is
        // switched off and on again.
        tagged(scene, "Hidden", "Walker", walkers)->setActive(false);
        tagged(scene, "Cam", "MainCamera");
        tagged(scene, "Spare", "MainCamera");
        // Asked once before the change, as a frame would.
        ASSERT_EQ(namesTagged(engine.scenes(), "Walker"), (std::vector<std::string>{"W1", "W2"}));
        ASSERT_EQ(engine.scenes().findWithTag("MainCamera")->name(), "Cam");
        c.apply(engine);
        // W1 comes after W2 once it is a root, because it then stands behind the whole Town tree.
        EXPECT_EQ(namesTagged(engine.scenes(), "Walker"), c.walkers);
        SceneObject* camera = engine.scenes().findWithTag("MainCamera");
        // A missing camera is compared as the text "(none)", since a std::string cannot be
        // compared with a null pointer.
        EXPECT_EQ(camera ? camera->name() : "(none)", c.camera ? c.camera : "(none)");
    }
}
