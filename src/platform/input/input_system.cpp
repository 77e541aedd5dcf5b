// The input system: per-frame key and pointer state, smoothed axes, vibration.
#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/input/input.h"

namespace platform {

namespace {

InputSystem* currentInput = nullptr;

float approach(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

float clampAxis(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

}  // namespace

InputSystem::InputSystem() : previous_(currentInput) {
    currentInput = this;
    defineAxis("Horizontal", {Key::D, Key::Right}, {Key::A, Key::Left});
    defineAxis("Vertical", {Key::W, Key::Up}, {Key::S, Key::Down});
    defineButton("Brake", {Key::Space});
}

InputSystem::~InputSystem() {
    if (currentInput == this) currentInput = previous_;
}

InputSystem* InputSystem::current() { return currentInput; }

// --- feeding ---

void InputSystem::feedKey(Key key, bool down) {
    int i = int(key);
    if (i <= 0 || i >= kKeyCount) return;
    if (live_[std::size_t(i)] == down) return;  // auto-repeat and duplicates
    live_[std::size_t(i)] = down;
    (down ? downs_ : ups_)[std::size_t(i)] = true;
}

void InputSystem::feedKey(std::string_view name, bool down) {
    Key key = keyFromName(name);
    if (key == Key::Unknown) {
        logError("input: no key named '" + std::string(name) + "'");
        return;
    }
    feedKey(key, down);
}

void InputSystem::feedPointer(glm::vec2 windowPixels, bool down) {
    livePosition_ = windowPixels;
    if (livePointer_ == down) return;
    livePointer_ = down;
    (down ? pointerDown_ : pointerUp_) = true;
}

void InputSystem::feedPointerMove(glm::vec2 windowPixels) { livePosition_ = windowPixels; }

void InputSystem::setWindowSize(glm::ivec2 pixels) {
    if (pixels.x > 0 && pixels.y > 0) windowSize_ = pixels;
}

void InputSystem::releaseAll() {
    for (int i = 1; i < kKeyCount; ++i) feedKey(Key(i), false);
    feedPointer(livePosition_, false);
}

// --- the frame ---

void InputSystem::beginFrame() { roll(float(clock().unscaledDeltaTime())); }

void InputSystem::roll(float seconds) {
    held_ = live_;
    pressed_ = downs_;
    released_ = ups_;
    downs_.reset();
    ups_.reset();

    pointerHeld_ = livePointer_;
    pointerPressed_ = pointerDown_;
    pointerReleased_ = pointerUp_;
    pointerDown_ = pointerUp_ = false;
    pointerDelta_ = livePosition_ - pointerPosition_;
    pointerPosition_ = livePosition_;

    const float dt = std::max(0.0f, seconds);
    for (auto& [name, a] : axes_) {
        float target = keyDirection(a);
        if (target != 0.0f) {
            if (a.value * target < 0.0f) a.value = 0.0f;  // a reversal starts from the middle
            a.value = approach(a.value, target, a.sensitivity * dt);
        } else {
            a.value = approach(a.value, 0.0f, a.gravity * dt);
        }
    }

    for (auto& [name, b] : buttons_) {
        bool wasHeld = b.held;
        bool keyDown = false;
        b.held = b.virtualHeld;
        for (Key k : b.keys) {
            b.held = b.held || keyHeld(k);
            keyDown = keyDown || keyPressed(k);
        }
        // A tap between two frames (down and up before this roll) still counts as a press.
        b.pressed = keyDown || b.virtualDown || (b.held && !wasHeld);
        b.virtualDown = false;
    }
}

bool InputSystem::keyHeld(Key key) const {
    int i = int(key);
    return i > 0 && i < kKeyCount && held_[std::size_t(i)];
}
bool InputSystem::keyPressed(Key key) const {
    int i = int(key);
    return i > 0 && i < kKeyCount && pressed_[std::size_t(i)];
}
bool InputSystem::keyReleased(Key key) const {
    int i = int(key);
    return i > 0 && i < kKeyCount && released_[std::size_t(i)];
}

glm::vec2 InputSystem::pointerNormalized() const {
    return pointerPosition_ / glm::vec2(std::max(1, windowSize_.x), std::max(1, windowSize_.y));
}

// --- axes ---

void InputSystem::defineAxis(std::string name, std::vector<Key> positive, std::vector<Key> negative, float sensitivity,
                             float gravity) {
    Axis& a = axes_[name];
    a.positive = std::move(positive);
    a.negative = std::move(negative);
    a.sensitivity = std::max(0.0f, sensitivity);
    a.gravity = std::max(0.0f, gravity);
}

float InputSystem::keyDirection(const Axis& a) const {
    auto any = [this](const std::vector<Key>& keys) {
        return std::any_of(keys.begin(), keys.end(), [this](Key k) { return keyHeld(k); });
    };
    return (any(a.positive) ? 1.0f : 0.0f) - (any(a.negative) ? 1.0f : 0.0f);
}

float InputSystem::axis(std::string_view name) const {
    if (auto o = overrides_.find(name); o != overrides_.end()) return o->second;
    float keys = 0.0f, stick = 0.0f;
    if (auto a = axes_.find(name); a != axes_.end()) keys = a->second.value;
    if (auto v = virtualAxes_.find(name); v != virtualAxes_.end()) stick = v->second;
    return std::abs(stick) > std::abs(keys) ? stick : keys;
}

float InputSystem::axisRaw(std::string_view name) const {
    if (auto o = overrides_.find(name); o != overrides_.end()) return o->second;
    float keys = 0.0f, stick = 0.0f;
    if (auto a = axes_.find(name); a != axes_.end()) keys = keyDirection(a->second);
    if (auto v = virtualAxes_.find(name); v != virtualAxes_.end()) stick = v->second;
    return std::abs(stick) > std::abs(keys) ? stick : keys;
}

void InputSystem::setAxisOverride(std::string_view name, float value) {
    overrides_.insert_or_assign(std::string(name), clampAxis(value));
}

void InputSystem::clearAxisOverride(std::string_view name) {
    if (auto o = overrides_.find(name); o != overrides_.end()) overrides_.erase(o);
}

void InputSystem::setVirtualAxis(std::string_view name, float value) {
    virtualAxes_.insert_or_assign(std::string(name), clampAxis(value));
}

// --- buttons ---

void InputSystem::defineButton(std::string name, std::vector<Key> keys) {
    buttons_[std::move(name)].keys = std::move(keys);
}

bool InputSystem::buttonHeld(std::string_view name) const {
    auto b = buttons_.find(name);
    return b != buttons_.end() && b->second.held;
}

bool InputSystem::buttonPressed(std::string_view name) const {
    auto b = buttons_.find(name);
    return b != buttons_.end() && b->second.pressed;
}

void InputSystem::setVirtualButton(std::string_view name, bool held) {
    auto b = buttons_.find(name);
    if (b == buttons_.end()) {
        logError("input: no button named '" + std::string(name) + "'");
        return;
    }
    if (held && !b->second.virtualHeld) b->second.virtualDown = true;
    b->second.virtualHeld = held;
}

// --- vibration ---

void InputSystem::vibrate() {
    ++vibrations_;
    if (vibrationHandler_) vibrationHandler_();
}

InputSystem* installInput(EngineCore& engine) { return engine.addSystem(std::make_unique<InputSystem>()); }

InputSystem& input() {
    if (InputSystem* running = InputSystem::current()) return *running;
    static InputSystem* standIn = [] {
        logError("input: no input system is installed; reading nothing");
        auto* s = new InputSystem();
        currentInput = nullptr;  // a system installed later still becomes the current one
        return s;
    }();
    return *standIn;
}

}  // namespace platform
