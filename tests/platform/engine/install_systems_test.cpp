// The one way systems go into an engine: the facilities asked for and no others.
#include <gtest/gtest.h>

#include "platform/anim/anim.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/devtools/devtools.h"
#include "platform/engine/install_systems.h"
#include "platform/input/input.h"
#include "platform/nav/nav.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace {

using namespace platform;

// What the engine holds after installSystems, one flag a facility that has a system of its own.
struct Held {
    // The order matters: held() and the table of cases both fill these flags by position, so a new
    // flag has to be added at the same place in all three.
    bool render, input, ui, buttonKeys, physics, navigation, animation, audio;
    bool operator==(const Held&) const = default;
};

// A system that was not installed is looked up as null, so each flag is simply a null check.
Held held(const Engine& engine) {
    return {engine.system<RenderSystem>() != nullptr,    engine.system<InputSystem>() != nullptr,
            engine.system<UiSystem>() != nullptr,        engine.system<ButtonKeys>() != nullptr,
            engine.system<PhysicsSystem>() != nullptr,   engine.system<NavigationSystem>() != nullptr,
            engine.system<AnimationSystem>() != nullptr, engine.system<AudioSystem>() != nullptr};
}

TEST(InstallSystems, AddsTheFacilitiesAskedForAndReturnsTheEnginesOwn) {
    struct Case {
        const char* name;
        Facilities facilities;
        Held expected;
    };
    // The expected flags stand in the order of Held. For the walker, the fifth to seventh are
    // true: physics, navigation and animation. The row with keys on buttons shows that ButtonKeys
    // goes in without the widgets' UiSystem being added for it.
    const Case cases[] = {
        {"everything", Facilities::all(), {true, true, true, true, true, true, true, true}},
        {"a walker's",
         Facility::Physics | Facility::Navigation | Facility::Animation,
         {false, false, false, false, true, true, true, false}},
        {"keys on buttons",
         Facility::Input | Facility::ButtonKeys,
         {false, true, false, true, false, false, false, false}},
        {"none", Facilities::none(), {false, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture quiet;
        // A new engine for each case, so that no system from an earlier row can be counted.
        Engine engine;
        InstalledSystems got = installSystems(engine, {.facilities = c.facilities});
        EXPECT_EQ(held(engine), c.expected);
        // These comparisons hold for absent systems too: the returned pointer and the engine's
        // lookup must then both be null. For installed ones they show that the caller gets the
        // engine's own object.
        EXPECT_EQ(got.render, engine.system<RenderSystem>());
        EXPECT_EQ(got.input, engine.system<InputSystem>());
        EXPECT_EQ(got.ui, engine.system<UiSystem>());
        EXPECT_EQ(got.buttonKeys, engine.system<ButtonKeys>());
        EXPECT_EQ(got.physics, engine.system<PhysicsSystem>());
        EXPECT_EQ(got.navigation, engine.system<NavigationSystem>());
        EXPECT_EQ(got.animation, engine.system<AnimationSystem>());
        EXPECT_EQ(got.audio, engine.system<AudioSystem>());
        // Headless there is no window to draw the inspector in, asked for or not.
        EXPECT_EQ(got.inspector, nullptr);
        EXPECT_EQ(engine.system<Inspector>(), nullptr);
    }
}

}  // namespace
