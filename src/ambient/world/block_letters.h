// Signs in blocky capital letters, built from small boxes: "MALL" over the entrance, "FOOD COURT",
// "CHECKOUT", "PARKING". Letters the font lacks are left as spaces.
#pragma once

#include <string_view>

#include "ambient/world/world_pieces.h"

namespace world {

// Writes `text` centred on `centre`, facing +Z (read from the +Z side), letters `height` tall.
void addBlockText(WorldPieces& p, std::string_view text, glm::vec3 centre, float height, Color color);

}  // namespace world
