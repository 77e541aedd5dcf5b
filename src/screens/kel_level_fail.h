// The level-fail dialog: retry; any other tag goes to the main menu.
#pragma once

#include "screens/button_dialog.h"

class KelLevelFail : public ButtonDialog<KelLevelFail> {
    MALLDAY_COMPONENT(KelLevelFail)
public:
    enum class Button : int { Retry = 0, MainMenu = 1 };
};
