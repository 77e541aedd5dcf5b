// A test engine set up the way a headless run of the game sets up its own, on a fresh settings
// store in the test's temp folder.
#pragma once

#include "app/game_setup.h"
#include "app/launch_options.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "platform/system/application.h"
#include "support/temp_folder.h"

inline void setUpHeadlessGame(platform::Engine& engine, const TempFolder& temp) {
    platform::settings().open(temp.file("settings.db"));
    LaunchOptions options;
    options.headless = true;
    setUpEngine(engine, options);
}

// The same with the test's temp folder as the game's data folder (the navigation cache and the
// files a run writes go there), for tests that load the world.
inline void setUpHeadlessGameWithDataFolder(platform::Engine& engine, const TempFolder& temp) {
    platform::application().setDataFolder(temp.path());
    LaunchOptions options;
    options.headless = true;
    setUpEngine(engine, options);
}
