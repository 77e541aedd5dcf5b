// Taking the --screenshot-after picture and quitting.
#include "app/timed_screenshot.h"

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/render/render_system.h"
#include "platform/system/application.h"

// Waits on the clock's unscaled time, then makes a single request and quits the game. With no
// renderer it quits at once and written() stays false, which main turns into a failing exit code.
void TimedScreenshot::afterFrame() {
    if (requested_ || platform::clock().unscaledTime() < seconds_) return;
    requested_ = true;
    platform::RenderSystem* render = platform::RenderSystem::current();
    if (!render) {
        platform::logError("--screenshot-after: nothing draws in this run");
        platform::application().quit();
        return;
    }
    // The quit waits for the result. The callback holds this object's address, so the object must
    // outlive the request.
    render->requestScreenshot(path_, [this](bool ok) {
        written_ = ok;
        if (!ok) platform::logError("--screenshot-after: could not write " + path_);
        platform::application().quit();
    });
}
