// The input system: per-frame key and pointer state, smoothed axes, vibration.
#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/input/input.h"

namespace platform {

namespace {

// Turns input events that arrive at odd moments into a state that holds still for a whole frame.
// The feed methods write to a live side (live_, downs_, ups_, livePad_, livePosition_); roll
// copies it to the frame side, which the key and pointer queries read, and empties the sets of
// downs and ups. Within roll the keys come first, because axes and buttons are worked out from
// keyHeld and keyPressed. Overrides and on-screen axis values skip roll and are read at once. Each
// instance registers itself in currentInput, from which input() answers.
InputSystem* currentInput = nullptr;

// A step longer than the gap lands on the target, so the value never swings past it: 0.97 towards
// 1 with a step of 0.06 gives 1, not 1.03. The step must not be negative, which is why roll clamps
// the time and defineAxis the rates at 0.
float approach(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

// std::clamp would let a NaN through, so the finite check comes first. Infinities read as 0 too,
// not as a full push.
float clampAxis(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

}  // namespace

InputSystem::InputSystem() : previous_(currentInput) {
    currentInput = this;
    defineAxis("Horizontal", {Key::D, Key::Right}, {Key::A, Key::Left});
    defineAxis("Vertical", {Key::W, Key::Up}, {Key::S, Key::Down});
    defineButton("Brake", {Key::Space});
}

InputSystem::~InputSystem() {
    // An instance that is no longer the current one leaves currentInput alone, so destroying an
    // older system does not unseat a newer one.
    if (currentInput == this) currentInput = previous_;
}

InputSystem* InputSystem::current() { return currentInput; }

// --- feeding ---

void InputSystem::feedKey(Key key, bool down) {
    if (int(key) <= 0 || int(key) >= kKeyCount) return;
    // Recorded before the map is applied, so a screen that asks for a key still sees one the map
    // moves or silences.
    if (down && isKeyboardKey(key)) physicalDowns_[std::size_t(key)] = true;
    if (auto mapped = keyMap_.find(key); mapped != keyMap_.end()) key = mapped->second;
    int i = int(key);
    // Checked a second time because the map may have turned the key into Key::Unknown, which ends
    // a silenced key here.
    if (i <= 0 || i >= kKeyCount) return;
    if (live_[std::size_t(i)] == down) return;  // auto-repeat and duplicates
    // A down and an up before the next roll leave live_ false but mark both downs_ and ups_, so
    // that frame reads pressed and released without held.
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
    // Stored before the duplicate check, so an event that repeats the same button state still
    // moves the pointer.
    livePosition_ = windowPixels;
    if (livePointer_ == down) return;
    livePointer_ = down;
    (down ? pointerDown_ : pointerUp_) = true;
}

void InputSystem::feedPointerMove(glm::vec2 windowPixels) { livePosition_ = windowPixels; }

void InputSystem::setWindowSize(glm::ivec2 pixels) {
    // An empty size is ignored and the last usable one stays, since positions are divided and
    // multiplied by it.
    if (pixels.x > 0 && pixels.y > 0) windowSize_ = pixels;
}

void InputSystem::releaseAll() {
    // The keys as read, past the map (feeding "up" through it would miss a moved key).
    for (int i = 1; i < kKeyCount; ++i)
        if (live_[std::size_t(i)]) {
            live_[std::size_t(i)] = false;
            ups_[std::size_t(i)] = true;
        }
    // Passing the position already stored records only the release. If the pointer is up,
    // feedPointer returns early and no release is reported.
    feedPointer(livePosition_, false);
}

void InputSystem::setKeyMap(std::map<Key, Key> pressedToRead) {
    // A key held under the old map would be let go under the new one as another key.
    for (int i = 1; i < kKeyCount; ++i)
        if (live_[std::size_t(i)]) {
            live_[std::size_t(i)] = false;
            ups_[std::size_t(i)] = true;
        }
    // When the real up event of such a key comes later, it finds live_ already false under its new
    // meaning and is dropped as a duplicate.
    keyMap_ = std::move(pressedToRead);
}

bool InputSystem::physicalKeyPressed(Key key) const {
    int i = int(key);
    return i > 0 && i < kKeyCount && physicalPressed_[std::size_t(i)];
}

// If several keys went down in one frame, the one that stands first in Key wins, not the one
// pressed first.
Key InputSystem::firstPhysicalKeyPressed() const {
    for (int i = 1; i < kKeyCount; ++i)
        if (physicalPressed_[std::size_t(i)]) return Key(i);
    return Key::Unknown;
}

void InputSystem::feedPadAxis(PadAxis axis, float value) {
    const int i = int(axis);
    if (i < 0 || i >= kPadAxisCount) return;
    const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
    // A raw stick value can fall just below -1 (-32768 / 32767), so the range is enforced here,
    // and triggers never go below 0.
    livePad_[i] = std::isfinite(value) ? std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f) : 0.0f;
    // Triggers are buttons too, held past half way (a brake bound like a key).
    if (trigger) {
        const bool left = axis == PadAxis::LeftTrigger;
        const bool held = livePad_[i] > 0.5f;
        // Axis events stream in while a trigger moves, so only a crossing of the half-way mark is
        // passed on. It goes through feedKey, which means the key map applies to triggers as well.
        if (held != triggerHeld_[left ? 0 : 1]) {
            triggerHeld_[left ? 0 : 1] = held;
            feedKey(left ? Key::PadLeftTrigger : Key::PadRightTrigger, held);
        }
    }
}

float InputSystem::padAxis(PadAxis axis) const {
    const int i = int(axis);
    return i >= 0 && i < kPadAxisCount ? pad_[i] : 0.0f;
}

void InputSystem::bindPadAxis(std::string_view axisName, PadAxis axis, float scale) {
    auto a = axes_.find(axisName);
    if (a == axes_.end()) {
        logError("input: no axis named '" + std::string(axisName) + "' to bind a pad control to");
        return;
    }
    // Binding the same control again replaces its scale instead of adding a second entry, which
    // would count the control twice in padValue.
    for (auto& [bound, s] : a->second.pad)
        if (bound == axis) {
            s = scale;
            return;
        }
    a->second.pad.emplace_back(axis, scale);
}

// Bindings add up before the clamp: two controls at 0.8 read 1, and opposite pushes of the same
// size cancel out.
float InputSystem::padValue(const Axis& a) const {
    float sum = 0.0f;
    for (auto [axis, scale] : a.pad) sum += padAxis(axis) * scale;
    return clampAxis(sum);
}

// --- the frame ---

void InputSystem::beginFrame() { roll(float(clock().unscaledDeltaTime())); }

void InputSystem::roll(float seconds) {
    // live_ is copied but not cleared, because a held key sends no new down. downs_ and ups_ are
    // emptied so that each press or release shows in one frame only.
    held_ = live_;
    pressed_ = downs_;
    released_ = ups_;
    downs_.reset();
    ups_.reset();
    physicalPressed_ = physicalDowns_;
    physicalDowns_.reset();

    // Sticks rest a little off centre: inside the dead zone they read 0, and beyond it the
    // value grows from 0 again so a gentle push is a gentle walk.
    constexpr float kDeadZone = 0.2f;
    for (int i = 0; i < kPadAxisCount; ++i) {
        const float v = livePad_[i];
        const bool trigger = PadAxis(i) == PadAxis::LeftTrigger || PadAxis(i) == PadAxis::RightTrigger;
        const float dead = trigger ? 0.05f : kDeadZone;
        // Rescales what lies beyond the dead zone to the full range and puts the sign back. A
        // stick at -0.6 reads -(0.6 - 0.2) / 0.8 = -0.5, and a full push still reads 1.
        pad_[i] = std::abs(v) <= dead ? 0.0f : std::copysign((std::abs(v) - dead) / (1.0f - dead), v);
    }

    pointerHeld_ = livePointer_;
    pointerPressed_ = pointerDown_;
    pointerReleased_ = pointerUp_;
    pointerDown_ = pointerUp_ = false;
    // Must come before pointerPosition_ is overwritten, or the difference would be 0 in every
    // frame.
    pointerDelta_ = livePosition_ - pointerPosition_;
    pointerPosition_ = livePosition_;

    const float dt = std::max(0.0f, seconds);
    for (auto& [name, a] : axes_) {
        // With keys of both directions held the target is 0, so the value sinks back at the
        // gravity rate.
        float target = keyDirection(a);
        if (target != 0.0f) {
            if (a.value * target < 0.0f) a.value = 0.0f;  // a reversal starts from the middle
            // At the default sensitivity of 3 and frames of 0.1 s, a held key reads 0.3, 0.6, 0.9
            // and then 1.
            a.value = approach(a.value, target, a.sensitivity * dt);
        } else {
            a.value = approach(a.value, 0.0f, a.gravity * dt);
        }
    }

    for (auto& [name, b] : buttons_) {
        // Kept before held is rebuilt below, since the press test needs last frame's answer.
        bool wasHeld = b.held;
        bool keyDown = false;
        b.held = b.virtualHeld;
        // A second key of the same button that goes down while the first is held counts as a new
        // press, because keyDown alone is enough.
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

// At 1280 by 720, the pixel (640, 180) gives (0.5, 0.25).
glm::vec2 InputSystem::pointerNormalized() const {
    return pointerPosition_ / glm::vec2(std::max(1, windowSize_.x), std::max(1, windowSize_.y));
}

// --- axes ---

void InputSystem::defineAxis(std::string name, std::vector<Key> positive, std::vector<Key> negative, float sensitivity,
                             float gravity) {
    // Defining an existing name again replaces its keys and rates but keeps the smoothed value and
    // the pad bindings.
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

namespace {
// Compares by size and keeps the sign: 0.5 and -0.8 give -0.8. On a tie the first argument wins,
// so keys go before the on-screen stick and both before the pad.
float furthest(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }
}  // namespace

float InputSystem::axis(std::string_view name) const {
    // An override ends the lookup and needs no defined axis. A name found in none of the maps
    // reads 0.
    if (auto o = overrides_.find(name); o != overrides_.end()) return o->second;
    float keys = 0.0f, stick = 0.0f, pad = 0.0f;
    if (auto a = axes_.find(name); a != axes_.end()) {
        keys = a->second.value;
        pad = padValue(a->second);
    }
    if (auto v = virtualAxes_.find(name); v != virtualAxes_.end()) stick = v->second;
    return furthest(furthest(keys, stick), pad);
}

float InputSystem::axisRaw(std::string_view name) const {
    if (auto o = overrides_.find(name); o != overrides_.end()) return o->second;
    float keys = 0.0f, stick = 0.0f, pad = 0.0f;
    if (auto a = axes_.find(name); a != axes_.end()) {
        // Only the keys lose their smoothing here; a stick or pad pushed further still comes
        // through with its fraction.
        keys = keyDirection(a->second);
        pad = padValue(a->second);
    }
    if (auto v = virtualAxes_.find(name); v != virtualAxes_.end()) stick = v->second;
    return furthest(furthest(keys, stick), pad);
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
    // A button defined again keeps its on-screen hold and its state of this frame.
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
    // Only the change from up to down marks a press, so a control may report held on every frame
    // without pressing again.
    if (held && !b->second.virtualHeld) b->second.virtualDown = true;
    b->second.virtualHeld = held;
}

// --- vibration ---

void InputSystem::vibrate() {
    ++vibrations_;
    if (vibrationHandler_) vibrationHandler_();
    if (padRumble_) padRumble_();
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
