// The meanings' colours for each colour-vision palette.
#include "state/mark_colours.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace MarkColours {
namespace {

struct Rgb {
    float r, g, b;
};

// One row a palette, one column a meaning, in the order of `Meaning`. sRGB, 0..1.
// Protanopia and deuteranopia mix up the same pairs and share a row: blue, orange and yellow,
// never a red beside a green. Tritanopia: red, pink, magenta and cyan, never a blue beside a
// yellow. The beacon is dark in both, so it stands out against the pale sky and the mall's light
// ceiling; the way's other marks lie on asphalt or on the HUD's dark panels and are bright.
constexpr std::array<Rgb, 7> kRedGreen{{
    {0.00f, 0.10f, 0.42f},  // beacon: navy
    {1.00f, 0.80f, 0.00f},  // way: yellow
    {1.00f, 0.50f, 0.00f},  // target: orange
    {0.34f, 0.71f, 0.91f},  // bay: sky blue
    {0.30f, 0.65f, 1.00f},  // good: bright blue
    {0.95f, 0.40f, 0.00f},  // warning: deep orange
    {1.00f, 0.80f, 0.15f},  // earned: gold
}};
constexpr std::array<Rgb, 7> kTritan{{
    {0.35f, 0.00f, 0.12f},  // beacon: maroon
    {1.00f, 0.40f, 0.70f},  // way: pink
    {0.00f, 0.85f, 0.90f},  // target: cyan
    {0.30f, 0.85f, 0.90f},  // bay: pale cyan
    {0.00f, 0.80f, 0.75f},  // good: teal
    {0.95f, 0.10f, 0.10f},  // warning: red
    {0.95f, 0.35f, 0.45f},  // earned: rose
}};

Palette inForce = Palette::Off;
int changes = 0;

}  // namespace

Palette palette() { return inForce; }

void use(Palette p) {
    if (p == inForce) return;
    inForce = p;
    ++changes;
}

int revision() { return changes; }

glm::vec4 colour(Meaning meaning, const glm::vec4& authored) { return colour(meaning, authored, inForce); }

glm::vec4 colour(Meaning meaning, const glm::vec4& authored, Palette p) {
    const std::array<Rgb, 7>* table = p == Palette::Protanopia || p == Palette::Deuteranopia ? &kRedGreen
                                      : p == Palette::Tritanopia                               ? &kTritan
                                                                                               : nullptr;
    if (!table) return authored;
    const Rgb c = (*table)[std::size_t(meaning)];
    return {c.r, c.g, c.b, authored.a};
}

const char* label(Palette p) {
    switch (p) {
    case Palette::Protanopia: return "Protanopia";
    case Palette::Deuteranopia: return "Deuteranopia";
    case Palette::Tritanopia: return "Tritanopia";
    case Palette::Off: break;
    }
    return "Off";
}

Palette next(Palette p) {
    const auto* at = std::find(std::begin(kPalettes), std::end(kPalettes), p);
    return at == std::end(kPalettes) || ++at == std::end(kPalettes) ? kPalettes[0] : *at;
}

bool meaningNamed(std::string_view name, Meaning& out) {
    static constexpr std::pair<std::string_view, Meaning> kNames[] = {
        {"beacon", Meaning::Beacon}, {"way", Meaning::Way},         {"target", Meaning::Target},
        {"bay", Meaning::Bay},       {"good", Meaning::Good},       {"warning", Meaning::Warning},
        {"earned", Meaning::Earned}};
    for (const auto& [n, m] : kNames)
        if (n == name) {
            out = m;
            return true;
        }
    return false;
}

}  // namespace MarkColours
