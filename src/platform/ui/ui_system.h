// The UI system: lays out the canvases, routes pointers to widgets and hands draw lists to a painter.
//
// Each frame: the gui list empties at the start of the frame; render() lays out every canvas and
// builds the widget draw list; the immediate-mode pass (onGui) fills the gui list; the renderer
// then calls paint() in its present(), which draws the widgets and the gui list over them.
// Pointer events arrive through feedPointer() (window pixels) and are routed at once against a
// fresh layout, so click handlers run inside the caller's phase (normally input).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/engine_core.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/layout.h"
#include "platform/ui/painter.h"
#include "platform/ui/pointer.h"

namespace platform {

class UiButton;

// What a press at a point would land on.
struct UiHit {
    SceneObject* graphic = nullptr;  // the top-most image or text that takes presses there
    SceneObject* target = nullptr;   // the object receiving the press: a button or pointer handler
                                     // at or above the graphic; empty when the graphic only blocks
    UiButton* button = nullptr;      // the target's button, if it has one
    Canvas* canvas = nullptr;
    explicit operator bool() const { return graphic != nullptr; }
};

// The automation driver's press of a widget at its centre, and why it did not happen.
struct UiPressReport {
    bool pressed = false;
    std::string reason;     // empty when pressed: "hidden: ...", "covered by <path>", "not pressable", ...
    glm::vec2 point{0.0f};  // the window pixel pressed (or that would have been)
};

class UiSystem final : public EngineSystem {
public:
    explicit UiSystem(EngineCore& engine);

    // The window the canvases fit into, in pixels. Headless runs keep 1280×720.
    void setWindowSize(int width, int height);
    glm::vec2 windowSize() const { return windowSize_; }

    // Lays out every canvas now (input and drawing do it themselves).
    void layout();
    const UiLayout& lastLayout() const { return layout_; }

    // --- Pointers ---
    // One pointer sample in window pixels: down and moved is a drag, up after down a release.
    // Pointer ids tell fingers apart; the mouse is 0.
    void feedPointer(float x, float y, bool down, int pointerId = 0);
    UiHit probe(glm::vec2 windowPixel);
    // Whether the pointer's latest press began on a widget, kept after its release until the next
    // press: a world tap checked later in the frame can tell it was meant for a widget.
    bool pressStartedOnUi(int pointerId = 0) const;
    // A press and release at a point, on a pointer of its own.
    void tap(glm::vec2 windowPixel);
    // Presses the widget at its centre when a press there would reach it.
    UiPressReport pressWidget(SceneObject& widget);
    static constexpr int kAutomationPointer = 1000;

    // --- Keyboard ---
    // The top-most visible button whose object carries `tag` (Enter and Esc pick confirm and
    // back buttons of the dialog on top this way); nullptr when none is shown.
    UiButton* topButtonWithTag(std::string_view tag);
    // The top-most button listing `key` in its keys that a press at its centre would reach: one
    // covered by a later dialog's shade or a loading overlay is passed over. nullptr when none.
    UiButton* topButtonForKey(std::string_view key);

    // --- Focus: the widget the keyboard's arrows and Tab, or a pad, are on ---
    // Focusable widgets are the buttons (focusable, interactable) and sliders that a press at
    // their centre would reach, so a dialog on top keeps the focus among its own. Nothing is
    // focused until the player first moves the focus; then the focused widget is outlined, and
    // the focus is dropped when its widget can no longer be reached.
    enum class FocusMove { Next, Previous, Up, Down, Left, Right };
    // Moves the focus; Left and Right on a slider step it instead. False when nothing is focusable.
    bool moveFocus(FocusMove move);
    // Clicks the focused button. False (nothing done) when no widget is focused and reachable.
    bool activateFocus();
    SceneObject* focusedWidget();  // nullptr when no reachable widget holds the focus
    void clearFocus() { focused_ = {}; }
    static constexpr UiColor kFocusColor{1.0f, 0.84f, 0.1f, 1.0f};

    // --- Drawing ---
    // The player's text size for every widget text [Limit: 0.5..3; others are clamped]. Texts that
    // would leave their widget grow only as far as they fit, measured by `fits` (the renderer's
    // fonts; without it the size applies as it is).
    void setTextScale(float scale);
    float textScale() const { return sizing_.scale; }
    void setTextFits(TextFits fits) { sizing_.fits = std::move(fits); }
    bool hasTextFits() const { return bool(sizing_.fits); }
    const UiDrawList& widgetDrawList() const { return widgets_; }
    // The immediate-mode calls of this frame, in drawing order.
    UiDrawList guiDrawList() const;
    void addGui(int depth, UiDrawCommand command);
    void paint(UiPainter& painter) const;

    void beginFrame() override;
    void render() override;

    // The UI system of the running engine, or nullptr.
    static UiSystem* current();

private:
    struct Pointer {
        bool down = false;
        glm::vec2 pressPosition{0.0f};
        Ref<SceneObject> target;
        Ref<UiButton> button;  // held, pressable, still under the pointer since the press
        Canvas* canvas = nullptr;
        bool startedOnUi = false;
    };
    struct GuiEntry {
        int depth;
        UiDrawCommand command;
    };

    UiHit hitAt(glm::vec2 windowPixel) const;  // on the current layout
    void press(Pointer& pointer, int id, glm::vec2 at);
    void drag(Pointer& pointer, int id, glm::vec2 at);
    void release(Pointer& pointer, int id, glm::vec2 at);
    void sendToHandlers(const Pointer& pointer, int id, glm::vec2 at, int which);
    void refreshPressedLooks();

    std::vector<int> focusCandidates() const;  // node indices, on the current layout
    int focusedNode() const;                   // -1 when not focused or no longer reachable
    void drawFocus();

    EngineCore& engine_;
    Ref<SceneObject> focused_;
    glm::vec2 windowSize_{1280.0f, 720.0f};
    UiLayout layout_;
    UiDrawList widgets_;
    TextSizing sizing_;
    std::vector<GuiEntry> gui_;
    std::map<int, Pointer> pointers_;
    std::vector<Ref<UiButton>> shownPressed_;
};

// Adds the UI system to the engine.
UiSystem& installUi(EngineCore& engine);

}  // namespace platform
