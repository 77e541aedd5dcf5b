// The autopilot's hands: every input goes through the automation driver's requests (press a
// widget, the pointer at a screen point, a key, a named axis), the paths a test script uses, so
// the autopilot can do nothing a player could not.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"

namespace automation {
class Driver;
class LogBuffer;
}  // namespace automation

namespace autopilot {

class PlayerHands {
public:
    explicit PlayerHands(platform::Engine& engine);
    ~PlayerHands();

    // Presses the widget at `path` as a finger would; false when it is hidden, covered or not
    // pressable (`why` says which).
    bool press(const std::string& path, std::string* why = nullptr);
    // Whether the widget at `path` is shown and active.
    bool shown(const std::string& path) const;

    // Whether a widget would take a press at the window pixel (a tap there never reaches the world).
    bool onWidget(glm::vec2 windowPixel) const;

    // Holds an axis at `value` until changed (only changes are sent).
    void axis(const std::string& name, float value);
    // Holds or lets go of a key.
    void key(const std::string& name, bool down);
    // A short tap at a window pixel (top-left origin): down now, up at the next `afterFrame`.
    void tap(glm::vec2 windowPixel);
    // Lets go of every axis, key and the pointer.
    void releaseAll();

    // Called once after every frame: finishes a tap.
    void afterFrame();

    // The game's answer to a raw request (the autopilot's own tests).
    nlohmann::json request(const nlohmann::json& request);

private:
    platform::Engine& engine_;
    std::unique_ptr<automation::LogBuffer> log_;
    std::unique_ptr<automation::Driver> driver_;
    std::map<std::string, float> axes_;
    std::map<std::string, bool> keys_;
    bool tapDown_ = false;
    glm::vec2 tapPoint_{};
};

}  // namespace autopilot
