// The checkout builder.
#include "ambient/world/checkout_builder.h"

#include <algorithm>

#include "ambient/world/block_letters.h"
#include "ambient/world/shelf_builder.h"

using namespace world;

void CheckoutBuilder::build(WorldPieces& p) {
    const int n = std::clamp(counters, 1, 10);
    p.setDrawDistance(std::max(0.0f, drawDistance));  // seen through the mall's glass only from near
    const float l = atLeast(length, 1.5f);
    // A hanging sign over the counters, read by shoppers coming from the shops (+z).
    p.box({0, 3.2f, l * 0.5f}, {std::max(4.0f, n * spacing), 0.8f, 0.1f}, palette::kWhite, WorldPieces::Kind::Visual);
    addBlockText(p, "CHECKOUT", {0, 3.2f, l * 0.5f + 0.08f}, 0.5f, Color::hex(0x2F6690));
    for (int i = 0; i < n; ++i) {
        const float x = (i - (n - 1) * 0.5f) * spacing;
        p.box({x, 0.45f, 0}, {0.9f, 0.9f, l}, Color::hex(0x2F6690));
        p.box({x, 0.92f, 0.3f}, {0.6f, 0.05f, l - 1.0f}, Color::hex(0x222222), WorldPieces::Kind::Visual);
        p.box({x, 1.1f, -l * 0.5f + 0.4f}, {0.5f, 0.35f, 0.4f}, palette::kDarkMetal, WorldPieces::Kind::Visual);
        p.box({x, 1.32f, -l * 0.5f + 0.35f}, {0.4f, 0.25f, 0.05f}, Color::hex(0x9BE564), WorldPieces::Kind::Visual);
        // The lane light on its pole, then a low rack of snacks at the lane's mouth.
        p.cylinder({x - 0.35f, 0.9f, -l * 0.5f + 0.15f}, 0.04f, 1.3f, palette::kMetal, 4);
        p.box({x - 0.35f, 2.35f, -l * 0.5f + 0.15f}, {0.35f, 0.35f, 0.35f}, Color::hex(0xFFD166),
              WorldPieces::Kind::Visual);
        addShelf(p, {x + 0.75f, 0, l * 0.5f - 0.3f}, 0.5f, 1.2f, 0.4f, 3, Goods::Grocery, unsigned(i + 90));
    }
}

void CheckoutBuilder::describe(platform::Describer& d) { MALLDAY_FIELDS(d, counters, spacing, length, drawDistance); }
