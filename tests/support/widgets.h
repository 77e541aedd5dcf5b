// Finding the screens' objects by their scene paths and pressing their widgets the way a
// player's tap does, for the tests of the game's screens.
#pragma once

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui.h"

// The object at `path` in the loaded scenes; a missing one ends the test with its path.
inline platform::SceneObject& findObject(platform::Engine& engine, const std::string& path) {
    platform::SceneObject* o = engine.scenes().find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

// Taps the widget at `path`, the report telling whether it landed; for tests that expect a tap
// to be refused too.
inline platform::UiPressReport tapWidget(platform::Engine& engine, platform::UiSystem& ui, const std::string& path) {
    return ui.pressWidget(findObject(engine, path));
}

// Taps the widget at `path`; a tap that did not land on it fails the test with the reason.
inline void pressWidgetChecked(platform::Engine& engine, platform::UiSystem& ui, const std::string& path) {
    platform::UiPressReport report = tapWidget(engine, ui, path);
    EXPECT_TRUE(report.pressed) << path << ": " << report.reason;
}
