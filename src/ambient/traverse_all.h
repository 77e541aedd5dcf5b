// A level-building helper on a hierarchy's root: makes its colliders triggers and strips its
// joints and bodies, or gives every collider-less mesh a mesh collider, or logs what it holds.
#pragma once

#include "platform/scene/scene.h"

class traverseALL : public platform::Component {
    MALLDAY_COMPONENT(traverseALL)
public:
    enum class types_ { def = 0, setColliders = 1, testTraverser = 2 };
    types_ whatDoYouWantToDo = types_::def;  // "whatDoYouWantToDo"

    // The objects met by the last setColliders pass that had no collider.
    int lastCount() const { return lastCount_; }

    void onWake() override;
    void onFirstFrame() override;
    void describe(platform::Describer& d) override;

private:
    void makeTriggers();
    void setColliders();
    void testTraverser();
    int lastCount_ = 0;
};
