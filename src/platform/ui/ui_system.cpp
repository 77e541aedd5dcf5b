// The UI system's frame: window size, layout, the widget and gui draw lists, keyboard lookups.
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/ui_button.h"

namespace platform {

// Runs the UI's part of a frame and answers keyboard lookups of buttons. beginFrame empties the
// gui list, render lays out and rebuilds the widget list, and paint draws both lists. The lookups
// lay out first, as they read the nodes from top to bottom.
UiSystem::UiSystem(EngineCore& engine) : engine_(engine) {}

UiSystem& installUi(EngineCore& engine) {
    // A second install logs an error and hands back the running system, so its state survives.
    if (UiSystem* existing = engine.system<UiSystem>()) {
        logError("the UI system is already installed");
        return *existing;
    }
    return *engine.addSystem(std::make_unique<UiSystem>(engine));
}

UiSystem* UiSystem::current() {
    EngineCore* engine = EngineCore::current();
    return engine ? engine->system<UiSystem>() : nullptr;
}

void UiSystem::setWindowSize(int width, int height) {
    if (width < 1 || height < 1) {
        logError("UI window size " + std::to_string(width) + "x" + std::to_string(height) +
                 " is not positive; keeping " + std::to_string(int(windowSize_.x)) + "x" +
                 std::to_string(int(windowSize_.y)));
        return;
    }
    windowSize_ = {float(width), float(height)};
}

void UiSystem::layout() { layout_.build(engine_.scenes(), windowSize_); }

void UiSystem::beginFrame() { gui_.clear(); }

void UiSystem::render() {
    // Pressed looks are settled first, so the draw list is built from the current ones.
    refreshPressedLooks();
    layout();
    widgets_.clear();
    buildDrawList(layout_.nodes(), widgets_, sizing_);
    drawFocus();
}

void UiSystem::setTextScale(float scale) {
    // The finite check comes first because std::clamp would let a NaN through; infinity also falls
    // back to 1.
    sizing_.scale = std::isfinite(scale) ? std::clamp(scale, 0.5f, 3.0f) : 1.0f;
}

void UiSystem::addGui(int depth, UiDrawCommand command) { gui_.push_back({depth, std::move(command)}); }

UiDrawList UiSystem::guiDrawList() const {
    // Sorts pointers so the commands are copied only once, into the result. The stable sort keeps
    // call order within a depth: depths 0, 5, 0 paint as 5, first 0, second 0.
    std::vector<const GuiEntry*> order;
    order.reserve(gui_.size());
    for (const GuiEntry& e : gui_) order.push_back(&e);
    // Deeper calls are further back, so they are painted first.
    std::stable_sort(order.begin(), order.end(),
                     [](const GuiEntry* a, const GuiEntry* b) { return a->depth > b->depth; });
    UiDrawList list;
    for (const GuiEntry* e : order) list.commands.push_back(e->command);
    return list;
}

void UiSystem::paint(UiPainter& painter) const {
    platform::paint(widgets_, painter);
    platform::paint(guiDrawList(), painter);
}

// Makes no hit test, unlike topButtonForKey, so a button covered by another widget can be
// returned.
UiButton* UiSystem::topButtonWithTag(std::string_view tag) {
    layout();
    const auto& nodes = layout_.nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->button && it->hittable && it->object->compareTag(tag)) return it->button;
    return nullptr;
}

UiButton* UiSystem::topButtonForKey(std::string_view key) {
    layout();
    const auto& nodes = layout_.nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->button || !it->hittable || !it->button->hasKey(key)) continue;
        glm::vec2 centre = it->canvas->canvasToScreen(it->toCanvas.apply((it->min + it->max) * 0.5f));
        // Buttons are compared, not graphics, so a press landing on the button's own label still
        // counts.
        if (hitAt(centre).button == it->button) return it->button;
    }
    return nullptr;
}

}  // namespace platform
