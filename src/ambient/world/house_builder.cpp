// The house builder: one box of walls with trim, a roof, the front's door and windows, the yard.
#include "ambient/world/house_builder.h"

#include <algorithm>

using namespace world;

void HouseBuilder::build(WorldPieces& p) {
    const float w = atLeast(size.x, 2.0f), h = atLeast(size.y, 2.0f), dp = atLeast(size.z, 2.0f);
    const Color wall = toColor(wallColor), roof = toColor(roofColor), door = toColor(doorColor);
    p.box({0, h * 0.5f, 0}, {w, h, dp}, wall);
    p.box({0, 0.25f, 0}, {w + 0.12f, 0.5f, dp + 0.12f}, shade(wall, -0.35f), WorldPieces::Kind::Visual);
    p.box({0, h + 0.1f, 0}, {w + 0.8f, 0.2f, dp + 0.8f}, shade(roof, -0.3f), WorldPieces::Kind::Visual);
    p.gableRoof(-w * 0.5f - 0.4f, -dp * 0.5f - 0.4f, w * 0.5f + 0.4f, dp * 0.5f + 0.4f, h + 0.2f,
                atLeast(roofRise, 0.3f), roof);
    // Door with a step and a small canopy.
    const float front = dp * 0.5f;
    p.box({0, 1.05f, front + 0.04f}, {1.2f, 2.1f, 0.1f}, door, WorldPieces::Kind::Visual);
    p.box({0, 0.08f, front + 0.45f}, {1.8f, 0.16f, 0.9f}, palette::kPavement, WorldPieces::Kind::Walkable);
    p.box({0, 2.4f, front + 0.45f}, {1.8f, 0.12f, 0.9f}, shade(roof, -0.1f), WorldPieces::Kind::Visual);
    // Windows: a row per storey of about 2.8 m, two or more across the front and along each side.
    const int storeys = std::max(1, int(h / 2.8f));
    for (int s = 0; s < storeys; ++s) {
        const float y = 1.6f + s * 2.8f;
        const int across = std::max(2, int(w / 3.0f));
        for (int i = 0; i < across; ++i) {
            const float x = -w * 0.5f + w * (i + 0.5f) / across;
            if (s == 0 && std::abs(x) < 1.2f) continue;  // the door is there
            p.box({x, y, front + 0.03f}, {1.2f, 1.1f, 0.08f}, palette::kWindow, WorldPieces::Kind::Visual);
            p.box({x, y - 0.62f, front + 0.08f}, {1.4f, 0.12f, 0.16f}, palette::kWhite, WorldPieces::Kind::Visual);
        }
        const int along = std::max(1, int(dp / 3.5f));
        for (int i = 0; i < along; ++i) {
            const float z = -dp * 0.5f + dp * (i + 0.5f) / along;
            for (float side : {-1.0f, 1.0f})
                p.box({side * (w * 0.5f + 0.03f), y, z}, {0.08f, 1.1f, 1.2f}, palette::kWindow,
                      WorldPieces::Kind::Visual);
        }
    }
    if (yardDepth > 0.5f) {
        // A white picket fence round the yard with a gate gap on the path to the door.
        const float z0 = front, z1 = front + yardDepth, fw = w * 0.5f + 0.5f;
        // The path runs out through the gate to meet the pavement.
        p.flat(-0.8f, z0 + 0.9f, 0.8f, z1 + 1.2f, 0.03f, palette::kPavement, true);
        auto rail = [&](glm::vec3 a, glm::vec3 b) {
            const glm::vec3 c = (a + b) * 0.5f, s = glm::max(glm::abs(b - a), glm::vec3(0.08f, 0.9f, 0.08f));
            p.box({c.x, 0.45f, c.z}, {s.x, 0.9f, s.z}, palette::kWhite);
        };
        rail({-fw, 0, z0}, {-fw, 0, z1});
        rail({fw, 0, z0}, {fw, 0, z1});
        rail({-fw, 0, z1}, {-1.0f, 0, z1});
        rail({1.0f, 0, z1}, {fw, 0, z1});
    }
}

void HouseBuilder::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, size, roofRise, wallColor, roofColor, doorColor, yardDepth);
}
