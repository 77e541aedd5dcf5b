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

// Each dialog's buttons by the tag they carry in its template (assets/templates/*_dialog.json);
// the handlers read them in KelGamePlayUIManager, and tagged_buttons.cpp lists them for the
// scene files and docs/screens.md.

// The pause dialog: restart, main menu; any other tag resumes.
class KelPause : public ButtonDialog<KelPause> {
    MALLDAY_COMPONENT(KelPause)
public:
    enum class Button : int { Restart = 0, MainMenu = 1, Resume = 2 };
};

// The level-complete dialog: replay, main menu; any other tag plays the next level.
class KelLevelComplete : public ButtonDialog<KelLevelComplete> {
    MALLDAY_COMPONENT(KelLevelComplete)
public:
    enum class Button : int { Replay = 0, MainMenu = 1, Next = 2 };
};

// The level-fail dialog: retry; any other tag goes to the main menu.
class KelLevelFail : public ButtonDialog<KelLevelFail> {
    MALLDAY_COMPONENT(KelLevelFail)
public:
    enum class Button : int { Retry = 0, MainMenu = 1 };
};

// The in-game rate-us dialog: not now, rate; any other tag does nothing.
class KelRateUS : public ButtonDialog<KelRateUS> {
    MALLDAY_COMPONENT(KelRateUS)
public:
    enum class Button : int { NotNow = 0, Rate = 1 };
};
