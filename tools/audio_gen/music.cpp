// The two pieces of music: menu (C major, relaxed) and gameplay (G major, driving).
#include <array>

#include "clips.h"
#include "instruments.h"

namespace audiogen {
namespace {

// One looped piece: every event lands on a beat; the loop is a whole number of frames long.
struct Song {
    Song(double bpm, int bars)
        : framesPerBeat(60.0 / bpm * kRate), beats(bars * 4), buffer(int(framesPerBeat * bars * 4 + 0.5)) {}
    long frameAt(double beat) const { return long(beat * framesPerBeat + 0.5); }
    double seconds(double beatCount) const { return beatCount * framesPerBeat / kRate; }

    double framesPerBeat;
    int beats;
    LoopBuffer buffer;
};

using Chord = std::array<int, 3>;

// Mixes a separately built part (so it can have its own echo) into the song.
void mixIn(Song& song, const LoopBuffer& part, double gain) {
    for (size_t i = 0; i < part.samples.size(); ++i) song.buffer.samples[i] += gain * part.samples[i];
}

}  // namespace

std::vector<double> menuMusic() {
    Song song(140, 8);
    // C  Am  F  G  C  Am  Dm  G
    const Chord chords[8] = {{64, 67, 72}, {64, 69, 72}, {65, 69, 72}, {62, 67, 71},
                             {64, 67, 72}, {64, 69, 72}, {62, 65, 69}, {62, 67, 71}};
    const int roots[8] = {48, 45, 41, 43, 48, 45, 50, 43};

    for (int bar = 0; bar < 8; ++bar) {
        const double b = bar * 4.0;
        // Off-beat piano stabs give the bounce.
        for (double off : {0.5, 1.5, 2.5, 3.5})
            for (int note : chords[bar])
                electricPiano(song.buffer, song.frameAt(b + off), song.seconds(0.35), note, 0.7);
        // Root, root, fifth, octave, fifth.
        const int root = roots[bar];
        const std::pair<double, int> line[] = {{0, root}, {1.5, root}, {2, root + 7}, {3, root + 12}, {3.5, root + 7}};
        for (auto [at, note] : line) bass(song.buffer, song.frameAt(b + at), song.seconds(0.45), note, 0.8);
        // Drums: kick on one and three, a soft snare on two and four, eighth-note hats.
        kick(song.buffer, song.frameAt(b), 1.0);
        kick(song.buffer, song.frameAt(b + 2), 0.9);
        if (bar % 2 == 1) kick(song.buffer, song.frameAt(b + 2.5), 0.5);
        snare(song.buffer, song.frameAt(b + 1), 0.55, 101 + bar);
        snare(song.buffer, song.frameAt(b + 3), 0.55, 201 + bar);
        for (int e = 0; e < 8; ++e) {
            const bool open = bar == 7 && e == 7;
            hiHat(song.buffer, song.frameAt(b + e * 0.5), e % 2 ? 0.45 : 0.7, open, 301 + bar * 8 + e);
        }
    }

    const std::string melody =
        "G4:1 C5:1 E5:2 D5:1 C5:1 E5:2 "
        "A4:2 C5:2 E5:3 -:1 "
        "F5:1 E5:1 D5:2 C5:2 A4:2 "
        "B4:2 D5:2 G5:4 "
        "G5:1 E5:1 C5:2 E5:1 G5:1 C6:2 "
        "B5:1 A5:1 E5:2 C5:2 E5:2 "
        "F5:2 E5:1 D5:1 A4:2 D5:2 "
        "B4:2 C5:1 D5:1 G4:4";
    LoopBuffer lead(int(song.buffer.samples.size()));
    for (const Note& n : parseMelody(melody))
        bell(lead, song.frameAt(n.beat), song.seconds(n.beats * 0.9), n.midi, 0.9);
    loopEcho(lead.samples, int(song.framesPerBeat * 0.75), 0.3, 0.25);  // a dotted-eighth echo
    mixIn(song, lead, 1.3);

    normalise(song.buffer.samples, 0.7);
    return song.buffer.samples;
}

std::vector<double> gameplayMusic() {
    Song song(168, 8);
    // G  D  Em  C  G  D  C  D
    const Chord chords[8] = {{62, 67, 71}, {62, 66, 69}, {64, 67, 71}, {64, 67, 72},
                             {62, 67, 71}, {62, 66, 69}, {64, 67, 72}, {62, 66, 69}};
    const int roots[8] = {43, 50, 40, 48, 43, 50, 48, 50};

    for (int bar = 0; bar < 8; ++bar) {
        const double b = bar * 4.0;
        // A sixteenth-note arpeggio an octave up keeps things moving.
        static const int pattern[4] = {0, 1, 2, 1};
        for (int s = 0; s < 16; ++s)
            electricPiano(song.buffer, song.frameAt(b + s * 0.25), song.seconds(0.2),
                          chords[bar][size_t(pattern[s % 4])] + 12, s % 4 == 0 ? 0.55 : 0.35);
        // Driving eighth-note bass bouncing between root and octave.
        for (int e = 0; e < 8; ++e)
            bass(song.buffer, song.frameAt(b + e * 0.5), song.seconds(0.38), roots[bar] + (e % 2 ? 12 : 0),
                 e % 2 ? 0.7 : 0.9);
        kick(song.buffer, song.frameAt(b), 1.0);
        kick(song.buffer, song.frameAt(b + 1.5), 0.7);
        kick(song.buffer, song.frameAt(b + 2), 1.0);
        if (bar % 2 == 0) kick(song.buffer, song.frameAt(b + 3.5), 0.6);
        snare(song.buffer, song.frameAt(b + 1), 0.8, 401 + bar);
        snare(song.buffer, song.frameAt(b + 3), 0.8, 501 + bar);
        for (int e = 0; e < 8; ++e)
            hiHat(song.buffer, song.frameAt(b + e * 0.5), e % 2 ? 0.8 : 0.5, e == 7, 601 + bar * 8 + e);
    }
    // A snare roll into the top of the loop.
    for (int s = 0; s < 4; ++s) snare(song.buffer, song.frameAt(31 + s * 0.25), 0.35 + 0.15 * s, 701 + s);

    const std::string melody =
        "G5:1 -:1 G5:1 A5:1 B5:2 G5:2 "
        "A5:1 -:1 F#5:1 A5:1 D6:2 A5:2 "
        "B5:1 -:1 G5:1 E5:1 B5:2 A5:1 G5:1 "
        "E5:2 G5:2 C6:3 -:1 "
        "D6:1 -:1 B5:1 G5:1 D6:2 B5:2 "
        "C6:1 B5:1 A5:1 F#5:1 A5:2 D5:2 "
        "E5:1 G5:1 C6:1 E6:1 D6:2 C6:2 "
        "B5:1 A5:1 F#5:1 A5:1 D6:2 -:2";
    LoopBuffer lead(int(song.buffer.samples.size()));
    for (const Note& n : parseMelody(melody))
        squareLead(lead, song.frameAt(n.beat), song.seconds(n.beats * 0.85), n.midi - 12, 0.9);
    loopEcho(lead.samples, int(song.framesPerBeat * 0.75), 0.25, 0.2);
    mixIn(song, lead, 1.2);

    normalise(song.buffer.samples, 0.7);
    return song.buffer.samples;
}

}  // namespace audiogen
