// The names the whole game shares: scenes, tags, settings keys, the level count, sound switches.
#pragma once

#include <string>

#include "state/level_table.h"

class KelConstants {
public:
    static constexpr const char* kKEYISMUSICMUTE = "kKEYISMUSICMUTE";
    static constexpr const char* kKEYISSOUNDMUTE = "kKEYISSOUNDMUTE";
    static constexpr const char* kKEYMaxUnlockedLvl = "kKEYMaxUnlockedLvl";
    static constexpr const char* kKEYUNLOCKALLLEVELS = "kKEYUNLOCKALLLEVELS";
    static constexpr const char* kKEYUNLOCKONELEVEL = "kKEYUNLOCKONELEVEL";

    // Valid level indices are 0 .. TOTAL_LEVELS - 1: one a row of the level generator's table.
    static constexpr int TOTAL_LEVELS = kLevelCount;

    // Tags the level designer sets on trigger volumes and shop items; compared exactly.
    static constexpr const char* kTagDestination = "Destination";
    static constexpr const char* kTagParking = "Parking";
    static constexpr const char* kTagCarPoint = "CarPoint";
    static constexpr const char* kTagPlayerPoint = "PlayerPoint";
    static constexpr const char* kTagPlayIntermediateCutScene = "PlayIntermediateCutScene";
    static constexpr const char* kTagPlayAnimation = "PlayAnimation";
    static constexpr const char* kTagCartPoint = "CartPoint";
    static constexpr const char* kTagShopPoint = "ShopPoint";
    static constexpr const char* kTagShopItem = "ShopItem";
    static constexpr const char* kTagEnvCharacters = "EnvCharacters";

    // The game's scenes: "Splash" → "Menus" → "Gameplay", and from "Gameplay" back to either.
    struct SceneNames {
        static inline std::string SPLASH = "Splash";
        static inline std::string MENUS = "Menus";
        static inline std::string GAMEPLAY = "Gameplay";
    };

    // Sound effects and music are on unless their mute key holds something other than 0.
    static bool IsSoundOn();
    static bool IsMusicOn();
};

// The stored key holding the star count of a level's button: the plain decimal index then "_Star_".
std::string starKey(int levelIndex);
