// The common shape of the in-game button dialogs: each press is reported through the dialog
// class's own static event, with the pressed button; the HUD decides what it means.
#pragma once

#include "platform/base/log.h"
#include "platform/events/events.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"

template <class Dialog>
class KelButtonDialog : public platform::Component {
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

// The pause dialog: tag 0 restart, 1 main menu, other tags resume.
class KelPause : public KelButtonDialog<KelPause> {
    MALLDAY_COMPONENT(KelPause)
};

// The level-complete dialog: tag 0 replay, 1 main menu, other tags next level.
class KelLevelComplete : public KelButtonDialog<KelLevelComplete> {
    MALLDAY_COMPONENT(KelLevelComplete)
};

// The level-fail dialog: tag 0 retry, other tags main menu.
class KelLevelFail : public KelButtonDialog<KelLevelFail> {
    MALLDAY_COMPONENT(KelLevelFail)
};

// The in-game rate-us dialog: tag 0 not now, 1 rate.
class KelRateUS : public KelButtonDialog<KelRateUS> {
    MALLDAY_COMPONENT(KelRateUS)
};
