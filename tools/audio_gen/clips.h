// The game's six clips, each synthesised as mono samples at audiogen::kRate.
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

// A note sequence written as "G4:1 C5:1 E5:2 -:1": note names with octave, durations in eighth
// notes, "-" a rest. Beats are quarter notes.
struct Note {
    double beat;
    double beats;
    int midi;
};
std::vector<Note> parseMelody(const std::string& text, double startBeat = 0);

}  // namespace audiogen
