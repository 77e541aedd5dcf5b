// The in-game rate-us dialog: not now, rate; any other tag does nothing.
#pragma once

#include "screens/button_dialog.h"

class KelRateUS : public ButtonDialog<KelRateUS> {
    MALLDAY_COMPONENT(KelRateUS)
public:
    enum class Button : int { NotNow = 0, Rate = 1 };
};
