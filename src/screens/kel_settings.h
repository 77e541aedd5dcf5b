// The settings screen: the sound-effects and music toggles, each showing its state.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/ui/ui_image.h"

class KelSettings : public platform::Component {
    MALLDAY_COMPONENT(KelSettings)
public:
    // [0] sound on, [1] sound off, [2] music on, [3] music off (sprite names).
    std::vector<std::string> btnImgList;
    platform::Ref<platform::UiImage> soundImg;
    platform::Ref<platform::UiImage> musicImg;

    void SoundBtnClick();
    void MusicBtnClick();
    void UI_Update();

    void onWake() override { UI_Update(); }
    void describe(platform::Describer& d) override;
};
