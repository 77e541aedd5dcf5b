// A 5 x 5 block font: each letter a set of lit cells, each cell a small box, drawn unlit so signs
// read in any light.
#include "ambient/world/block_letters.h"

#include <cctype>

namespace world {
namespace {

// Rows top to bottom; '#' is a block.
const char* glyph(char c) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
        case 'A': return ".###.#...#######...##...#";
        case 'C': return ".#####....#....#.....####";
        case 'D': return "####.#...##...##...#####.";
        case 'E': return "######....####.#....#####";
        case 'F': return "######....####.#....#....";
        case 'G': return ".#####....#.####...#.####";
        case 'H': return "#...##...#######...##...#";
        case 'I': return "#####..#....#....#..#####";
        case 'K': return "#...##..#.###..#..#.#...#";
        case 'L': return "#....#....#....#....#####";
        case 'M': return "#...###.###.#.##...##...#";
        case 'N': return "#...###..##.#.##..###...#";
        case 'O': return ".###.#...##...##...#.###.";
        case 'P': return "####.#...#####.#....#....";
        case 'R': return "####.#...#####.#..#.#...#";
        case 'S': return ".#####.....###.....#####.";
        case 'T': return "#####..#....#....#....#..";
        case 'U': return "#...##...##...##...#.###.";
        case 'Y': return "#...#.#.#...#....#....#..";
        default: return nullptr;
    }
}

}  // namespace

void addBlockText(WorldPieces& p, std::string_view text, glm::vec3 centre, float height, Color color) {
    const float cell = height / 5.0f, advance = cell * 6.0f;
    const float width = advance * float(text.size()) - cell;
    // Read from +Z looking towards -Z, the reader's right is -X: the text runs from +X to -X.
    float left = centre.x + width * 0.5f;
    for (char c : text) {
        if (const char* g = glyph(c); g && std::char_traits<char>::length(g) == 25) {
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g[row * 5 + col] == '#')
                        p.glow({left - (col + 0.5f) * cell, centre.y + (2 - row) * cell, centre.z},
                               {cell * 0.92f, cell * 0.92f, cell * 0.5f}, color);
        }
        left -= advance;
    }
}

}  // namespace world
