// The walking stick: the drag's offset from its centre feeds the walking axes.
#include "screens/walk_stick.h"

#include <glm/geometric.hpp>

#include "platform/input/input.h"
#include "platform/scene/scene_object.h"

// Turns a press or drag into a push no longer than 1, which feed writes to both axes and shows
// with the knob.
void WalkStick::follow(const platform::PointerEvent& event) {
    platform::UiRect* rect = object().getComponent<platform::UiRect>();
    glm::vec2 local{0.0f};
    if (!rect || !rect->screenToLocal(event.position, local) || !(radius > 0.0f)) return;
    // With a radius of 90, an offset of (45, 0) gives half a push; (90, 90) gives length 1.41 and
    // is scaled back to about (0.71, 0.71).
    glm::vec2 push = (local - (rect->rectMin() + rect->rectMax()) * 0.5f) / radius;
    if (glm::length(push) > 1.0f) push = glm::normalize(push);
    feed(push.x, push.y);
}

void WalkStick::release() { feed(0.0f, 0.0f); }

void WalkStick::feed(float x, float y) {
    platform::input().setVirtualAxis(horizontalAxis, x);
    platform::input().setVirtualAxis(verticalAxis, y);
    if (_knob) _knob->anchoredPosition = glm::vec2(x, y) * radius;
}

void WalkStick::describe(platform::Describer& d) { MALLDAY_FIELDS(d, _knob, radius, horizontalAxis, verticalAxis); }
