// Reads the compact note strings the songs are written in.
#include <cctype>
#include <cstdio>
#include <sstream>

#include "clips.h"

namespace audiogen {
namespace {

// "C#5" -> 73; -1 for anything that is not a note name.
int noteNumber(const std::string& name) {
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty()) return -1;
    const char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int note = semitone[letter - 'A'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') ++note, ++i;
    else if (i < name.size() && name[i] == 'b') --note, ++i;
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    return note + 12 * (name[i] - '0' + 1);
}

}  // namespace

std::vector<Note> parseMelody(const std::string& text, double startBeat) {
    std::vector<Note> notes;
    std::istringstream words(text);
    std::string word;
    double beat = startBeat;
    while (words >> word) {
        const size_t colon = word.find(':');
        const std::string name = word.substr(0, colon);
        const double eighths = colon == std::string::npos ? 1.0 : std::stod(word.substr(colon + 1));
        if (name != "-") {
            const int midi = noteNumber(name);
            if (midi < 0) std::fprintf(stderr, "audio_gen: not a note: %s\n", word.c_str());
            else notes.push_back({beat, eighths / 2, midi});
        }
        beat += eighths / 2;
    }
    return notes;
}

}  // namespace audiogen
