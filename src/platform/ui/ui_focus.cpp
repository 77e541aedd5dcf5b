// The keyboard and pad focus: which widgets can hold it, moving it by direction or in reading
// order, clicking or stepping what holds it, and its outline.
#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

// Tracks which widget the keyboard or pad acts on. focused_ refers to the object rather than to a
// node index, because indices belong to one layout; focusedNode looks the index up again each time
// and checks it against focusCandidates. The public calls run layout() first, then move, click or
// report the focus. drawFocus does not, so it relies on the layout already being current.
glm::vec2 centreOf(const UiNode& node) {
    return node.canvas->canvasToScreen(node.toCanvas.apply((node.min + node.max) * 0.5f));
}

// Gives null for a slider that is disabled or not interactable, so it can neither hold the focus
// nor be stepped.
UiSlider* sliderOf(const UiNode& node) {
    UiSlider* slider = node.object->getComponent<UiSlider>();
    return slider && slider->isActiveAndEnabled() && slider->interactable ? slider : nullptr;
}

}  // namespace

std::vector<int> UiSystem::focusCandidates() const {
    std::vector<int> out;
    const auto& nodes = layout_.nodes();
    for (int i = 0; i < int(nodes.size()); ++i) {
        const UiNode& n = nodes[std::size_t(i)];
        if (!n.hittable) continue;
        const bool button = n.button && n.button->interactable && n.button->focusable;
        if (!button && !sliderOf(n)) continue;
        // The widget must win a hit test at its own centre, so one covered there by something that
        // takes presses, such as a dialog, cannot hold the focus.
        if (hitAt(centreOf(n)).target == n.object) out.push_back(i);
    }
    return out;
}

// Returns -1 when the object is gone, not laid out or no longer a candidate. focused_ is left as
// it was, so a widget covered for a while has the focus again once uncovered, unless moveFocus
// changed it meanwhile.
int UiSystem::focusedNode() const {
    if (!focused_) return -1;
    const int i = layout_.find(focused_.get());
    if (i < 0) return -1;
    const std::vector<int> candidates = focusCandidates();
    return std::find(candidates.begin(), candidates.end(), i) != candidates.end() ? i : -1;
}

SceneObject* UiSystem::focusedWidget() {
    layout();
    const int i = focusedNode();
    return i < 0 ? nullptr : layout_.nodes()[std::size_t(i)].object;
}

bool UiSystem::moveFocus(FocusMove move) {
    layout();
    const std::vector<int> candidates = focusCandidates();
    if (candidates.empty()) {
        focused_ = {};
        return false;
    }
    const auto& nodes = layout_.nodes();
    const int current = focusedNode();
    // The first move only shows where the focus starts: the top-left widget, in reading order.
    auto readingOrder = [&](int a, int b) {
        const glm::vec2 ca = centreOf(nodes[std::size_t(a)]), cb = centreOf(nodes[std::size_t(b)]);
        if (std::abs(ca.y - cb.y) > 8.0f) return ca.y < cb.y;
        return ca.x < cb.x;
    };
    std::vector<int> ordered = candidates;
    std::stable_sort(ordered.begin(), ordered.end(), readingOrder);
    if (current < 0) {
        focused_ = Ref<SceneObject>(nodes[std::size_t(ordered.front())].object);
        return true;
    }
    if (UiSlider* slider = sliderOf(nodes[std::size_t(current)]);
        slider && (move == FocusMove::Left || move == FocusMove::Right)) {
        // Left and Right are spent on the slider's value, so the focus leaves a slider by Up,
        // Down, Next or Previous.
        slider->stepBy(move == FocusMove::Left ? -1 : 1);
        return true;
    }
    if (move == FocusMove::Next || move == FocusMove::Previous) {
        auto at = std::find(ordered.begin(), ordered.end(), current) - ordered.begin();
        const auto n = std::ptrdiff_t(ordered.size());
        // Stepping back adds n - 1 instead of subtracting 1, which keeps the remainder from going
        // negative: with four widgets, Previous from 0 gives 3.
        at = (at + (move == FocusMove::Next ? 1 : n - 1)) % n;
        focused_ = Ref<SceneObject>(nodes[std::size_t(ordered[std::size_t(at)])].object);
        return true;
    }
    // By direction (window pixels, y down): the nearest widget ahead, sideways distance counting
    // double so a press goes along the row or column the player sees.
    const glm::vec2 from = centreOf(nodes[std::size_t(current)]);
    const glm::vec2 dir = move == FocusMove::Up     ? glm::vec2(0, -1)
                          : move == FocusMove::Down ? glm::vec2(0, 1)
                          : move == FocusMove::Left ? glm::vec2(-1, 0)
                                                    : glm::vec2(1, 0);
    int best = -1;
    float bestScore = 1e30f;
    for (int i : candidates) {
        if (i == current) continue;
        const glm::vec2 d = centreOf(nodes[std::size_t(i)]) - from;
        const float ahead = d.x * dir.x + d.y * dir.y;
        // Drops widgets behind or level with the current one; a pixel of slack absorbs rounding.
        if (ahead <= 1.0f) continue;
        const float side = std::abs(d.x * dir.y - d.y * dir.x);
        // Moving right, a widget 100 ahead and 10 aside scores 120 and beats one 60 ahead and 40
        // aside, which scores 140.
        const float score = ahead + 2.0f * side;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    if (best >= 0) focused_ = Ref<SceneObject>(nodes[std::size_t(best)].object);
    // True even when nothing lies ahead and the focus stays put; false is returned only when no
    // widget can take the focus.
    return true;
}

bool UiSystem::activateFocus() {
    layout();
    const int i = focusedNode();
    if (i < 0) return false;
    UiButton* button = layout_.nodes()[std::size_t(i)].button;
    if (!button) return true;  // a slider: nothing to click, but the press was the focus's
    button->click();
    return true;
}

void UiSystem::drawFocus() {
    const int i = focusedNode();
    if (i < 0) return;
    const UiNode& node = layout_.nodes()[std::size_t(i)];
    UiQuad quad = nodeQuad(node);
    // The outline scales with the canvas but never gets thinner than 3 pixels: at scale 0.25 the
    // margin would be 1.5, so 3 is used.
    const float grow = std::max(3.0f, 6.0f * node.canvas->scaleFactor());
    quad.rect = {quad.rect.x - grow, quad.rect.y - grow, quad.rect.width + 2 * grow, quad.rect.height + 2 * grow};
    // The fill is fully transparent, so only the border covers the widget.
    widgets_.commands.emplace_back(BoxCommand{.quad = quad,
                                              .fill = {0.0f, 0.0f, 0.0f, 0.0f},
                                              .cornerRadius = std::min(quad.rect.width, quad.rect.height) * 0.2f,
                                              .border = kFocusColor,
                                              .borderWidth = std::max(3.0f, 5.0f * node.canvas->scaleFactor())});
}

}  // namespace platform
