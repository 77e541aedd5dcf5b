// The objective texts, word for word, and the 500-second limit of every level.
#include "state/kel_game_economy.h"

#include "platform/base/log.h"

const std::array<std::string, KelConstants::TOTAL_LEVELS> KelGameEconomy::ObjectiveTextsArr = {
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

const std::array<int, KelConstants::TOTAL_LEVELS> KelGameEconomy::LevelsTimeArr = {
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500,
};

namespace {
bool hasRow(int levelIndex) {
    if (levelIndex >= 0 && levelIndex < KelConstants::TOTAL_LEVELS) return true;
    platform::logError("level index " + std::to_string(levelIndex) + " has no row in the level tables; using level 0");
    return false;
}
}  // namespace

const std::string& KelGameEconomy::objectiveText(int levelIndex) {
    return ObjectiveTextsArr[std::size_t(hasRow(levelIndex) ? levelIndex : 0)];
}

int KelGameEconomy::timeLimit(int levelIndex) {
    return LevelsTimeArr[std::size_t(hasRow(levelIndex) ? levelIndex : 0)];
}
