// The sound switches, read from the settings store.
#include "state/kel_constants.h"

#include "platform/store/store.h"

bool KelConstants::IsSoundOn() { return platform::settings().getInt(kKEYISSOUNDMUTE, 0) == 0; }

bool KelConstants::IsMusicOn() { return platform::settings().getInt(kKEYISMUSICMUTE, 0) == 0; }

std::string starKey(int levelIndex) { return std::to_string(levelIndex) + "_Star_"; }
