// The parking area builder.
#include "ambient/world/parking_builder.h"

#include <algorithm>

using namespace world;

namespace {

// A parked car: body, cabin, four wheels; one collider for the whole of it.
void addParkedCar(WorldPieces& p, glm::vec3 at, Color body) {
    p.collider(at + glm::vec3(0, 0.8f, 0), {1.8f, 1.6f, 4.0f});
    p.box(at + glm::vec3(0, 0.7f, 0), {1.8f, 0.7f, 4.0f}, body, WorldPieces::Kind::Visual);
    p.box(at + glm::vec3(0, 1.3f, -0.2f), {1.6f, 0.55f, 2.1f}, Color::hex(0x35424F), WorldPieces::Kind::Visual);
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.3f, 1.3f})
            p.box(at + glm::vec3(x, 0.33f, z), {0.3f, 0.66f, 0.66f}, Color::hex(0x1B1B1B), WorldPieces::Kind::Visual);
}

}  // namespace

// Keeps 1 m of the width back and truncates, so the default 32 m with 3 m bays gives int(31 / 3) =
// 10. Both the markings and bayCentre use this count, which keeps cars between the lines.
int ParkingBuilder::baysPerRow() const {
    return std::max(1, int((atLeast(size.x, 4.0f) - 1.0f) / atLeast(bayWidth, 1.0f)));
}

// With 10 bays a row, index 13 is row 1, bay 3: x = -15 + 3.5 * 3 = -4.5 and, at the default
// sizes, z = 8 - 2.75 = 5.25. An index outside both rows still yields some bay's centre, so
// callers must check the range themselves.
glm::vec3 ParkingBuilder::bayCentre(int index) const {
    const int n = baysPerRow();
    const int row = index >= n ? 1 : 0, i = std::clamp(index % n, 0, n - 1);
    const float bw = atLeast(bayWidth, 1.0f), bd = atLeast(bayDepth, 1.0f);
    const float x = -n * bw * 0.5f + (i + 0.5f) * bw;
    const float z = (row == 0 ? -1.0f : 1.0f) * (atLeast(size.y, 4.0f) * 0.5f - bd * 0.5f);
    return {x, 0.0f, z};
}

void ParkingBuilder::build(WorldPieces& p) {
    const float x2 = atLeast(size.x, 4.0f) * 0.5f, z2 = atLeast(size.y, 4.0f) * 0.5f;
    p.flat(-x2, -z2, x2, z2, 0.025f, shade(palette::kAsphalt, 0.08f), true);
    const int n = baysPerRow();
    // These limits must match the ones in bayCentre, or cars would drift off their markings.
    const float bayWidth = atLeast(this->bayWidth, 1.0f), bayDepth = atLeast(this->bayDepth, 1.0f);
    const float start = -n * bayWidth * 0.5f;
    for (float s : {-1.0f, 1.0f}) {
        // By default the wall is at -8 and the inner end at -2.5 for one row, 8 and 2.5 for the
        // other; the order flips, hence the min and max below.
        const float zWall = s * z2, zIn = s * (z2 - bayDepth);
        // Lines between bays, the line closing the bays' open ends is left out so cars can turn in.
        for (int i = 0; i <= n; ++i) {
            // n bays need n + 1 lines.
            const float x = start + i * bayWidth;
            p.flat(x - 0.07f, std::min(zWall, zIn), x + 0.07f, std::max(zWall, zIn), 0.04f, palette::kPaint, false);
        }
        p.flat(start, zWall - 0.07f, start + n * bayWidth, zWall + 0.07f, 0.04f, palette::kPaint, false);
        for (int i = 0; i < n; ++i) {
            const float x = start + (i + 0.5f) * bayWidth;
            p.box({x, 0.06f, zWall - s * 0.6f}, {bayWidth * 0.6f, 0.12f, 0.25f}, palette::kYellowPaint,
                  WorldPieces::Kind::Visual);
        }
    }
    // Arrows down the aisle.
    for (float x = -x2 + 4.0f; x < x2 - 2.0f; x += 8.0f) {
        p.flat(x - 1.0f, -0.1f, x + 0.6f, 0.1f, 0.04f, palette::kPaint, false);
        p.flat(x + 0.6f, -0.4f, x + 1.0f, 0.4f, 0.04f, palette::kPaint, false);
    }
    static const Color bodies[] = {Color::hex(0xE63946), Color::hex(0x457B9D), Color::hex(0x2A9D8F),
                                   Color::hex(0xF4F1DE), Color::hex(0x6D597A)};
    for (size_t k = 0; k < parkedCars.size(); ++k) {
        const int index = parkedCars[k];
        // Skipped here because bayCentre would fold a bad index into a real bay. Colour follows
        // the place in the list, so a skipped entry still uses up its colour.
        if (index < 0 || index >= 2 * n) continue;
        addParkedCar(p, bayCentre(index), bodies[k % 5]);
    }
}

void ParkingBuilder::describe(platform::Describer& d) { MALLDAY_FIELDS(d, size, bayWidth, bayDepth, parkedCars); }
