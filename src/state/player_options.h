// The player's own options beside the sound and music switches: how loud the music and the
// effects are, how large the text is, a calmer camera and its field of view, the colour-vision
// palette of the marks and the HUD. Each is an integer
// in the settings store under a key of ours; a missing or unusable value reads as its default.
#pragma once

#include <span>

#include "state/mark_colours.h"

namespace PlayerOptions {

// Settings keys and their ranges.
inline constexpr const char* kMusicVolume = "optMusicVolume";  // percent, 0..100, default 100
inline constexpr const char* kSoundVolume = "optSoundVolume";  // percent, 0..100, default 100
inline constexpr const char* kTextSize = "optTextSize";        // percent: 100, 125 or 150
inline constexpr const char* kCalmCamera = "optCalmCamera";    // 1 = no sway, sudden moves eased
inline constexpr const char* kFieldOfView = "optFieldOfView";  // degrees, 50..90, default 60
inline constexpr const char* kColourVision = "optColourVision";  // 0 off, 1 protanopia, 2 deuteranopia, 3 tritanopia

inline constexpr int kTextSizes[] = {100, 125, 150};
inline constexpr int kMinFieldOfView = 50, kMaxFieldOfView = 90, kDefaultFieldOfView = 60;
// The field of view the game's cameras are made for; the player's choice scales them from it.
inline constexpr float kDesignedFieldOfView = 60.0f;

int musicVolume();
int soundVolume();
int textSize();
bool calmCamera();
int fieldOfView();
// A stored value that names no palette reads as off, and says so in the log.
MarkColours::Palette colourVision();

// Each stores its value (clamped, or the nearest offered size) and applies it at once.
void setMusicVolume(int percent);
void setSoundVolume(int percent);
void setTextSize(int percent);
void setCalmCamera(bool calm);
void setFieldOfView(int degrees);
void setColourVision(MarkColours::Palette palette);

// The text size after `percent` in the offered order, wrapping round (a button that cycles).
int nextTextSize(int percent);

// Hands every option to the engine: the volumes to the audio channels, the text size to the
// widgets, the camera settings to the cameras, the palette to the marks' colours. The game calls it once its systems are installed;
// the setters call it again.
void apply();

}  // namespace PlayerOptions
