// The engine tears its systems down newest first, so a system may still use the ones added
// before it while it goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace {

using platform::Engine;
using platform::EngineSystem;

class RecordingSystem : public EngineSystem {
public:
    RecordingSystem(std::string name, std::vector<std::string>& gone, RecordingSystem* below = nullptr)
        : name_(std::move(name)), gone_(gone), below_(below) {}
    ~RecordingSystem() override {
        // The system this one was built on must still be alive.
        if (below_) {
            EXPECT_TRUE(below_->alive_) << name_ << " outlived " << below_->name_;
        }
        alive_ = false;
        gone_.push_back(name_);
    }

private:
    std::string name_;
    std::vector<std::string>& gone_;
    RecordingSystem* below_;
    bool alive_ = true;
};

TEST(EngineTeardown, SystemsGoNewestFirstWhileTheOnesBelowThemStillStand) {
    std::vector<std::string> gone;
    {
        Engine engine;
        auto* render = engine.addSystem(std::make_unique<RecordingSystem>("render", gone));
        auto* ui = engine.addSystem(std::make_unique<RecordingSystem>("ui", gone, render));
        engine.addSystem(std::make_unique<RecordingSystem>("inspector", gone, ui));
        engine.frame(1.0 / 60.0);
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"inspector", "ui", "render"}));
}

}  // namespace
