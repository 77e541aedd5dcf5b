// Stars for a completed level: earned from the seconds left on the countdown, measured against what
// a clean run of that kind of level leaves, and kept at the best the player has earned.
#pragma once

class RovLevelParameters;

namespace level_stars {

// What the player does in a level, which sets how long a clean run takes.
enum class Kind { walk, drive, park, shop };

// Read from the record: a cart means shopping, a bay means parking, a vehicle means driving.
Kind kindOf(const RovLevelParameters& record);

// 3, 2 or 1 stars from the seconds used (the limit minus what was left). A level kind's par is a
// little over what a careful clean run takes: within par 3 stars, within twice par 2, else 1.
int earned(Kind kind, int secondsLeft, int timeLimit);

// The par of each kind in seconds; a level's stars are judged against it.
int parSeconds(Kind kind);

// Stores `stars` in the level's star key unless a better count is there; returns what the key
// holds afterwards. A level index out of range writes nothing and returns 0.
int keepBest(int levelIndex, int stars);

}  // namespace level_stars
