// The map's switch in the pause dialog: a press shows or hides the HUD's round map, remembered in
// the settings store, and the button's label says which it is now.
#pragma once

#include "platform/scene/scene.h"
#include "platform/ui/ui_text.h"

class KelMapSwitch : public platform::Component {
    MALLDAY_COMPONENT(KelMapSwitch)
public:
    platform::Ref<platform::UiText> _label;  // reads "Map: On" or "Map: Off"

    void Toggle();
    void UI_Update();

    void onEnable() override { UI_Update(); }
    void describe(platform::Describer& d) override;
};
