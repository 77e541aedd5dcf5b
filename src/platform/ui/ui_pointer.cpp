// Pointer routing: hit tests on the layout, press/drag/release to widgets, clicks, automation presses.
#include <cmath>

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace platform {
namespace {

// Turns pointer samples into presses, drags, releases and clicks on widgets. feedPointer compares
// each sample's down flag with the state kept for that pointer id and picks press, drag or
// release, which lay out afresh before any hit test. The press fixes the target object, so later
// drags and the release go to that object wherever the pointer is by then. A click needs more: the
// button must have stayed under the pointer since the press. pressWidget explains why a widget
// can't be pressed, or sends a tap down the same path.
enum Phase { Down, Drag, Up };

bool takesPresses(const UiNode& node) {
    return (node.image && node.image->raycastTarget) || (node.text && node.text->raycastTarget);
}

// The test runs in the node's own units, so a turned widget is tested against its real shape and
// not a bounding box. A transform without an inverse contains no pixel. Edges count as inside.
bool contains(const UiNode& node, glm::vec2 windowPixel) {
    Affine2 inverse;
    if (!node.toCanvas.inverse(inverse)) return false;
    glm::vec2 local = inverse.apply(node.canvas->screenToCanvas(windowPixel));
    return local.x >= node.min.x && local.y >= node.min.y && local.x <= node.max.x && local.y <= node.max.y;
}

// The node that receives a press landing on node `index`: itself or the nearest parent with a
// button or pointer handler; -1 when none does (the graphic then only blocks).
int receiverOf(const std::vector<UiNode>& nodes, int index) {
    while (index >= 0 && !nodes[std::size_t(index)].takesPointer()) index = nodes[std::size_t(index)].parent;
    return index;
}

// Goes on to the root instead of stopping at the first find: for an inactive button in an inactive
// panel it returns the panel. Null means the object and its parents are all active themselves.
const SceneObject* firstInactive(const SceneObject& object) {
    const SceneObject* found = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent())
        if (!o->activeSelf()) found = o;  // the highest one explains the most
    return found;
}

}  // namespace

UiHit UiSystem::hitAt(glm::vec2 windowPixel) const {
    const auto& nodes = layout_.nodes();
    // The walk is backwards because later nodes lie on top; the first match wins.
    for (int i = int(nodes.size()) - 1; i >= 0; --i) {
        const UiNode& node = nodes[std::size_t(i)];
        if (!node.hittable || !takesPresses(node) || !contains(node, windowPixel)) continue;
        UiHit hit;
        hit.graphic = node.object;
        hit.canvas = node.canvas;
        // A graphic without a receiver still ends the search, so a plain panel hides the buttons
        // behind it.
        if (int r = receiverOf(nodes, i); r >= 0) {
            hit.target = nodes[std::size_t(r)].object;
            hit.button = nodes[std::size_t(r)].button;
        }
        return hit;
    }
    return {};
}

UiHit UiSystem::probe(glm::vec2 windowPixel) {
    layout();
    return hitAt(windowPixel);
}

void UiSystem::feedPointer(float x, float y, bool down, int pointerId) {
    // Rejected before the pointer state is touched, so a held pointer stays held, even if the bad
    // sample was an up.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        logError("pointer sample with a position that is not a number; ignored");
        return;
    }
    glm::vec2 at{x, y};
    // An unknown id gets a fresh entry that is not down, so an up sample without a press does
    // nothing.
    Pointer& pointer = pointers_[pointerId];
    if (down && !pointer.down) press(pointer, pointerId, at);
    else if (down) drag(pointer, pointerId, at);
    else if (pointer.down) release(pointer, pointerId, at);
}

bool UiSystem::pressStartedOnUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.startedOnUi;
}

void UiSystem::press(Pointer& pointer, int id, glm::vec2 at) {
    layout();
    UiHit hit = hitAt(at);
    pointer = Pointer{};
    pointer.down = true;
    pointer.pressPosition = at;
    // True for a graphic that only blocks as well, although target is then null.
    pointer.startedOnUi = bool(hit);
    pointer.target = hit.target;
    pointer.canvas = hit.canvas;
    // A button that is not pressable swallows the press and shows nothing.
    if (hit.button && hit.button->interactable) pointer.button = hit.button;
    refreshPressedLooks();
    sendToHandlers(pointer, id, at, Down);
}

void UiSystem::drag(Pointer& pointer, int id, glm::vec2 at) {
    layout();
    // Sliding off a held button lets go of it: the release will not click, even back over it.
    if (pointer.button && hitAt(at).button != pointer.button.get()) {
        // Only the button is dropped. The target stays, so its handlers still receive the
        // remaining drags and the release.
        pointer.button.reset();
        refreshPressedLooks();
    }
    sendToHandlers(pointer, id, at, Drag);
}

void UiSystem::release(Pointer& pointer, int id, glm::vec2 at) {
    layout();
    Ref<UiButton> clicked;
    // Interactable is checked again because the button may have been switched off while held.
    if (UiButton* held = pointer.button.get(); held && held->interactable && hitAt(at).button == held) clicked = held;
    // The pointer is free before any handler runs: a handler may press or tear down anything.
    Pointer was = pointer;
    pointer = Pointer{};
    pointer.startedOnUi = was.startedOnUi;
    refreshPressedLooks();
    // Handlers hear the release before the click, so one that disables the button in onPointerUp
    // cancels the click below.
    sendToHandlers(was, id, at, Up);
    if (UiButton* button = clicked.get(); button && button->isActiveAndEnabled()) button->click();
}

void UiSystem::sendToHandlers(const Pointer& pointer, int id, glm::vec2 at, int which) {
    SceneObject* target = pointer.target.get();
    // A target that is gone or inactive gets nothing, so a handler that saw the press can't count
    // on seeing the release.
    if (!target || !target->activeInHierarchy()) return;
    PointerEvent event;
    event.pointerId = id;
    event.position = at;
    event.pressPosition = pointer.pressPosition;
    event.canvas = pointer.canvas;
    event.target = target;
    // The receivers are collected first because a handler may change the target's components,
    // which would upset a loop over them. Each one is checked again right before its call.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components())
        if (dynamic_cast<PointerHandler*>(c.get())) receivers.emplace_back(c.get());
    for (const Ref<Component>& r : receivers) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<PointerHandler*>(c);
        if (which == Down) handler->onPointerDown(event);
        else if (which == Drag) handler->onPointerDrag(event);
        else handler->onPointerUp(event);
    }
}

// Clears every shown look, then rebuilds the set from all pointers. With two fingers on one
// button, lifting one leaves it shown pressed, as the other still holds it.
void UiSystem::refreshPressedLooks() {
    for (const Ref<UiButton>& b : shownPressed_)
        if (UiButton* button = b.get()) button->setShownPressed(false);
    shownPressed_.clear();
    for (auto& [id, pointer] : pointers_)
        if (UiButton* button = pointer.button.get()) {
            button->setShownPressed(true);
            shownPressed_.emplace_back(button);
        }
}

void UiSystem::tap(glm::vec2 windowPixel) {
    feedPointer(windowPixel.x, windowPixel.y, true, kAutomationPointer);
    feedPointer(windowPixel.x, windowPixel.y, false, kAutomationPointer);
}

// The first check that fails supplies the reason. The point is filled in from the off-screen check
// onwards and stays zero for earlier failures.
UiPressReport UiSystem::pressWidget(SceneObject& widget) {
    UiPressReport report;
    if (!widget.activeInHierarchy()) {
        const SceneObject* off = firstInactive(widget);
        report.reason = "hidden: " + (off ? off->path() : widget.path()) + " is inactive";
        return report;
    }
    layout();
    const auto& nodes = layout_.nodes();
    int index = layout_.find(&widget);
    if (index < 0) {
        report.reason = "hidden: " + widget.path() + " is not under an enabled canvas";
        return report;
    }
    const UiNode& node = nodes[std::size_t(index)];
    int receiver = receiverOf(nodes, index);
    if (receiver < 0) {
        report.reason = "nothing to press: " + widget.path() + " has no enabled button or pointer handler";
        return report;
    }
    const UiNode& target = nodes[std::size_t(receiver)];
    if (target.button && !target.button->interactable) {
        report.reason = "not pressable: " + target.object->path();
        return report;
    }
    if (!node.hittable) {
        report.reason = "hidden: " + widget.path() + " has no size or a zero scale";
        return report;
    }
    // The middle of the rectangle, not the pivot: with min (-100, -20) and max (0, 20) it is (-50,
    // 0) in the widget's units.
    report.point = node.canvas->canvasToScreen(node.toCanvas.apply((node.min + node.max) * 0.5f));
    if (report.point.x < 0.0f || report.point.y < 0.0f || report.point.x > windowSize_.x ||
        report.point.y > windowSize_.y) {
        report.reason = "off screen: " + widget.path();
        return report;
    }
    UiHit hit = hitAt(report.point);
    if (!hit) {
        report.reason = "nothing takes presses at the centre of " + widget.path() + " (no raycast target there)";
        return report;
    }
    // Receivers are compared, not graphics, so a button's own label lying over its centre doesn't
    // count as cover. A blocking graphic has a null target and does.
    if (hit.target != target.object) {
        report.reason = "covered by " + hit.graphic->path();
        return report;
    }
    tap(report.point);
    report.pressed = true;
    return report;
}

}  // namespace platform
