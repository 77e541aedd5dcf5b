// The --start flag: confirms the level-start objective as soon as the HUD shows it.
#pragma once

class PlayStarter {
public:
    // Presses OK once, the first time the HUD's objective dialog is up.
    void afterFrame();
    bool done() const { return done_; }

private:
    bool done_ = false;
};
