// Switching the round map on and off.
#include "screens/kel_map_switch.h"

#include "platform/store/store.h"
#include "screens/kel_sound_manager.h"
#include "screens/mini_map.h"

namespace {
// Keeps the map's visibility as one integer in the settings store: 1 means hidden, and an unset
// key counts as shown. The label is read back from the store, so Toggle must write before it
// refreshes.
bool mapShown() { return platform::settings().getInt(MiniMap::kKeyHideMap, 0) != 1; }
}  // namespace

void KelMapSwitch::Toggle() {
    // Hidden is what is stored, so a map shown now writes 1.
    platform::settings().setInt(MiniMap::kKeyHideMap, mapShown() ? 1 : 0);
    if (KelSoundManager::instance_) KelSoundManager::instance_->PlayMusic(KelSoundManager::SoundName::BTNClickSFX);
    UI_Update();
}

void KelMapSwitch::UI_Update() {
    if (_label) _label->setText(mapShown() ? "Map: On" : "Map: Off");
}

void KelMapSwitch::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, _label);
    d.operation("Toggle", [this] { Toggle(); });
}
