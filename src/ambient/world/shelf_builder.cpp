// Shelf units and the goods on them, one look per kind of shop.
#include "ambient/world/shelf_builder.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace world {
namespace {

// A small deterministic hash so the same shelf is stocked the same way every run.
float hash01(unsigned x) {
    // Unsigned overflow wraps by definition, so the mixing gives the same bits everywhere.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    // The low 16 bits over 65535 give 0 to 1 with both ends included.
    return float(x & 0xFFFF) / 65535.0f;
}

const Color kBright[] = {Color::hex(0xE63946), Color::hex(0xF4A261), Color::hex(0x2A9D8F), Color::hex(0x457B9D),
                         Color::hex(0xFFD166), Color::hex(0x8338EC), Color::hex(0x06D6A0), Color::hex(0xEF476F)};

// Scaling by count - 1 and rounding keeps the index in range even when the hash is exactly 1: for
// 8 colours, int(7 + 0.5) = 7.
Color pick(unsigned seed, const Color* colours, int count) { return colours[int(hash01(seed) * (count - 1) + 0.5f)]; }

// One item standing on a board at `at` (its foot), at most `room` high.
void addItem(WorldPieces& p, Goods goods, glm::vec3 at, float room, unsigned seed) {
    const Color any = pick(seed, kBright, 8);
    switch (goods) {
        case Goods::Grocery: {
            // 0.3 to 0.42 m tall, cut to the room below the next board. The shifted seed draws the
            // height separately from the colour.
            const float h = std::min(room, 0.3f + 0.12f * hash01(seed + 1));
            p.box(at + glm::vec3(0, h * 0.5f, 0), {0.22f, h, 0.16f}, any, WorldPieces::Kind::Visual);
            break;
        }
        case Goods::Fruit: {
            static const Color fruit[] = {Color::hex(0xE63946), Color::hex(0xF77F00), Color::hex(0xFFD23F),
                                          Color::hex(0x70C040)};
            p.box(at + glm::vec3(0, 0.06f, 0), {0.3f, 0.12f, 0.4f}, palette::kWood, WorldPieces::Kind::Visual);
            // Both pieces use the same seed, so the fruit in one crate matches.
            p.sphere(at + glm::vec3(-0.06f, 0.17f, 0.02f), 0.08f, pick(seed, fruit, 4), 6);
            p.sphere(at + glm::vec3(0.07f, 0.17f, -0.05f), 0.08f, pick(seed, fruit, 4), 6);
            break;
        }
        case Goods::Bakery: {
            static const Color bread[] = {Color::hex(0xD9A05B), Color::hex(0xB87333), Color::hex(0xF1D18A)};
            // The matrix turns the capsule a quarter about z first and then moves it to its place;
            // the other order would swing it round the origin.
            p.mesh(platform::makeCapsule(0.08f, 0.3f, 6, 2),
                   glm::rotate(glm::translate(glm::mat4(1.0f), at + glm::vec3(0, 0.09f, 0)), glm::radians(90.0f),
                               glm::vec3(0, 0, 1)),
                   pick(seed, bread, 3));
            break;
        }
        case Goods::Drinks: {
            const float h = std::min(room, 0.32f);
            p.cylinder(at, 0.05f, h, any, 6);
            p.cylinder(at + glm::vec3(0, h, 0), 0.02f, 0.06f, palette::kWhite, 4);
            break;
        }
        case Goods::Household:
            p.box(at + glm::vec3(0, 0.13f, 0), {0.16f, 0.26f, 0.1f}, any, WorldPieces::Kind::Visual);
            p.box(at + glm::vec3(0, 0.29f, 0), {0.05f, 0.06f, 0.05f}, palette::kWhite, WorldPieces::Kind::Visual);
            break;
        case Goods::Clothes:
            // Three folded pieces 0.07 m thick, 0.08 m apart, leave a thin gap between them; each
            // takes its own seed for its colour.
            for (int k = 0; k < 3; ++k)
                p.box(at + glm::vec3(0, 0.04f + k * 0.08f, 0), {0.3f, 0.07f, 0.3f}, pick(seed + k, kBright, 8),
                      WorldPieces::Kind::Visual);
            break;
        case Goods::Toys:
            if (hash01(seed + 3) < 0.5f) p.sphere(at + glm::vec3(0, 0.12f, 0), 0.12f, any, 6);
            else p.box(at + glm::vec3(0, 0.12f, 0), {0.24f, 0.24f, 0.24f}, any, WorldPieces::Kind::Visual);
            break;
        case Goods::Electronics:
            p.box(at + glm::vec3(0, 0.17f, 0), {0.44f, 0.3f, 0.06f}, Color::hex(0x22262B), WorldPieces::Kind::Visual);
            // The screen's face ends at z = 0.037 while the casing ends at 0.03, so it stands
            // clear of the front. Its colour comes from entries 2 to 4 of kBright.
            p.box(at + glm::vec3(0, 0.18f, 0.032f), {0.38f, 0.24f, 0.01f}, pick(seed, kBright + 2, 3),
                  WorldPieces::Kind::Visual);
            p.box(at + glm::vec3(0, 0.01f, 0), {0.16f, 0.02f, 0.12f}, Color::hex(0x22262B), WorldPieces::Kind::Visual);
            break;
    }
}

// The spacing wanted along a board, not the size of the model: a 0.44 m screen gets 0.55 m.
// addShelf may widen it to fill the board.
float itemWidth(Goods goods) {
    switch (goods) {
        case Goods::Fruit:
        case Goods::Bakery:
        case Goods::Clothes: return 0.4f;
        case Goods::Electronics: return 0.55f;
        default: return 0.28f;
    }
}

}  // namespace

// Checks the number before the cast, so a value outside the known kinds becomes Grocery and the
// result can index the table in goodsColor.
Goods goodsFrom(int value) { return value >= 0 && value < kGoodsKinds ? Goods(value) : Goods::Grocery; }

Color goodsColor(Goods goods) {
    static const Color colours[kGoodsKinds] = {Color::hex(0x2E9E4F), Color::hex(0xF77F00), Color::hex(0xC98B4B),
                                               Color::hex(0x1E88E5), Color::hex(0x8E44AD), Color::hex(0xE84393),
                                               Color::hex(0xFFC300), Color::hex(0x34495E)};
    // There is no range check here, so the kind must already be a valid one, as goodsFrom returns.
    return colours[int(goods)];
}

void addShelf(WorldPieces& p, glm::vec3 base, float length, float height, float depth, int levels, Goods goods,
              unsigned seed) {
    length = atLeast(length, 0.6f);
    height = atLeast(height, 0.4f, 6.0f);
    depth = atLeast(depth, 0.2f, 3.0f);
    // At least one level also keeps the division for the board spacing away from zero.
    levels = std::clamp(levels, 1, 6);
    const Color frame = palette::kWhite, board = Color::hex(0xD8DDE2);
    const float l2 = length * 0.5f, d2 = depth * 0.5f;
    // One collider for the whole unit; the frame and boards are drawn only.
    p.collider(base + glm::vec3(0, height * 0.5f, 0), {length, height, depth});
    // The back panel is on -z, so the goods face +z.
    p.box(base + glm::vec3(0, height * 0.5f, -d2 + 0.03f), {length, height, 0.06f}, frame, WorldPieces::Kind::Visual);
    for (float x : {-l2 + 0.03f, l2 - 0.03f})
        p.box(base + glm::vec3(x, height * 0.5f, 0), {0.06f, height, depth}, frame, WorldPieces::Kind::Visual);
    p.box(base + glm::vec3(0, height + 0.08f, 0), {length, 0.16f, depth}, goodsColor(goods), WorldPieces::Kind::Visual);
    // A 1.8 m unit with 4 levels has a step of 1.7 / 4 = 0.425, which puts the boards at 0.1,
    // 0.525, 0.95 and 1.375.
    const float step = (height - 0.1f) / levels, w = itemWidth(goods);
    for (int level = 0; level < levels; ++level) {
        const float y = 0.1f + level * step;
        // The board is 0.04 thick and centred 0.02 below y, so its top is exactly at y, where the
        // items stand.
        p.box(base + glm::vec3(0, y - 0.02f, 0), {length - 0.1f, 0.04f, depth}, board, WorldPieces::Kind::Visual);
        // Whole items only, then spread evenly: a 2 m shelf of 0.28 m goods holds int(1.8 / 0.28)
        // = 6, placed 0.3 m apart with the first at x = -0.75. A very short shelf still gets one.
        const int items = std::max(1, int((length - 0.2f) / w));
        for (int i = 0; i < items; ++i) {
            const float x = -l2 + 0.1f + (i + 0.5f) * (length - 0.2f) / items;
            // The seed depends only on the shelf's seed, the level and the place, so rebuilding
            // restocks it identically. The 0.08 taken off the step leaves a gap under the next
            // board.
            addItem(p, goods, base + glm::vec3(x, y, 0.02f), step - 0.08f, seed * 131u + unsigned(level * 17 + i));
        }
    }
}

}  // namespace world

// The seed comes from the goods number alone, so two shelves with equal settings look the same.
// Goods 2 gives 2 * 7 + 3 = 17. A negative number wraps when made unsigned, which is well defined,
// while goodsFrom separately turns it into Grocery.
void ShelfBuilder::build(world::WorldPieces& pieces) {
    world::addShelf(pieces, {0, 0, 0}, length, height, depth, levels, world::goodsFrom(goods),
                    unsigned(goods) * 7u + 3u);
}

void ShelfBuilder::describe(platform::Describer& d) { MALLDAY_FIELDS(d, length, height, depth, levels, goods); }
