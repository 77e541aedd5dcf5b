// The level count, objective texts and countdowns, written by tools/level_gen/make_levels.py
// from its level table: edit the table and rerun the script, not this file.
#pragma once

#include <array>

// Per-level data held as compile-time constants: one count and two parallel arrays that share a
// 0-based index, so row i of each describes the same level. KelConstants::TOTAL_LEVELS takes its
// value from the count, and KelGameEconomy builds its own tables from the arrays, answering an
// index outside them with row 0. For example, index 2 is the level players see as 3, with the
// grocery text and 500 seconds.
inline constexpr int kLevelCount = 27;

// Order matters, since a text is tied to its level only by position. Too many texts fail to
// compile, but too few do not: the remaining entries become null pointers, which
// objectiveStrings() must not be given to turn into a std::string.
inline constexpr std::array<const char*, kLevelCount> kLevelObjectives = {
    "Go to the shopping mall with your friend.",
    "Get Ride on the shopping mall taxi.",
    "Get a shopping cart and purchase grocery for your home.",
    "Now take a taxi and go to the parking area.",
    "Now drive back to your home.",
    "You have to meet a person in the shopping mall, go there.",
    "Go to the taxi to get to the point where the person is waiting.",
    "Get a shopping cart and purchase grocery for your home.",
    "Take a taxi to go to the parking area.",
    "Now drive back to your home.",
    "New eve is coming, go to the shopping mall to buy something for the event.",
    "Now take a taxi and enter into the shopping mall.",
    "Get a shopping cart and purchase grocery for your home.",
    "You have done your shopping, now take a taxi to go back to the parking area.",
    "Now take your stuff back to your home.",
    "Go to the shopping mall.",
    "Now take a taxi and enter into the shopping mall.",
    "Get a shopping cart and purchase grocery for your home.",
    "You have done your shopping, now take a taxi to go back to the parking area.",
    "Now drive back to your home.",
    "Your friend is waiting for you in the mall, go there and do some shopping.",
    "Now take a mall taxi to get to your friend.",
    "Get a shopping cart and purchase grocery for your home.",
    "Shopping has been done, now take a taxi to get back to the parking area.",
    "Now drive back to your home.",
    "Go to the shopping mall with your colleague.",
    "Go To The Taxi Where Your Colleague Want To Go In Shopping Mall.",
};

// Whole seconds, before the game's time scale.
inline constexpr std::array<int, kLevelCount> kLevelSeconds = {
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
    500,
};
