// Inputs as driver requests.
#include "app/autopilot/player_hands.h"

#include "app/automation/driver.h"
#include "app/automation/log_buffer.h"
#include "platform/base/log.h"
#include "platform/ui/ui.h"

namespace autopilot {
namespace {

// Starts at the parent, so the object's own Canvas doesn't count; false means a canvas on this
// object is a root one.
bool hasCanvasAbove(const platform::SceneObject& object) {
    for (const platform::SceneObject* o = object.parent(); o; o = o->parent())
        if (o->getComponent<platform::Canvas>()) return true;
    return false;
}

// The driver's pointer takes units of the top-most root canvas; a window pixel in those.
glm::vec2 windowToCanvas(glm::vec2 pixel) {
    platform::Canvas* top = nullptr;
    // Nested canvases are passed over whatever their sortOrder. Of root canvases with orders 0, 5
    // and 5, the first 5 met wins, since a tie doesn't replace it.
    for (platform::Canvas* canvas : platform::Canvas::enabledCanvases())
        if (!hasCanvasAbove(canvas->object()) && (!top || canvas->sortOrder > top->sortOrder)) top = canvas;
    // With no root canvas enabled the pixel goes through unconverted.
    return top ? top->screenToCanvas(pixel) : pixel;
}

}  // namespace

PlayerHands::PlayerHands(platform::Engine& engine) : engine_(engine), log_(std::make_unique<automation::LogBuffer>()) {
    // The driver is handed a reference to the log, so log_ has to exist before this line.
    driver_ = std::make_unique<automation::Driver>(engine, *log_, automation::DriverSettings{});
    automation::registerGameAutomation(*driver_);
    automation::wireFacilityHooks(*driver_);
}

PlayerHands::~PlayerHands() = default;

nlohmann::json PlayerHands::request(const nlohmann::json& request) { return driver_->handle(request); }

bool PlayerHands::press(const std::string& path, std::string* why) {
    nlohmann::json reply = driver_->handle({{"cmd", "press"}, {"path", path}});
    // Both flags must be true, and a field absent from the reply counts as false; `why` is written
    // only on failure.
    bool pressed = reply.value("ok", false) && reply.value("pressed", false);
    if (!pressed && why) *why = reply.value("error", std::string("not pressed"));
    return pressed;
}

bool PlayerHands::shown(const std::string& path) const {
    platform::SceneObject* object = engine_.scenes().find(path);
    return object && object->activeInHierarchy();
}

// Takes window pixels as they are, without the canvas conversion that tap() makes.
bool PlayerHands::onWidget(glm::vec2 windowPixel) const {
    platform::UiSystem* ui = engine_.system<platform::UiSystem>();
    return ui && ui->probe(windowPixel).graphic != nullptr;
}

void PlayerHands::axis(const std::string& name, float value) {
    auto found = axes_.find(name);
    // Only changes reach the driver, so callers may repeat a value every frame. An axis not set
    // before is sent even at 0.
    if (found != axes_.end() && found->second == value) return;
    axes_[name] = value;
    driver_->handle({{"cmd", "axis"}, {"name", name}, {"value", value}});
}

void PlayerHands::key(const std::string& name, bool down) {
    // A new key starts as up, so releasing one never pressed sends nothing.
    bool& held = keys_[name];
    if (held == down) return;
    held = down;
    driver_->handle({{"cmd", "key"}, {"key", name}, {"action", down ? "down" : "up"}});
}

void PlayerHands::tap(glm::vec2 windowPixel) {
    // One tap at a time: another before afterFrame() is dropped.
    if (tapDown_) return;
    tapPoint_ = windowToCanvas(windowPixel);
    driver_->handle({{"cmd", "pointer"}, {"action", "down"}, {"x", tapPoint_.x}, {"y", tapPoint_.y}});
    tapDown_ = true;
}

// Lifts the pointer where it went down, which leaves the press held for the frame between.
void PlayerHands::afterFrame() {
    if (!tapDown_) return;
    driver_->handle({{"cmd", "pointer"}, {"action", "up"}, {"x", tapPoint_.x}, {"y", tapPoint_.y}});
    tapDown_ = false;
}

void PlayerHands::releaseAll() {
    // axis() assigns to a name already in the map, so nothing is inserted during the loop.
    for (auto& [name, value] : axes_) axis(name, 0.0f);
    for (auto& [name, held] : keys_)
        if (held) key(name, false);
    // Ends a tap still held down.
    afterFrame();
}

}  // namespace autopilot
