// Star counts: a par per kind of level, and the level's star key that keeps the best count.
#include "levelplay/level_stars.h"

#include <algorithm>

#include "levelplay/rov_level_parameters.h"
#include "platform/store/store.h"
#include "state/kel_constants.h"

namespace level_stars {

Kind kindOf(const RovLevelParameters& record) {
    if (record._cartPoint) return Kind::shop;
    if (record._destination && record._destination->compareTag(KelConstants::kTagParking)) return Kind::park;
    if (record._vehicle) return Kind::drive;
    return Kind::walk;
}

int parSeconds(Kind kind) {
    // About a third over the slowest clean autopilot run of each kind (walks to the mall take up to
    // 140 s, a ride with a walk before it 60 s, a park 23 s, five shop stops 80 s): a player who
    // goes straight there earns 3 stars without the autopilot's sure hand.
    switch (kind) {
        case Kind::walk: return 180;
        case Kind::drive: return 90;
        case Kind::park: return 50;
        case Kind::shop: return 120;
    }
    return 180;
}

int earned(Kind kind, int secondsLeft, int timeLimit) {
    const int used = std::max(0, timeLimit - secondsLeft);
    const int par = parSeconds(kind);
    if (used <= par) return 3;
    if (used <= 2 * par) return 2;
    return 1;
}

int keepBest(int levelIndex, int stars) {
    if (levelIndex < 0 || levelIndex >= KelConstants::TOTAL_LEVELS) return 0;
    platform::SettingsStore& store = platform::settings();
    const std::string key = starKey(levelIndex);
    const int best = std::max(store.getInt(key, 0), std::clamp(stars, 0, 3));
    if (best != store.getInt(key, 0)) store.setInt(key, best);
    return best;
}

}  // namespace level_stars
