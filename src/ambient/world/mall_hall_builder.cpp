// The mall hall builder.
#include "ambient/world/mall_hall_builder.h"

#include "ambient/world/block_letters.h"

#include <algorithm>
#include <cmath>

using namespace world;

void MallHallBuilder::build(WorldPieces& p) {
    const float w2 = atLeast(size.x, 10.0f) * 0.5f, h = atLeast(size.y, 3.0f), d2 = atLeast(size.z, 10.0f) * 0.5f;
    const float t = 0.4f, door2 = std::clamp(entranceWidth, 2.0f, w2 * 2 - 2.0f) * 0.5f;
    const Color wall = toColor(wallColor), floor = toColor(floorColor), trim = toColor(trimColor);
    // Floor: 5 m tiles in two shades, walkable as one piece; the walkway band drawn over it.
    p.flat(-w2, -d2, w2, d2, 0.02f, floor, true);
    const float tile = 5.0f;
    for (float x = -w2; x < w2 - 0.01f; x += tile)
        for (float z = -d2; z < d2 - 0.01f; z += tile)
            if ((int(std::floor((x + w2) / tile)) + int(std::floor((z + d2) / tile))) % 2 == 0)
                p.flat(x, z, std::min(x + tile, w2), std::min(z + tile, d2), 0.022f, shade(floor, -0.06f), false);
    const float ww = std::clamp(walkwayWidth, 0.0f, w2) * 0.5f;
    if (ww > 0.0f) {
        p.flat(-ww, -d2, ww, d2, 0.024f, shade(trim, 0.7f), false);
        for (float s : {-1.0f, 1.0f}) p.flat(s * ww - 0.1f, -d2, s * ww + 0.1f, d2, 0.026f, trim, false);
    }
    // Back and side walls, a fascia band outside at the top.
    p.box({0, h * 0.5f, -d2 - t * 0.5f}, {w2 * 2 + 2 * t, h, t}, wall);
    for (float s : {-1.0f, 1.0f}) p.box({s * (w2 + t * 0.5f), h * 0.5f, 0}, {t, h, d2 * 2}, wall);
    // The front: a low base, glass to the fascia, the doorway open in the middle.
    const float glassTop = h - 1.3f;
    for (float s : {-1.0f, 1.0f}) {
        const float x0 = s * door2, x1 = s * (w2 + t), xc = (x0 + x1) * 0.5f, xl = std::abs(x1 - x0);
        p.box({xc, 0.3f, d2 + t * 0.5f}, {xl, 0.6f, t}, shade(wall, -0.2f));
        p.glass({xc, 0.6f + (glassTop - 0.6f) * 0.5f, d2 + t * 0.5f}, {xl, glassTop - 0.6f, 0.08f}, palette::kGlass);
        // Mullions every 3 m keep the glass readable as glass.
        for (float x = std::min(x0, x1) + 3.0f; x < std::max(x0, x1) - 0.5f; x += 3.0f)
            p.box({x, glassTop * 0.5f, d2 + t * 0.5f}, {0.14f, glassTop, 0.16f}, palette::kDarkMetal,
                  WorldPieces::Kind::Visual);
        // The door frames either side of the entrance.
        p.box({s * door2, glassTop * 0.5f, d2 + t * 0.5f}, {0.3f, glassTop, 0.3f}, palette::kDarkMetal);
    }
    p.box({0, glassTop + (h - glassTop) * 0.5f, d2 + t * 0.5f}, {w2 * 2 + 2 * t, h - glassTop, t}, trim);
    // A canopy over the entrance, on two posts, with a white band for the mall's name.
    const float cw = door2 + 2.0f;
    p.box({0, glassTop - 0.15f, d2 + 2.5f}, {cw * 2, 0.3f, 5.0f}, trim, WorldPieces::Kind::Visual);
    p.box({0, glassTop + 0.35f, d2 + 4.9f}, {cw * 1.2f, 0.7f, 0.2f}, palette::kWhite, WorldPieces::Kind::Visual);
    addBlockText(p, "MALL", {0, glassTop + 0.35f, d2 + 5.02f}, 0.55f, trim);
    // The same name high on the fascia, for the street to see from afar.
    p.box({0, glassTop + (h - glassTop) * 0.5f, d2 + t + 0.02f}, {9.0f, h - glassTop - 0.3f, 0.04f}, palette::kWhite,
          WorldPieces::Kind::Visual);
    addBlockText(p, "MALL", {0, glassTop + (h - glassTop) * 0.5f, d2 + t + 0.06f}, 0.8f, Color::hex(0xE63946));
    for (float s : {-1.0f, 1.0f})
        p.cylinder({s * (cw - 0.4f), 0, d2 + 4.6f}, 0.18f, glassTop - 0.3f, palette::kWhite, 8,
                   WorldPieces::Kind::Solid);
    // The roof: a slab whose underside is the ceiling, with a lighter top seen from above.
    p.box({0, h + 0.15f, 0}, {w2 * 2 + 2 * t, 0.3f, d2 * 2 + 2 * t}, Color::hex(0xDADDE0), WorldPieces::Kind::Visual);
    // Seen from inside: a pale ceiling with rows of light panels, drawn without shade so the hall
    // reads bright under a roof the sun never reaches.
    p.glow({0, h - 0.01f, 0}, {w2 * 2, 0.02f, d2 * 2}, Color::hex(0xD9DCE3));
    for (float x = -w2 + 6.0f; x < w2 - 3.0f; x += 12.0f)
        for (float z = -d2 + 5.0f; z < d2 - 2.0f; z += 10.0f)
            p.glow({x, h - 0.03f, z}, {3.0f, 0.02f, 1.2f}, Color::hex(0xFFFBEA));
    // Air-conditioning boxes on the roof, for something to see from above.
    for (float s : {-1.0f, 1.0f})
        for (float z : {-d2 * 0.5f, d2 * 0.5f})
            p.box({s * w2 * 0.75f, h + 0.8f, z}, {3.0f, 1.0f, 2.0f}, palette::kMetal, WorldPieces::Kind::Visual);
    p.box({0, h + 0.35f, 0}, {w2 * 1.2f, 0.1f, d2 * 1.2f}, Color::hex(0xA9D6E5), WorldPieces::Kind::Visual);
}

void MallHallBuilder::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, size, entranceWidth, wallColor, floorColor, trimColor, walkwayWidth);
}
