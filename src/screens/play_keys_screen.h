// The keys screen: one button per key of play; pressing one waits for the new key, a clash is
// swapped and said, and "Defaults" puts every key back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

class PlayKeysScreen : public platform::Component {
    MALLDAY_COMPONENT(PlayKeysScreen)
public:
    std::vector<platform::Ref<platform::UiText>> labels;  // one per slot, in PlayKeys::slots() order
    platform::Ref<platform::UiText> message;              // what happened, what to press
    platform::Ref<platform::UiButton> backButton;         // held still while a key is awaited
    platform::Ref<platform::UiButton> defaultsButton;
    platform::UiColor waitingColor{1.0f, 0.58f, 0.16f, 1.0f};  // the row awaiting its key

    void Choose(int slotIndex);  // waits for the slot's new key
    void Defaults();
    void Refresh();
    bool waiting() const { return waiting_ >= 0; }

    void onWake() override;
    void onEnable() override;
    void onDisable() override { stopWaiting(); }
    void onFrame() override;
    void describe(platform::Describer& d) override;

private:
    void stopWaiting();
    void say(const std::string& text);

    platform::UiImage* rowImage(std::size_t slot) const;  // the button behind a row's label

    std::vector<platform::UiColor> rowColors_;  // each row's own colour, from the scene
    int waiting_ = -1;               // the slot awaiting its key, or -1
    std::uint64_t chosenFrame_ = 0;  // the press that chose it is not the new key
};
