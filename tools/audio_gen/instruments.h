// The generator's instruments: each writes one note into a buffer, tail included.
#pragma once

#include "synth.h"

namespace audiogen {

// `start` is in frames, `length` in seconds (how long the key is held), `midi` a note number,
// `velocity` in (0, 1].
void bell(LoopBuffer& out, long start, double length, double midi, double velocity);
void electricPiano(LoopBuffer& out, long start, double length, double midi, double velocity);
void bass(LoopBuffer& out, long start, double length, double midi, double velocity);
void squareLead(LoopBuffer& out, long start, double length, double midi, double velocity);
void brass(LoopBuffer& out, long start, double length, double midi, double velocity);

void kick(LoopBuffer& out, long start, double velocity);
void snare(LoopBuffer& out, long start, double velocity, uint32_t seed);
void hiHat(LoopBuffer& out, long start, double velocity, bool open, uint32_t seed);

}  // namespace audiogen
