// Setting up a run of the game: data folder, log, configuration, settings, facilities, scenes.
#pragma once

#include <string>

#include "app/launch_options.h"
#include "platform/engine/engine.h"

// Prepares the process for `options`: data folder, log file, configuration, platform and the
// settings store. Returns false (having printed why) when the run cannot go on.
bool prepareProcess(const LaunchOptions& options);

// Adds the facilities' systems to the engine and teaches it to build the game's scenes.
void setUpEngine(platform::Engine& engine, const LaunchOptions& options);

// Registers every component type scene files may name.
void registerGameComponents();

// The assets folder: $MALLDAY_ASSETS when set, else the one the build was made from.
std::string assetsFolder();
