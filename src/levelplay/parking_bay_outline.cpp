// Recolouring the bay's outline.
#include "levelplay/parking_bay_outline.h"

#include "platform/render/render.h"
#include "platform/scene/scene_object.h"
#include "state/mark_colours.h"

void ParkingBayOutline::showInside(bool inside) {
    inside_ = inside;
    if (!outline) return;
    for (platform::MeshRenderer* edge : outline->getComponents<platform::MeshRenderer>())
        edge->color = inside ? MarkColours::colour(MarkColours::Meaning::Good, insideColor) : waitingColor;
}

void ParkingBayOutline::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, outline, waitingColor, insideColor);
    // a key of its own for the private member
    d.field("showsInside", inside_);
}
