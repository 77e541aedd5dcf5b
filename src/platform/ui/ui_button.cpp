// Buttons: the press look, and clicks running scene bindings through described operations.
#include "platform/ui/ui_button.h"

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_image.h"

namespace platform {
namespace {

// Keeps click bindings as parallel lists and turns them into operation calls. clickBindings
// gathers one ClickBinding for each entry of clickOperations_, click runs them in order through
// runBinding and then raises onClick, and addClickBinding appends to the same lists. The held
// state is separate: it only feeds currentTint and currentScale. The names below are indexed by
// ClickArgument in both directions, so their order must match the enum.
constexpr std::string_view kArgumentNames[] = {"none", "int", "float", "bool", "string", "object"};

bool parseArgument(std::string_view name, ClickArgument& out) {
    // A list too short to reach this binding yields an empty kind, which means no argument rather
    // than an error.
    if (name.empty()) {
        out = ClickArgument::None;
        return true;
    }
    for (int i = 0; i < int(std::size(kArgumentNames)); ++i)
        if (kArgumentNames[i] == name) {
            out = ClickArgument(i);
            return true;
        }
    return false;
}

template <class T>
T entry(const std::vector<T>& list, std::size_t index) {
    // Scene files may leave lists short; a missing entry reads as 0, an empty string or an empty
    // reference.
    return index < list.size() ? list[index] : T{};
}

}  // namespace

std::string_view clickArgumentName(ClickArgument kind) { return kArgumentNames[int(kind)]; }

void UiButton::describe(Describer& d) {
    MALLDAY_FIELDS(d, interactable, pressLook, normalColor, pressedColor, disabledColor, pressedScale, targetImage,
                   keys, focusable);
    // keyed without the private member's trailing underscore
    d.field("clickTargets", clickTargets_);
    d.field("clickComponents", clickComponents_);
    d.field("clickOperations", clickOperations_);
    d.field("clickArguments", clickArguments_);
    d.field("clickInts", clickInts_);
    d.field("clickFloats", clickFloats_);
    d.field("clickStrings", clickStrings_);
    d.field("clickObjects", clickObjects_);
    d.operation("Click", [this] { click(); });
    d.operation("SetInteractable", [this](bool value) { interactable = value; });
}

bool UiButton::hasKey(std::string_view key) const {
    for (const std::string& k : keys)
        if (k == key) return true;
    return false;
}

bool UiButton::click() {
    if (!interactable) return false;
    // A binding may tear the scene down (a load done at once): stop when this button is gone.
    Ref<UiButton> self(this);
    // The loop works on its own copy, so a binding that adds or clears bindings changes the next
    // click, not this one.
    std::vector<ClickBinding> bindings = clickBindings();
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        runBinding(bindings[i], int(i));
        // The click did run, so the answer is true; no member, onClick included, may be touched
        // once the button is gone.
        if (!self) return true;
    }
    onClick.raise(*this);
    return true;
}

// Runs one binding. A missing target or component is logged and skips this binding alone, so click
// goes on to the next. The logged number starts at 1, so index 0 appears as "click binding 1".
void UiButton::runBinding(const ClickBinding& binding, int index) {
    std::string where = "button " + object().path() + ", click binding " + std::to_string(index + 1);
    SceneObject* target = binding.target.get();
    if (!target) {
        logError(where + ": no target object");
        return;
    }
    Component* component = target->getComponent(binding.component);
    if (!component) {
        logError(where + ": " + target->path() + " has no " + binding.component);
        return;
    }
    std::vector<Value> args;
    switch (binding.argument) {
        case ClickArgument::None: break;
        case ClickArgument::Int: args.emplace_back(binding.intValue); break;
        case ClickArgument::Float: args.emplace_back(binding.floatValue); break;
        // There is no separate list for bools: they share clickInts_, so 2 and -1 also pass true.
        case ClickArgument::Bool: args.emplace_back(binding.intValue != 0); break;
        case ClickArgument::String: args.emplace_back(binding.stringValue); break;
        case ClickArgument::Object: args.emplace_back(binding.objectValue.get()); break;
    }
    component->callOperation(binding.operation, args);  // logs a missing or mismatched operation
}

void UiButton::addClickBinding(const ClickBinding& b) {
    // Pad the argument lists first, so the new binding's values land at its own index.
    std::size_t index = clickOperations_.size();
    // resize works both ways. With two operations, a clickInts_ of one entry gains a 0 and one of
    // five entries loses its last three, so each push_back below lands at index 2.
    clickTargets_.resize(index);
    clickComponents_.resize(index);
    clickArguments_.resize(index);
    clickInts_.resize(index);
    clickFloats_.resize(index);
    clickStrings_.resize(index);
    clickObjects_.resize(index);
    clickTargets_.push_back(b.target);
    clickComponents_.push_back(b.component);
    clickOperations_.push_back(b.operation);
    clickArguments_.push_back(std::string(clickArgumentName(b.argument)));
    clickInts_.push_back(b.intValue);
    clickFloats_.push_back(b.floatValue);
    clickStrings_.push_back(b.stringValue);
    clickObjects_.push_back(b.objectValue);
}

// clickOperations_ alone sets how many bindings there are; surplus entries in the other lists are
// ignored. The list is rebuilt on each call, so an unknown argument kind is logged again at every
// click.
std::vector<ClickBinding> UiButton::clickBindings() const {
    std::vector<ClickBinding> out;
    for (std::size_t i = 0; i < clickOperations_.size(); ++i) {
        ClickBinding b;
        b.target = entry(clickTargets_, i);
        b.component = entry(clickComponents_, i);
        b.operation = clickOperations_[i];
        std::string kind = entry(clickArguments_, i);
        if (!parseArgument(kind, b.argument)) {
            logError("button " + object().path() + ", click binding " + std::to_string(i + 1) +
                     ": unknown argument kind '" + kind +
                     "' (none, int, float, bool, string, object); calling without one");
            b.argument = ClickArgument::None;
        }
        b.intValue = entry(clickInts_, i);
        b.floatValue = entry(clickFloats_, i);
        b.stringValue = entry(clickStrings_, i);
        b.objectValue = entry(clickObjects_, i);
        out.push_back(std::move(b));
    }
    return out;
}

void UiButton::clearClickBindings() {
    clickTargets_.clear();
    clickComponents_.clear();
    clickOperations_.clear();
    clickArguments_.clear();
    clickInts_.clear();
    clickFloats_.clear();
    clickStrings_.clear();
    clickObjects_.clear();
}

UiColor UiButton::currentTint() const {
    // Looks other than Tint return the neutral colour even for a disabled button, so disabledColor
    // shows only with Tint.
    if (pressLook != PressLook::Tint) return UiColor(1.0f);
    if (!interactable) return disabledColor;
    return shownPressed() ? pressedColor : normalColor;
}

// shownPressed is already false for a button that is not interactable, so a disabled button keeps
// its full size.
float UiButton::currentScale() const { return pressLook == PressLook::Scale && shownPressed() ? pressedScale : 1.0f; }

UiImage* UiButton::shownImage() const {
    if (UiImage* image = targetImage.get()) return image;
    // Can be null when no target is set and this object has no image, so callers must check.
    return object().getComponent<UiImage>();
}

}  // namespace platform
