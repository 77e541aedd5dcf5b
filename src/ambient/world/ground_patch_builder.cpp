// The ground patch builder.
#include "ambient/world/ground_patch_builder.h"

#include <algorithm>
#include <cmath>

using namespace world;

// Lays one base piece, a box when height is above zero and otherwise a thin sheet at 0.03, then
// puts darker squares 4 mm above its top so the two never share a plane. Only the base follows the
// walkable flag; the squares are decoration.
void GroundPatchBuilder::build(WorldPieces& p) {
    const float x2 = atLeast(size.x, 0.2f) * 0.5f, z2 = atLeast(size.y, 0.2f) * 0.5f;
    const Color c = toColor(color);
    const float top = height > 0.0f ? height : 0.03f;
    if (height > 0.0f)
        p.box({0, height * 0.5f, 0}, {x2 * 2, height, z2 * 2}, c,
              walkable ? WorldPieces::Kind::Walkable : WorldPieces::Kind::Solid);
    else p.flat(-x2, -z2, x2, z2, top, c, walkable);
    if (tile >= 0.5f) {
        // A 10 m side with 3 m tiles gives 4 columns, the last clipped to 1 m.
        const int nx = std::min(64, int(std::ceil(2 * x2 / tile))), nz = std::min(64, int(std::ceil(2 * z2 / tile)));
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < nz; ++j)
                if ((i + j) % 2 == 0)
                    p.flat(-x2 + i * tile, -z2 + j * tile, std::min(-x2 + (i + 1) * tile, x2),
                           std::min(-z2 + (j + 1) * tile, z2), top + 0.004f, shade(c, -0.08f), false);
    }
}

void GroundPatchBuilder::describe(platform::Describer& d) { MALLDAY_FIELDS(d, size, color, height, tile, walkable); }
