// The boundary builder.
#include "ambient/world/boundary_builder.h"

using namespace world;

void BoundaryBuilder::build(WorldPieces& p) {
    const float x2 = atLeast(size.x, 2.0f) * 0.5f, z2 = atLeast(size.y, 2.0f) * 0.5f;
    const float h = atLeast(height, 0.5f, 20.0f), t = atLeast(thickness, 0.2f, 10.0f);
    const Color hedge = toColor(color);
    // Four sides meeting at the corners; each is one collider, drawn in two shades so its top reads.
    const glm::vec3 sides[4][2] = {
        {{0, 0, z2 + t * 0.5f}, {x2 * 2 + t * 2, 0, t}},
        {{0, 0, -z2 - t * 0.5f}, {x2 * 2 + t * 2, 0, t}},
        {{x2 + t * 0.5f, 0, 0}, {t, 0, z2 * 2}},
        {{-x2 - t * 0.5f, 0, 0}, {t, 0, z2 * 2}},
    };
    for (const auto& side : sides) {
        // Solid for vehicles and walkers, but no part of the crowd's navigation: walkers never come
        // out this far, and a blocker round the whole town would only stretch the navmesh's tiles.
        p.box({side[0].x, h * 0.5f, side[0].z}, {side[1].x, h, side[1].z}, hedge, WorldPieces::Kind::Visual);
        p.collider({side[0].x, h * 0.5f, side[0].z}, {side[1].x, h, side[1].z}, false);
        p.box({side[0].x, h + 0.05f, side[0].z}, {side[1].x + 0.1f, 0.1f, side[1].z + 0.1f}, shade(hedge, 0.25f),
              WorldPieces::Kind::Visual);
    }
    // Wooden posts on the inside face, so the edge reads as a fence from afar as well.
    if (postSpacing >= 1.0f) {
        const float post = 0.18f, ph = h + 0.35f;
        for (float x = -x2; x <= x2 + 0.01f; x += postSpacing)
            for (float s : {-1.0f, 1.0f})
                p.box({x, ph * 0.5f, s * (z2 - post * 0.5f)}, {post, ph, post}, palette::kWood,
                      WorldPieces::Kind::Visual);
        for (float z = -z2 + postSpacing; z < z2 - 0.01f; z += postSpacing)
            for (float s : {-1.0f, 1.0f})
                p.box({s * (x2 - post * 0.5f), ph * 0.5f, z}, {post, ph, post}, palette::kWood,
                      WorldPieces::Kind::Visual);
    }
}

void BoundaryBuilder::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, size, height, thickness, postSpacing, color);
}
