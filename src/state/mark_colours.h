// The colours of what the player is guided by, in one place: the beacon over the target, the way
// (the arrow on the ground, the pointer, the footprints, the map's route), the target (the map's dot, a shop item's
// highlight), the parking bay, a thing done ("good": the bay reached, the parking meter), a
// warning (the hit flash) and the stars earned. Each meaning has a colour in every colour-vision
// palette the player can choose; with the palette off every mark keeps the colour its scene or
// component gives it, so the game looks as it always has.
//
// The palettes keep apart the colours the matching eye mixes up: blue, orange and yellow where red
// and green look alike (protanopia, deuteranopia), red, cyan and magenta where blue and yellow do
// (tritanopia). The beacon is dark in each, so it stands out against the pale sky and the bright
// town; the shapes and the pulses say the rest.
#pragma once

#include <string_view>

#include <glm/vec4.hpp>

namespace MarkColours {

enum class Palette { Off, Protanopia, Deuteranopia, Tritanopia };
enum class Meaning { Beacon, Way, Target, Bay, Good, Warning, Earned };

inline constexpr Palette kPalettes[] = {Palette::Off, Palette::Protanopia, Palette::Deuteranopia, Palette::Tritanopia};

// The palette in force; set by the player's options (PlayerOptions::apply).
Palette palette();
void use(Palette p);
// Goes up by one each time the palette in force changes, so a mark knows to paint itself again.
int revision();

// The colour for `meaning` in the palette in force: `authored` itself with the palette off, else
// the palette's colour with `authored`'s opacity (a faint column stays faint).
glm::vec4 colour(Meaning meaning, const glm::vec4& authored);
glm::vec4 colour(Meaning meaning, const glm::vec4& authored, Palette p);

// "Off", "Protanopia", "Deuteranopia", "Tritanopia".
const char* label(Palette p);
// The palette after `p` in the offered order, wrapping round (a button that cycles).
Palette next(Palette p);
// A meaning by its name in scene files ("beacon", "way", "target", "bay", "good", "warning",
// "earned").
bool meaningNamed(std::string_view name, Meaning& out);

}  // namespace MarkColours
