// A figure with an animator on a live test scene, stepped at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "support/frames.h"

namespace animtest {

using namespace platform;

class AnimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        installAnimation(engine);
        scene = &engine.scenes().createEmpty("AnimTest");
    }
    // A humanoid standing at `at`, its animator holding the given state.
    Animator* addFigure(glm::vec3 at = {}, const char* state = "idle") {
        SceneObject* root = scene->createObject("Figure");
        root->transform().setPosition(at);
        FigureBuilder::buildHumanoid(*root);
        auto* animator = root->addComponent<Animator>();
        animator->entryState = state;
        return animator;
    }
    void step(int frames = 1) {
        runFrames(engine, frames);
    }
    static glm::vec3 at(Animator* a, HumanBone b) { return a->bone(b)->transform().position(); }

    Engine engine;
    Scene* scene = nullptr;
};

}  // namespace animtest
