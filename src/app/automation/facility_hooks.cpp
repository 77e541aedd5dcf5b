// Wiring the driver's hooks to the facilities the engine has: input keys, axes, the pointer and
// vibrations, screenshots from the render system, and undrawn frames in a browser page.
#include <memory>

#include "app/automation/driver.h"
#include "platform/ads/test_ads.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/system/browser_page.h"

namespace automation {

void wireFacilityHooks(Driver& driver) {
    AutomationHooks& hooks = driver.hooks();
    platform::Engine& engine = driver.engine();

    if (platform::InputSystem* input = engine.system<platform::InputSystem>()) {
        platform::RenderSystem* render = engine.system<platform::RenderSystem>();
        hooks.input.key = [input, render](std::string_view name, KeyAction action, std::string& error) {
            platform::Key key = platform::keyFromName(name);
            if (key == platform::Key::Unknown) {
                error = "no key named '" + std::string(name) + "'";
                return false;
            }
            // F11 belongs to the window, which takes it from the window system's own keys: the
            // driver's press goes to the window the same way.
            if (key == platform::Key::F11 && action != KeyAction::Up && render && render->window())
                render->window()->toggleFullscreen();
            // Down and up between two frames still count as a press in the next frame.
            if (action != KeyAction::Up) input->feedKey(key, true);
            if (action != KeyAction::Down) input->feedKey(key, false);
            return true;
        };
        hooks.input.axis = [input](std::string_view name, float value) { input->setAxisOverride(name, value); };
        hooks.input.pointer = [input](PointerAction action, glm::vec2 pixel) {
            if (action == PointerAction::Move) input->feedPointerMove(pixel);
            else input->feedPointer(pixel, action == PointerAction::Down);
        };
        hooks.input.vibrationCount = [input] { return input->vibrationCount(); };
    }

    // Test ads end by themselves the way the driver last asked ("completed" until told).
    hooks.adOutcome = [](std::string_view outcome) {
        platform::testAds().setScriptedOutcome(platform::TestAds::parseOutcome(outcome));
    };
    hooks.adOutcome(driver.adOutcome);

    // A page shows the picture of a request's last frame only, and drawing each frame in a
    // software WebGL costs more than all the rest of it: the frames before the last run undrawn.
    if (platform::RenderSystem* render = engine.system<platform::RenderSystem>();
        render && platform::runsInBrowserPage())
        hooks.frameSeen = [render](bool seen) { render->setFramesUnseen(!seen); };

    // The picture is taken when a frame is drawn: the request steps one frame (two when the
    // renderer wants the request before the frame begins).
    hooks.screenshot = [&driver](std::vector<std::uint8_t>& png, std::string& error) {
        platform::RenderSystem* render = driver.engine().system<platform::RenderSystem>();
        if (!render) {
            error = "no renderer in this run";
            return false;
        }
        // Shared with the request: if no frame is drawn in time it may still be answered later.
        struct Result {
            bool finished = false;
            std::vector<std::uint8_t> png;
        };
        auto result = std::make_shared<Result>();
        render->requestScreenshotPng([result](std::vector<std::uint8_t> picture) {
            result->finished = true;
            result->png = std::move(picture);
        });
        driver.stepFrames(2, [&result] { return result->finished; });
        png = std::move(result->png);
        if (!result->finished || png.empty()) error = "the screenshot was not taken (see the log)";
        return result->finished && !png.empty();
    };

    // What hides what in a window is read from the depth buffer of a frame drawn for the request
    // (not in a browser page, whose WebGL cannot read depth back: the rays answer there).
    if (platform::RenderSystem* render = engine.system<platform::RenderSystem>();
        render && render->window() && !platform::runsInBrowserPage())
        hooks.depth = [&driver](platform::DepthImage& depth, std::string& error) {
            platform::RenderSystem* render = driver.engine().system<platform::RenderSystem>();
            if (!render) return error = "no renderer in this run", false;
            struct Result {
                bool finished = false;
                platform::DepthImage depth;
            };
            auto result = std::make_shared<Result>();
            render->requestDepth([result](platform::DepthImage taken) {
                result->finished = true;
                result->depth = std::move(taken);
            });
            driver.stepFrames(2, [&result] { return result->finished; });
            depth = std::move(result->depth);
            if (depth.empty()) error = "the depth buffer could not be read";
            return !depth.empty();
        };
}

}  // namespace automation
