// The level-complete dialog: replay, main menu; any other tag plays the next level.
#pragma once

#include "screens/button_dialog.h"

class KelLevelComplete : public ButtonDialog<KelLevelComplete> {
    MALLDAY_COMPONENT(KelLevelComplete)
public:
    enum class Button : int { Replay = 0, MainMenu = 1, Next = 2 };
};
