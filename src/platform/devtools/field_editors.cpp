// The inspector's field widgets: one per described field kind, edits set back by name.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/devtools/panels.h"

namespace platform {

using nlohmann::json;

namespace {

// Draws one component's fields as ImGui widgets and sends edits back by field name.
// drawComponentFields takes a JSON description of the component, drawField picks a widget from
// each field's kind and value, and the operations that need no parameters become buttons. Widgets
// edit local copies; a change is pushed as a closure on state.pending, which is run after the
// windows are drawn. The closures hold a Ref to the component and do nothing if it no longer
// resolves. A field's key ties its draft text and its last refusal to the right widget from frame
// to frame.
bool isColourName(std::string_view name) {
    return name.find("olor") != std::string_view::npos || name.find("olour") != std::string_view::npos;
}

// Reads a JSON array of 2..4 numbers into `out`; false when the value has another shape.
bool readFloats(const json& value, float* out, int n) {
    if (!value.is_array() || int(value.size()) != n) return false;
    for (int i = 0; i < n; ++i) {
        // Elements before the bad one are already written: [1, "a", 3] leaves out[0] at 1 and
        // returns false, so callers must not use `out` after a refusal.
        if (!value[std::size_t(i)].is_number()) return false;
        out[i] = value[std::size_t(i)].get<float>();
    }
    return true;
}

json floatsToJson(const float* v, int n) {
    json out = json::array();
    for (int i = 0; i < n; ++i) out.push_back(v[i]);
    return out;
}

// Queues setting the field; a refusal is kept to be shown under it.
void queueSet(Component& component, std::string name, json value, InspectorState& state, const ObjectResolver& resolve,
              std::string key) {
    // The closure runs later, when an earlier queued edit may have destroyed the component, so it
    // keeps a Ref and looks the component up again instead of holding the reference.
    Ref<Component> target(&component);
    // Name, value, resolver and key are copied or moved in because the caller's locals are gone by
    // the time this runs. `state` is captured by reference, so it has to stay in place until its
    // own queue has been run.
    state.pending.push_back(
        [target, name = std::move(name), value = std::move(value), &state, resolve, key = std::move(key)] {
            Component* c = target.get();
            if (!c) return;
            std::string error;
            if (setField(*c, name, value, error, resolve)) {
                // A success clears the message only when it belongs to this field; another field's
                // refusal stays on show.
                if (state.errorKey == key) state.errorKey.clear();
            } else {
                state.errorKey = key;
                state.error = error;
                logError("inspector: " + std::string(c->typeName()) + "." + name + ": " + error);
            }
        });
}

// The same deferral as queueSet, for text still to be parsed. Bad JSON and a refused value both
// come back through `error`, so either one shows under the field.
void queueText(Component& component, std::string name, std::string text, InspectorState& state,
               const ObjectResolver& resolve, std::string key) {
    Ref<Component> target(&component);
    state.pending.push_back(
        [target, name = std::move(name), text = std::move(text), &state, resolve, key = std::move(key)] {
            Component* c = target.get();
            if (!c) return;
            std::string error;
            if (setFieldFromText(*c, name, text, error, resolve)) {
                if (state.errorKey == key) state.errorKey.clear();
            } else {
                state.errorKey = key;
                state.error = error;
            }
        });
}

// A text box that keeps what is typed until Enter applies it (or focus leaves and drops it).
void draftText(const char* label, const std::string& key, const std::string& current, InspectorState& state,
               const std::function<void(const std::string&)>& apply) {
    // ImGui needs the text handed in each frame. While this key owns the draft the typed text wins
    // over `current`, which would otherwise overwrite it on the next frame.
    std::string text = state.draftKey == key ? state.draft : current;
    const bool entered = ImGui::InputText(label, &text, ImGuiInputTextFlags_EnterReturnsTrue);
    if (ImGui::IsItemActive()) {
        state.draftKey = key;
        state.draft = text;
    } else if (state.draftKey == key) {
        // The box is no longer active, so its draft is dropped and `current` shows again. The key
        // test keeps an idle box from clearing the draft of the one being typed in.
        state.draftKey.clear();
    }
    if (entered) {
        // Uses the local `text`, which still holds what was typed even if the branch above has
        // just released the draft.
        apply(text);
        state.draftKey.clear();
    }
}

void drawField(Component& component, const json& field, InspectorState& state, const ObjectResolver& resolve) {
    const std::string name = field.value("name", "");
    const std::string kind = field.value("kind", "");
    // Indexing a const json requires the key to exist, so a description must give each field a
    // "value"; a missing name or kind just falls back to "".
    const json& value = field["value"];
    // The component's address comes first so that two components with a field of the same name,
    // say "speed", don't share a draft or an error.
    const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(&component)) + "." + name;
    const char* label = name.c_str();
    auto set = [&](json v) { queueSet(component, name, std::move(v), state, resolve, key); };

    // Each branch checks the JSON type as well as the kind, so get<>() can't meet the wrong type.
    // A mismatch, such as an "int" holding null, falls through to the JSON text box.
    if (kind == "bool" && value.is_boolean()) {
        bool v = value.get<bool>();
        if (ImGui::Checkbox(label, &v)) set(v);
    } else if ((kind == "int" || kind == "enum") && value.is_number()) {
        int v = value.get<int>();
        if (ImGui::InputInt(label, &v)) set(v);
    } else if ((kind == "float" || kind == "double") && value.is_number()) {
        float v = value.get<float>();
        // Equal limits of 0 and 0 tell ImGui not to clamp the drag.
        if (ImGui::DragFloat(label, &v, 0.05f, 0.0f, 0.0f, "%.3f")) set(v);
    } else if (kind == "string" && value.is_string()) {
        std::string v = value.get<std::string>();
        // Without the Enter flag this returns true on each change to the text, so a string field
        // is set as it is typed, unlike the draft boxes below.
        if (ImGui::InputText(label, &v)) set(v);
    } else if ((kind == "vec2" || kind == "vec3" || kind == "vec4" || kind == "quat") && value.is_array()) {
        float v[4] = {0, 0, 0, 0};
        const int n = int(value.size());
        // The size limits are tested before readFloats, which would otherwise write past the four
        // floats of `v`. An array of five, or one with a non-number in it, is shown as disabled
        // text and can't be edited.
        if (n < 2 || n > 4 || !readFloats(value, v, n)) {
            ImGui::TextDisabled("%s: %s", label, value.dump().c_str());
        } else if (n == 4 && isColourName(name)) {
            // The name test leaves out the first letter, so "color" and "tintColor" both match.
            // Four values get an alpha channel, three don't; the Float flag shows components as 0
            // to 1 instead of 0 to 255.
            if (ImGui::ColorEdit4(label, v, ImGuiColorEditFlags_Float)) set(floatsToJson(v, 4));
        } else if (n == 3 && isColourName(name)) {
            if (ImGui::ColorEdit3(label, v, ImGuiColorEditFlags_Float)) set(floatsToJson(v, 3));
        } else {
            // Quaternions arrive as Euler degrees and go back the same way.
            const float speed = kind == "quat" ? 0.5f : 0.05f;
            bool changed = n == 2   ? ImGui::DragFloat2(label, v, speed)
                           : n == 3 ? ImGui::DragFloat3(label, v, speed)
                                    : ImGui::DragFloat4(label, v, speed);
            if (changed) set(floatsToJson(v, n));
        }
    } else {
        // References and lists: their JSON, typed over and applied with Enter.
        draftText(label, key, value.dump(), state,
                  [&](const std::string& text) { queueText(component, name, text, state, resolve, key); });
        // IsItemHovered asks about the last item drawn, so this has to follow draftText directly,
        // before the error text is added.
        if (field.contains("target") && ImGui::IsItemHovered())
            ImGui::SetTooltip("%s of %s: \"#id\", a path or null", kind.c_str(),
                              field["target"].get<std::string>().c_str());
    }
    if (state.errorKey == key) ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "%s", state.error.c_str());
}

}  // namespace

bool setFieldFromText(Component& component, std::string_view name, std::string_view text, std::string& error,
                      const ObjectResolver& resolve) {
    // The false turns exceptions off: bad text gives a discarded value, tested next, instead of
    // throwing out of the frame.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        // Quotes at most the first 80 characters, to keep the message short under the field.
        error = "not JSON: " + std::string(text.substr(0, 80));
        return false;
    }
    return setField(component, name, value, error, resolve);
}

void drawComponentFields(Component& component, InspectorState& state, const ObjectResolver& resolve) {
    // A snapshot for this frame. Edits are only queued while drawing, so the fields and operations
    // below all come from the same state.
    const json description = describeToJson(component);
    bool enabled = component.enabled();
    if (ImGui::Checkbox("enabled", &enabled)) {
        Ref<Component> target(&component);
        state.pending.push_back([target, enabled] {
            if (Component* c = target.get()) c->setEnabled(enabled);
        });
    }
    for (const json& field : description["fields"]) drawField(component, field, state, resolve);
    bool first = true;
    for (const json& op : description["operations"]) {
        // A button has no way to supply arguments, so operations with parameters are left out.
        if (!op["parameters"].empty()) continue;
        // `first` counts drawn buttons, not operations. If the first operation is skipped, the
        // next one still starts a new line instead of joining the last field.
        if (!first) ImGui::SameLine();
        first = false;
        const std::string name = op["name"].get<std::string>();
        if (ImGui::SmallButton(name.c_str())) {
            Ref<Component> target(&component);
            state.pending.push_back([target, name] {
                if (Component* c = target.get()) c->callOperation(name);
            });
        }
    }
}

}  // namespace platform
