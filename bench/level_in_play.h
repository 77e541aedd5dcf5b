// A level of "Gameplay" in play as a player starts it, for the benchmarks that time levels:
// loaded, the objective's OK pressed, then two seconds played so the walkers are on their way.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "screens/kel_game_play_ui_manager.h"
#include "state/kel_session_manager.h"

// False, with the benchmark marked skipped, when the scene did not load.
inline bool startLevelInPlay(platform::Engine& engine, int levelIndex, benchmark::State& state) {
    KelSessionManager::_selectedLvl = levelIndex;
    if (!engine.scenes().loadNow("Gameplay")) {
        state.SkipWithError("Gameplay did not load");
        return false;
    }
    engine.frame(1.0 / 60);
    KelGamePlayUIManager::instance->KelObjectiveControl_OnOKClicked();
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
    return true;
}
