// The shop builder: walls open to the walkway, a coloured sign with an emblem, rows of shelves.
#include "ambient/world/shop_builder.h"

#include <algorithm>

#include "ambient/world/shelf_builder.h"

using namespace world;

void ShopBuilder::build(WorldPieces& p) {
    const float w = atLeast(size.x, 4.0f), h = atLeast(size.y, 2.5f), dp = atLeast(size.z, 4.0f);
    const float w2 = w * 0.5f, d2 = dp * 0.5f, t = 0.25f;
    const Goods kind = goodsFrom(goods);
    // Through the mall's glass a shop shows only from the plaza or nearer; from down the street it
    // would be a few pixels costing thousands of triangles.
    p.setDrawDistance(std::max(0.0f, drawDistance));
    const Color wall = toColor(wallColor), sign = goodsColor(kind);
    // The shop's floor is drawn a shade warmer than the hall's; the hall's floor is the walkable one.
    p.flat(-w2, -d2, w2, d2, 0.03f, shade(sign, 0.78f), false);
    p.box({0, h * 0.5f, -d2 + t * 0.5f}, {w, h, t}, wall);
    for (float side : {-1.0f, 1.0f}) {
        p.box({side * (w2 - t * 0.5f), h * 0.5f, 0}, {t, h, dp}, wall);
        p.box({side * (w2 - t * 0.5f), h + 0.3f, d2 - 0.2f}, {t + 0.1f, 0.6f, 0.4f}, shade(sign, -0.3f),
              WorldPieces::Kind::Visual);
    }
    // A coloured band along the back wall, and the sign over the front with the shop's emblem.
    p.box({0, h - 0.35f, -d2 + t + 0.01f}, {w - 2 * t, 0.5f, 0.02f}, sign, WorldPieces::Kind::Visual);
    p.box({0, h + 0.3f, d2 - 0.2f}, {w, 0.6f, 0.4f}, sign, WorldPieces::Kind::Visual);
    const glm::vec3 emblem(0, h + 0.3f, d2 + 0.05f);
    p.box(emblem, {2.6f, 0.45f, 0.1f}, palette::kWhite, WorldPieces::Kind::Visual);
    for (int i = 0; i < 3; ++i)
        p.sphere(emblem + glm::vec3(-0.8f + i * 0.8f, 0, 0.08f), 0.16f, shade(sign, -0.1f * i), 6);

    const int rows = std::clamp(shelfRows, 1, 4);
    for (int r = 0; r < rows; ++r) {
        // The first row stands against the back wall; the others are islands with an aisle round them.
        const float z = -d2 + t + 0.4f + r * (dp - 5.0f) / std::max(rows, 2);
        const float length = r == 0 ? w - 2 * t - 0.4f : w - 4.0f;
        addShelf(p, {0, 0, z}, length, r == 0 ? 2.2f : 1.6f, 0.7f, r == 0 ? 4 : 3, kind, unsigned(goods * 10 + r));
    }
}

void ShopBuilder::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, size, goods, wallColor, shelfRows, drawDistance);
}
