// The pause dialog: restart, main menu; any other tag resumes.
#pragma once

#include "screens/button_dialog.h"

class KelPause : public ButtonDialog<KelPause> {
    MALLDAY_COMPONENT(KelPause)
public:
    enum class Button : int { Restart = 0, MainMenu = 1, Resume = 2 };
};
