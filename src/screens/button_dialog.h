// The common shape of the in-game button dialogs: each press is reported through the dialog
// class's own static event, with the pressed button; the HUD decides what it means.
#pragma once

#include "platform/base/log.h"
#include "platform/events/events.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"

template <class Dialog>
class ButtonDialog : public platform::Component {
public:
    using ClickAction = platform::StaticEvent<platform::UiButton&>;
    // One event per dialog class: every instance of the class reports through it.
    static inline ClickAction OnBtnClicked;

    // Bound in the scene to each button of the dialog, with that button as the argument.
    void ButtonClick(platform::UiButton& btn) {
        if (OnBtnClicked.subscriberCount() > 0) OnBtnClicked.raise(btn);
    }

    void describe(platform::Describer& d) override {
        d.operation("ButtonClick", [this](platform::SceneObject* button) {
            platform::UiButton* btn = button ? button->getComponent<platform::UiButton>() : nullptr;
            if (!btn) {
                platform::logError(std::string(typeName()) + ".ButtonClick needs a button object");
                return;
            }
            ButtonClick(*btn);
        });
    }
};

// Each dialog has a header of its own (kel_pause.h, kel_level_complete.h, kel_level_fail.h,
// kel_rate_us.h) naming its buttons by the tag they carry in its template
// (assets/templates/*_dialog.json); the handlers read them in KelGamePlayUIManager, and
// tagged_buttons.cpp lists them for the scene files and docs/screens.md.
