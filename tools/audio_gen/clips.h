// The game's clips, each synthesised as mono samples at audiogen::kRate.
#pragma once

#include <string>
#include <vector>

namespace audiogen {

std::vector<double> menuMusic();      // cheerful, relaxed; loops seamlessly
std::vector<double> gameplayMusic();  // livelier and faster; loops seamlessly
std::vector<double> buttonClick();
std::vector<double> gameOver();       // a falling "wah wah wah waaah"
std::vector<double> levelComplete();  // a rising brass fanfare
std::vector<double> scream();         // a short vocal cry

// The world's sounds; the loops wrap seamlessly.
std::vector<double> carEngine();        // loop; the game raises its pitch with speed
std::vector<double> motorbikeEngine();  // loop
std::vector<double> buggyMotor();       // loop: the mall's electric buggy
std::vector<double> horn();             // loop, held while H is
std::vector<double> tyreScreech();
std::vector<double> footstep();
std::vector<double> mallAmbience();  // loop
std::vector<double> streetNoise();   // loop

// A note sequence written as "G4:1 C5:1 E5:2 -:1": note names with octave, durations in eighth
// notes, "-" a rest. Beats are quarter notes.
struct Note {
    double beat;
    double beats;
    int midi;
};
std::vector<Note> parseMelody(const std::string& text, double startBeat = 0);

}  // namespace audiogen
