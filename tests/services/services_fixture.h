// A live scene with the service managers, the test ads reset, settings on a temporary file.
#pragma once

#include <gtest/gtest.h>

#include "platform/ads/ads.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "support/frames.h"
#include "support/temp_folder.h"

// Gives every test its own engine with an empty scene, and puts the settings, ads and analytics
// reached through platform functions back to a known state. SetUp does this before it creates the
// scene; make, frames and seconds then build on that scene and step the engine.
class ServicesFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        platform::settings().open(temp.file("settings.db"));
        platform::testAds().reset();
        platform::analyticsService().clearSinks();
        platform::analyticsService().clearRecord();
        platform::installAds(engine);
        scene = &engine.scenes().createEmpty("Test");
    }
    void TearDown() override {
        platform::testAds().reset();
        // The store must close here, because temp deletes its folder only when the fixture is
        // destroyed, after TearDown.
        platform::settings().close();
    }

    template <class T>
    T* make(const char* name) {
        return scene->createObject(name)->addComponent<T>();
    }
    void frames(int count) { runFrames(engine, count, kFrame); }
    void seconds(double s) { engine.runFor(s, kFrame); }

    TempFolder temp;
    platform::Engine engine;
    platform::Scene* scene = nullptr;
};
