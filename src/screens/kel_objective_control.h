// The objective dialog, at level start and as the reminder during play.
#pragma once

#include "platform/events/events.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_text.h"

class KelObjectiveControl : public platform::Component {
    MALLDAY_COMPONENT(KelObjectiveControl)
public:
    using ClickAction = platform::StaticEvent<>;
    // The level-start dialog's OK; the HUD closes the dialog and starts play.
    static inline ClickAction OnOKClicked;

    platform::Ref<platform::UiText> _objectiveTxt;  // shows the selected level's objective

    // Which dialog the OK stands on: the number in its "clickInts".
    enum class OkDialog : int { LevelStart = 0, Reminder = 1 };
    // On the level-start dialog: report it. Otherwise (the reminder): resume play and close.
    void OKButtonClick(int i);

    void onFirstFrame() override;
    void describe(platform::Describer& d) override;
};
