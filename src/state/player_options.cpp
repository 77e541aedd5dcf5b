// The player's own options: read from and stored to the settings store, handed to the engine.
#include "state/player_options.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/base/log.h"
#include "platform/render/camera.h"
#include "platform/store/store.h"
#include "platform/ui/ui_system.h"

namespace PlayerOptions {
namespace {

// An out-of-range value gives the fallback, not the nearest bound: a stored volume of 250 reads as
// 100, a field of view of 95 as 60.
int stored(const char* key, int fallback, int lo, int hi) {
    const int v = platform::settings().getInt(key, fallback);
    return v < lo || v > hi ? fallback : v;
}

// Always yields an entry of kTextSizes: 112 gives 100, 113 gives 125 and 300 gives 150.
int nearestTextSize(int percent) {
    int best = kTextSizes[0];
    for (int size : kTextSizes)
        if (std::abs(size - percent) < std::abs(best - percent)) best = size;
    return best;
}

}  // namespace

int musicVolume() { return stored(kMusicVolume, 100, 0, 100); }
int soundVolume() { return stored(kSoundVolume, 100, 0, 100); }
// Only an exact offered size counts here; a stored 110 reads as 100 without rounding.
int textSize() {
    const int v = platform::settings().getInt(kTextSize, 100);
    return std::find(std::begin(kTextSizes), std::end(kTextSizes), v) != std::end(kTextSizes) ? v : 100;
}
bool calmCamera() { return platform::settings().getInt(kCalmCamera, 0) == 1; }
int fieldOfView() { return stored(kFieldOfView, kDefaultFieldOfView, kMinFieldOfView, kMaxFieldOfView); }
// The stored number is a position in kPalettes, so reordering that array changes what saved
// settings mean.
MarkColours::Palette colourVision() {
    const int v = platform::settings().getInt(kColourVision, 0);
    if (v >= 0 && v < int(std::size(MarkColours::kPalettes))) return MarkColours::kPalettes[v];
    // Said once a bad value, not again each time another option is moved.
    static int reported = 0;
    // Starting from 0 hides no bad value, because 0 is a valid position and has returned above.
    // Only the latest bad value is remembered.
    if (v == reported) return MarkColours::Palette::Off;
    reported = v;
    std::string line = kColourVision;
    line += " holds " + std::to_string(v) + ", which names no colour-vision palette; the marks keep their own colours";
    platform::logError(line);
    return MarkColours::Palette::Off;
}

void setMusicVolume(int percent) {
    platform::settings().setInt(kMusicVolume, std::clamp(percent, 0, 100));
    // The store must be written first, because apply() takes no values and reads every option back
    // from it.
    apply();
}
void setSoundVolume(int percent) {
    platform::settings().setInt(kSoundVolume, std::clamp(percent, 0, 100));
    apply();
}
void setTextSize(int percent) {
    platform::settings().setInt(kTextSize, nearestTextSize(percent));
    apply();
}
void setCalmCamera(bool calm) {
    platform::settings().setInt(kCalmCamera, calm ? 1 : 0);
    apply();
}
void setFieldOfView(int degrees) {
    platform::settings().setInt(kFieldOfView, std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView));
    apply();
}

void setColourVision(MarkColours::Palette palette) {
    // A palette absent from kPalettes is stored as 0, which is Off.
    const auto* at = std::find(std::begin(MarkColours::kPalettes), std::end(MarkColours::kPalettes), palette);
    platform::settings().setInt(kColourVision, at == std::end(MarkColours::kPalettes)
                                                   ? 0
                                                   : int(at - std::begin(MarkColours::kPalettes)));
    apply();
}

int nextTextSize(int percent) {
    // Rounding first guarantees a match, so the increment below starts from a real entry: 130
    // becomes 125 and gives 150, while 150 wraps to 100.
    const auto* at = std::find(std::begin(kTextSizes), std::end(kTextSizes), nearestTextSize(percent));
    return ++at == std::end(kTextSizes) ? kTextSizes[0] : *at;
}

// Without a current audio or UI system that step is skipped, and the stored values reach it at a
// later call.
void apply() {
    // The switches still decide silence (the sound manager and the world's sounds check them);
    // the sliders only set how loud what does play is. Music plays on the "music" channel, every
    // other sound on "main".
    if (platform::AudioSystem* audio = platform::AudioSystem::current()) {
        audio->setChannelVolume("music", float(musicVolume()) / 100.0f);
        audio->setChannelVolume("main", float(soundVolume()) / 100.0f);
    }
    if (platform::UiSystem* ui = platform::UiSystem::current()) ui->setTextScale(float(textSize()) / 100.0f);
    // The choice becomes a ratio to the designed 60 degrees: 75 gives 1.25 and 90 gives 1.5.
    platform::Camera::setComfort(
        {.fieldOfViewScale = float(fieldOfView()) / kDesignedFieldOfView, .calm = calmCamera()});
    // An unchanged palette leaves MarkColours::revision() as it was, so moving a volume slider
    // does not make the marks repaint.
    MarkColours::use(colourVision());
}

}  // namespace PlayerOptions
