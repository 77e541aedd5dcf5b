// A button widget: pressable flag, visible press state and click bindings from the scene.
//
// A click runs the scene's bindings in order, then the C++ subscribers of onClick. A binding names
// a target object, a component type on it, an operation that component lists in describe(), and
// one optional argument. In a scene file the bindings are parallel lists, one entry per binding:
//   "clickTargets":          [object refs]          the object that carries the component
//   "clickComponents":       ["KelMenusManager"]    component type names
//   "clickOperations":       ["menusButtonClick"]   operation names
//   "clickArguments":        ["object"]             none | int | float | bool | string | object
//   "clickInts", "clickFloats", "clickStrings", "clickObjects": the argument of each binding
//                            (bool reads clickInts, non-zero = true); short lists read as 0 / empty.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/events/events.h"
#include "platform/scene/component.h"
#include "platform/ui/geometry.h"

namespace platform {

class UiImage;

enum class ClickArgument { None, Int, Float, Bool, String, Object };
std::string_view clickArgumentName(ClickArgument kind);

struct ClickBinding {
    Ref<SceneObject> target;
    std::string component;
    std::string operation;
    ClickArgument argument = ClickArgument::None;
    int intValue = 0;  // Int, and Bool (non-zero = true)
    float floatValue = 0.0f;
    std::string stringValue;
    Ref<SceneObject> objectValue;
};

// How a held button shows it is held.
enum class PressLook { None, Tint, Scale };

class UiButton final : public Component {
    MALLDAY_COMPONENT(UiButton)
public:
    void describe(Describer& d) override;
    void onDisable() override { shownPressed_ = false; }

    bool interactable = true;                         // "interactable": the pressable flag; false ignores presses
    PressLook pressLook = PressLook::Tint;            // "pressLook"
    UiColor normalColor{1.0f};                        // "normalColor": tint while idle
    UiColor pressedColor{0.78f, 0.78f, 0.78f, 1.0f};  // "pressedColor": tint while held
    UiColor disabledColor{1.0f};                      // "disabledColor": tint while not pressable
    float pressedScale = 0.92f;                       // "pressedScale": size while held (Scale look)
    Ref<UiImage> targetImage;  // "targetImage": the image tinted; empty = the image on this object
    // "keys": the keyboard actions that press this button, in words the game chooses ("confirm",
    // "back"); the game's key handling asks UiSystem::topButtonForKey. Tags stay free for the game.
    std::vector<std::string> keys;
    // "focusable": the keyboard's and a pad's focus stops here (UiSystem::moveFocus); off for
    // buttons of the in-play layer, so walking with the arrows moves no focus about.
    bool focusable = true;

    bool hasKey(std::string_view key) const;

    // C++ listeners, called after the scene's bindings with the clicked button.
    StaticEvent<UiButton&> onClick;

    // Runs the bindings and the listeners. Returns false, doing nothing, when not pressable.
    bool click();

    void addClickBinding(const ClickBinding& binding);
    std::vector<ClickBinding> clickBindings() const;
    void clearClickBindings();
    int clickBindingCount() const { return int(clickOperations_.size()); }

    // Held by a pointer that is still over it (set by the UI system).
    bool shownPressed() const { return shownPressed_ && interactable; }
    void setShownPressed(bool pressed) { shownPressed_ = pressed; }
    UiColor currentTint() const;
    float currentScale() const;
    UiImage* shownImage() const;

private:
    void runBinding(const ClickBinding& binding, int index);

    std::vector<Ref<SceneObject>> clickTargets_;
    std::vector<std::string> clickComponents_;
    std::vector<std::string> clickOperations_;
    std::vector<std::string> clickArguments_;
    std::vector<int> clickInts_;
    std::vector<float> clickFloats_;
    std::vector<std::string> clickStrings_;
    std::vector<Ref<SceneObject>> clickObjects_;
    bool shownPressed_ = false;
};

}  // namespace platform
