// The developer inspector: Dear ImGui windows over the game, shown and hidden with F1.
//
// - "Scenes": the object tree of every loaded scene, each object with its active flag (a tick
//   box) and greyed when inactive in the hierarchy; a click selects.
// - "Object": the selected object's name, tag, layer and local transform, then each component
//   with its enabled flag, its fields from describe (numbers, flags, strings, vectors and colours
//   edited in place; references and lists as JSON text, applied with Enter) and a button for each
//   operation that takes no argument.
// - "Frame time": the last 240 frames in milliseconds, with average and worst.
//
// While it is shown the inspector takes the mouse over its windows and the keys while a text
// field is being typed in; everything else still reaches the game. It needs a GL window: headless
// runs have none and draw no inspector. Edits are applied after the windows are drawn, in the
// present phase, so the game sees them from the next frame on.
//
//   if (Inspector* inspector = installInspector(engine)) inspector->setVisible(true);
#pragma once

#include <memory>

#include "platform/scene/engine_core.h"
#include "platform/scene/scene_object.h"

union SDL_Event;
struct ImGuiContext;

namespace platform {

class RenderSystem;
struct InspectorState;

class Inspector final : public EngineSystem {
public:
    // Null (logged) when the render system has no GL window to draw on.
    static std::unique_ptr<Inspector> create(EngineCore& engine, RenderSystem& render);
    ~Inspector() override;
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    void toggle() { setVisible(!visible_); }

    void select(SceneObject* object);
    SceneObject* selected() const;

    // Records the frame time for the graph.
    void beginFrame() override;

private:
    Inspector(EngineCore& engine, RenderSystem& render);
    bool filterEvent(const SDL_Event& event);
    void drawOverlay();

    EngineCore& engine_;
    RenderSystem& render_;
    ImGuiContext* context_ = nullptr;
    std::unique_ptr<InspectorState> state_;
    bool visible_ = false;
    bool framed_ = false;  // an ImGui frame has run since it was last shown: capture flags are fresh
    int filterId_ = 0;
    int overlayId_ = 0;
    // The mouse as the events told it, in window points: events pushed by tools and tests count
    // as much as the device.
    float mouseX_ = -1.0f, mouseY_ = -1.0f;
    bool mouseSeen_ = false;
    bool mouseHeld_[3] = {false, false, false};
    bool mouseClicked_[3] = {false, false, false};
};

// Adds an inspector to the engine when its render system has a window; null otherwise.
Inspector* installInspector(EngineCore& engine);

}  // namespace platform
