// The splash screen: after a short wait it loads the menus.
#pragma once

#include "platform/scene/scene.h"
#include "platform/time/routine.h"

class KelSplash : public platform::Component {
    MALLDAY_COMPONENT(KelSplash)
public:
    void onFirstFrame() override;

private:
    platform::Routine loadFirstScene();
};
