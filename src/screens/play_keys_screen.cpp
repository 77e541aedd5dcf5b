// Choosing keys of play on the keys screen.
#include "screens/play_keys_screen.h"

#include <string>

#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/time/clock.h"
#include "player/play_keys.h"
#include "screens/kel_sound_manager.h"

using platform::Key;

namespace {
void playKeysClick() {
    if (KelSoundManager::instance_) KelSoundManager::instance_->PlayMusic(KelSoundManager::SoundName::BTNClickSFX);
}
std::string quoted(Key key) { return PlayKeys::displayName(key); }
}  // namespace

// Fills rowColors_ in step with labels: a row with no image still adds an entry, plain white, so
// that index i means the same row in both lists when Refresh puts a colour back.
void PlayKeysScreen::onWake() {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        platform::UiImage* image = rowImage(i);
        rowColors_.push_back(image ? image->color : platform::UiColor{1.0f});
    }
}

// Gives null for a slot past the labels, an empty label or a label without a parent, so callers
// have to test the result.
platform::UiImage* PlayKeysScreen::rowImage(std::size_t slot) const {
    if (slot >= labels.size() || !labels[slot] || !labels[slot]->object().parent()) return nullptr;
    return labels[slot]->object().parent()->getComponent<platform::UiImage>();
}

// The wait is dropped before Refresh, which would otherwise paint the old row as still asking.
void PlayKeysScreen::onEnable() {
    stopWaiting();
    Refresh();
    say("Press an action, then its new key");
}

void PlayKeysScreen::say(const std::string& text) {
    if (message) message->setText(text);
}

// Redraws every row from PlayKeys and waiting_, so callers change those first. It stops at the
// shorter of slots and labels, and the size check on rowColors_ covers a call made before onWake
// has filled it.
void PlayKeysScreen::Refresh() {
    const auto slots = PlayKeys::slots();
    for (std::size_t i = 0; i < slots.size() && i < labels.size(); ++i) {
        if (!labels[i]) continue;
        const bool asking = waiting_ == int(i);
        labels[i]->setText(std::string(slots[i].action) + ": " +
                           (asking ? std::string("press a key") : quoted(PlayKeys::keyFor(slots[i].key))));
        if (platform::UiImage* image = rowImage(i); image && i < rowColors_.size())
            image->color = asking ? waitingColor : rowColors_[i];
    }
}

// A bad index is logged and leaves a running wait untouched. Choosing a second row during a wait
// simply moves the wait there, and Refresh gives the first row its own colour and key again.
void PlayKeysScreen::Choose(int slotIndex) {
    const auto slots = PlayKeys::slots();
    if (slotIndex < 0 || slotIndex >= int(slots.size())) {
        platform::logError("PlayKeysScreen: no key of play number " + std::to_string(slotIndex));
        return;
    }
    playKeysClick();
    waiting_ = slotIndex;
    chosenFrame_ = platform::Clock::current().frameCount();
    // Esc cancels the wait here rather than leaving the screen.
    if (backButton) backButton->interactable = false;
    if (defaultsButton) defaultsButton->interactable = false;
    say("Press the new key for " + std::string(slots[std::size_t(slotIndex)].action) + " (Esc keeps " +
        quoted(PlayKeys::keyFor(slots[std::size_t(slotIndex)].key)) + ")");
    Refresh();
}

void PlayKeysScreen::stopWaiting() {
    waiting_ = -1;
    if (backButton) backButton->interactable = true;
    if (defaultsButton) defaultsButton->interactable = true;
}

void PlayKeysScreen::onFrame() {
    // The key that pressed the row's button may still read as pressed in the same frame, so
    // listening starts with the next one.
    if (waiting_ < 0 || platform::Clock::current().frameCount() == chosenFrame_) return;
    const Key pressed = platform::input().firstPhysicalKeyPressed();
    if (pressed == Key::Unknown) return;
    const PlayKeys::Slot& slot = PlayKeys::slots()[std::size_t(waiting_)];
    // Escape is handled before assign, so it cancels the wait and is never offered as a new key.
    if (pressed == Key::Escape) {
        stopWaiting();
        say(std::string(slot.action) + " keeps " + quoted(PlayKeys::keyFor(slot.key)));
        Refresh();
        return;
    }
    const PlayKeys::Change change = PlayKeys::assign(slot.key, pressed);
    using Result = PlayKeys::Change::Result;
    // Reserved and NotKeyboard return with waiting_ still set, so a later frame reads another key;
    // the other results break out to the click and the end of the wait.
    switch (change.result) {
        case Result::Reserved:
            say(quoted(pressed) + " is kept for the screens; press another key");
            return;  // still waiting
        case Result::NotKeyboard: return;
        case Result::Unchanged: say(std::string(slot.action) + " keeps " + quoted(pressed)); break;
        case Result::Moved: say(std::string(slot.action) + " is now " + quoted(pressed)); break;
        // With E pressed, "Run" as the other action and Q as otherKey, the message reads "E was
        // Run's key: Run is now Q".
        case Result::Swapped: {
            std::string other = "another action";
            for (const PlayKeys::Slot& s : PlayKeys::slots())
                if (s.key == change.otherSlot) other = s.action;
            say(quoted(pressed) + " was " + other + "'s key: " + other + " is now " + quoted(change.otherKey));
            break;
        }
    }
    playKeysClick();
    stopWaiting();
    Refresh();
}

// Restoring comes before Refresh so that the labels read the restored keys.
void PlayKeysScreen::Defaults() {
    playKeysClick();
    stopWaiting();
    PlayKeys::restoreDefaults();
    Refresh();
    say("Every key is back as it came");
}

void PlayKeysScreen::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, labels, message, backButton, defaultsButton, waitingColor);
    d.operation("Choose", [this](int slot) { Choose(slot); });
    d.operation("Defaults", [this] { Defaults(); });
    d.operation("Refresh", [this] { Refresh(); });
}
