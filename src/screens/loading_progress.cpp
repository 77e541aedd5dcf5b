// Showing how far the next scene has loaded.
#include "screens/loading_progress.h"

#include <cmath>
#include <string>

#include "platform/engine/engine.h"

// Copies the pending scene load's progress to the bar and to a rounded percentage each frame, so
// 0.404 reads 40%; with no load pending, the last values stay.
void LoadingProgress::onFrame() {
    std::shared_ptr<const platform::SceneLoad> load = platform::scenes().pendingLoad();
    if (load) show(load->progress);
}

void LoadingProgress::show(float progress) {
    if (_bar) _bar->setFillAmount(progress);
    if (_label) _label->setText("Loading " + std::to_string(int(std::lround(progress * 100.0f))) + "%");
}

void LoadingProgress::describe(platform::Describer& d) { MALLDAY_FIELDS(d, _bar, _label); }
