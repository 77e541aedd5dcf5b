// The frame the game's headless runs step in these tests: 60 a second.
#pragma once

inline constexpr double kFrame = 1.0 / 60.0;
