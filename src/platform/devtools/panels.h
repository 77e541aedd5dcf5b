// The inspector's windows, drawn with plain ImGui calls into the current ImGui frame (internal to
// the inspector; tests draw them with a bare ImGui context and no back-end).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/io/io.h"
#include "platform/scene/scene_object.h"

namespace platform {

class Scenes;

// The last frames' durations, oldest first, for the graph.
class FrameTimes {
public:
    static constexpr int kCapacity = 240;
    void add(double seconds);
    int count() const { return count_; }
    // Milliseconds, oldest first (count() values).
    std::vector<float> milliseconds() const;
    float averageMs() const;
    float worstMs() const;

private:
    std::array<float, kCapacity> ms_{};
    int next_ = 0, count_ = 0;
};

struct InspectorState {
    Ref<SceneObject> selected;
    bool revealSelected = false;  // open the tree down to the selection once (set by select())
    FrameTimes frames;
    // The text field being typed in (only one at a time) and what it holds so far.
    std::string draftKey, draft;
    // The last refused edit, shown under its field until it is edited again.
    std::string errorKey, error;
    // Changes to the scenes wait until the windows are drawn: toggling an object or a component
    // wakes and disables components, which may add or remove objects under the tree being walked.
    std::vector<std::function<void()>> pending;
};

// Draws the three windows and then applies the edits made in them.
void drawInspectorPanels(Scenes& scenes, InspectorState& state);

// One component's enabled flag, fields and operations (field_editors.cpp).
void drawComponentFields(Component& component, InspectorState& state, const ObjectResolver& resolve);

// An edit typed as JSON text (references, lists): parsed and set through setField. False, with
// `error` set and the field unchanged, when the text is not JSON or the value is refused.
bool setFieldFromText(Component& component, std::string_view name, std::string_view text, std::string& error,
                      const ObjectResolver& resolve);

}  // namespace platform
