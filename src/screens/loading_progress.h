// The loading overlay's bar and percentage, following the scene load under way.
#pragma once

#include "platform/scene/scene.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

class LoadingProgress : public platform::Component {
    MALLDAY_COMPONENT(LoadingProgress)
public:
    platform::Ref<platform::UiImage> _bar;   // filled from 0 to 1 as the load goes on
    platform::Ref<platform::UiText> _label;  // "Loading 40%"

    void onEnable() override { show(0.0f); }
    void onFrame() override;
    void describe(platform::Describer& d) override;

private:
    void show(float progress);
};
