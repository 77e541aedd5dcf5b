// The food court builder.
#include "ambient/world/food_court_builder.h"

#include "ambient/world/block_letters.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

using namespace world;

namespace {

const Color kUmbrellas[] = {Color::hex(0xEF476F), Color::hex(0xFFD166), Color::hex(0x06D6A0), Color::hex(0x118AB2)};

// `at` is the table's foot on the ground; every part is placed relative to it.
void addTable(WorldPieces& p, glm::vec3 at, Color umbrella) {
    p.cylinder(at, 0.07f, 0.75f, palette::kDarkMetal, 6, WorldPieces::Kind::Solid);
    p.cylinder(at + glm::vec3(0, 0.72f, 0), 0.6f, 0.05f, palette::kWhite, 10);
    for (int k = 0; k < 4; ++k) {
        // Stools stand on the diagonals with a corner towards the table: 0.95 less the 0.30 half
        // diagonal leaves 0.65, just outside the 0.6 top.
        const float a = glm::radians(45.0f + 90.0f * k);
        const glm::vec3 c = at + glm::vec3(std::sin(a) * 0.95f, 0, std::cos(a) * 0.95f);
        p.box(c + glm::vec3(0, 0.22f, 0), {0.42f, 0.44f, 0.42f}, shade(umbrella, -0.25f), WorldPieces::Kind::Visual);
    }
    p.cylinder(at + glm::vec3(0, 0.75f, 0), 0.03f, 1.6f, palette::kWhite, 4);
    // A flattened dome for the umbrella.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at + glm::vec3(0, 2.3f, 0));
    // Scaling after the translation squashes the sphere about its own centre: 1.1 * 0.35 gives
    // 0.385 either way, so the dome spans about 1.92 to 2.69.
    m = glm::scale(m, glm::vec3(1.0f, 0.35f, 1.0f));
    p.mesh(platform::makeSphere(1.1f, 8, 4), m, umbrella);
}

// `at` is the ground under the counter's middle; customers stand towards +Z and the wall rises
// behind at -Z.
void addStall(WorldPieces& p, glm::vec3 at, float width, Color colour) {
    p.box(at + glm::vec3(0, 0.55f, 0), {width, 1.1f, 1.0f}, palette::kWhite);
    p.box(at + glm::vec3(0, 1.13f, 0), {width + 0.1f, 0.06f, 1.1f}, palette::kWood, WorldPieces::Kind::Visual);
    p.box(at + glm::vec3(0, 1.6f, -1.6f), {width, 3.2f, 0.2f}, shade(colour, 0.3f), WorldPieces::Kind::Solid);
    p.turnedBox(at + glm::vec3(0, 2.55f, 0.1f), {width + 0.3f, 0.12f, 1.6f}, 0.0f, colour);
    for (int i = 0; i < 4; ++i) {
        // Striped valance under the awning.
        const float x = -width * 0.5f + (i + 0.5f) * width / 4;
        // Each stripe fills half its quarter of the width: a 4 m stall gets 0.5 m stripes at -1.5,
        // -0.5, 0.5 and 1.5.
        p.box(at + glm::vec3(x, 2.38f, 0.88f), {width / 8, 0.3f, 0.04f}, i % 2 ? palette::kWhite : colour,
              WorldPieces::Kind::Visual);
    }
    // The wall's front face is at -1.5 and this board's back at -1.49, so the two faces never
    // coincide.
    p.box(at + glm::vec3(0, 3.0f, -1.45f), {width * 0.7f, 0.6f, 0.08f}, colour, WorldPieces::Kind::Visual);
}

}  // namespace

void FoodCourtBuilder::build(WorldPieces& p) {
    const float x2 = atLeast(size.x, 4.0f) * 0.5f, z2 = atLeast(size.y, 4.0f) * 0.5f;
    p.setDrawDistance(std::max(0.0f, drawDistance));  // seen through the mall's glass only from near
    p.flat(-x2, -z2, x2, z2, 0.028f, Color::hex(0xF3E3C3), false);
    // Zero is allowed and simply leaves out the tables or the stalls.
    const int cols = std::clamp(tableColumns, 0, 12), rows = std::clamp(tableRows, 0, 6), n = std::clamp(stalls, 0, 8);
    const float a2 = atLeast(aisle, 0.0f, x2) * 0.5f;
    // Tables on both sides of the aisle, in the front part of the court; the stalls need the back.
    const float zFront = z2 - 1.5f, zBack = -z2 + 4.5f;
    int k = 0;
    for (int r = 0; r < rows; ++r) {
        // A single row sits midway, which also avoids dividing by zero.
        const float z = rows == 1 ? (zFront + zBack) * 0.5f : zFront - r * (zFront - zBack) / (rows - 1);
        for (int c = 0; c < cols; ++c) {
            const float t = cols == 1 ? 0.5f : float(c) / (cols - 1);
            // Even columns go left and odd ones right, each farther out than the last: with x2 =
            // 10, a2 = 1 and four columns, x is -2.6, 4.53, -6.47, 8.4.
            const float x = (c % 2 == 0 ? -1.0f : 1.0f) * (a2 + 1.6f + t * (x2 - a2 - 3.2f));
            // The colour count runs on across rows rather than restarting.
            addTable(p, {x, 0, z}, kUmbrellas[k++ % 4]);
        }
    }
    // The court's name over the stalls, read from the walkway.
    addBlockText(p, "FOOD COURT", {0, 4.6f, -z2 + 0.3f}, 0.6f, Color::hex(0xE63946));
    static const Color stallColours[] = {Color::hex(0xE63946), Color::hex(0xF77F00), Color::hex(0x2A9D8F),
                                         Color::hex(0x8338EC), Color::hex(0x1E88E5), Color::hex(0x06D6A0),
                                         Color::hex(0xFFB703), Color::hex(0xEF476F)};
    for (int i = 0; i < n; ++i) {
        // Stalls share the width less 1 m at each side, with 1 m between neighbours: x2 = 10 and
        // four stalls give 4.5 m slots and 3.5 m stalls.
        const float width = std::min(5.0f, (2 * x2 - 2.0f) / n - 1.0f);
        const float x = -x2 + 1.0f + (i + 0.5f) * (2 * x2 - 2.0f) / n;
        addStall(p, {x, 0, -z2 + 1.8f}, width, stallColours[i % 8]);
    }
}

void FoodCourtBuilder::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, size, tableColumns, tableRows, stalls, aisle, drawDistance);
}
