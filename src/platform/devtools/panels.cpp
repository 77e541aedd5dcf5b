// The inspector's windows: the scene tree, the selected object, the frame-time graph.
#include "platform/devtools/panels.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdio>

#include "platform/scene/scene.h"

namespace platform {

// Keeps a ring of recent frame times and draws the inspector's three windows from it and from the
// loaded scenes. drawInspectorPanels draws the tree, then the selected object, then the graph, all
// sharing one InspectorState: a click in the tree sets the selection that the object window reads
// in the same call. Changes to scene objects are queued in state.pending during drawing and run
// once the windows are done, because they may alter the very lists being walked.
void FrameTimes::add(double seconds) {
    ms_[std::size_t(next_)] = float(seconds * 1000.0);
    // Wraps to the oldest slot once the ring is full: after the 241st frame slot 0 has been
    // overwritten, next_ is 1 and count_ stays at 240.
    next_ = (next_ + 1) % kCapacity;
    count_ = std::min(count_ + 1, kCapacity);
}

std::vector<float> FrameTimes::milliseconds() const {
    std::vector<float> out;
    out.reserve(std::size_t(count_));
    // Until the ring is full the oldest value is in slot 0; afterwards it is in the slot about to
    // be overwritten. With next_ at 1 the loop reads slots 1 to 239 and then 0.
    const int start = count_ < kCapacity ? 0 : next_;
    for (int i = 0; i < count_; ++i) out.push_back(ms_[std::size_t((start + i) % kCapacity)]);
    return out;
}

float FrameTimes::averageMs() const {
    if (count_ == 0) return 0.0f;
    float sum = 0.0f;
    // Order doesn't matter to a sum, so the slots are read as stored; the first count_ of them are
    // filled whether or not the ring has wrapped.
    for (int i = 0; i < count_; ++i) sum += ms_[std::size_t(i)];
    return sum / float(count_);
}

float FrameTimes::worstMs() const {
    float worst = 0.0f;
    for (int i = 0; i < count_; ++i) worst = std::max(worst, ms_[std::size_t(i)]);
    return worst;
}

namespace {

void drawObjectRow(SceneObject& object, InspectorState& state) {
    // Rows reuse the labels "##active" and "##node", so the object's address is what gives each
    // row its own ImGui identity. It must be matched by the PopID at the end.
    ImGui::PushID(&object);
    bool active = object.activeSelf();
    if (ImGui::Checkbox("##active", &active)) {
        Ref<SceneObject> target(&object);
        // Captures the new value, not the object's state at the time of running, and does nothing
        // if the object is gone by then.
        state.pending.push_back([target, active] {
            if (SceneObject* o = target.get()) o->setActive(active);
        });
    }
    ImGui::SameLine();
    // OpenOnArrow leaves a single click on the name free to select the object without unfolding
    // it.
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (state.selected.get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
    // An object can be active itself and still be dimmed because a parent is off; the checkbox
    // shows its own flag, the text colour the combined state.
    const bool dim = !object.activeInHierarchy();
    if (dim) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    // Climbs from the selection and opens this row if it is an ancestor. With A > B > C and C
    // selected, A opens because B's parent is A, then B because C's parent is B; C itself is left
    // as it was. The call affects the next item, so it has to come before TreeNodeEx.
    if (state.revealSelected)
        for (SceneObject* o = state.selected.get(); o; o = o->parent())
            if (o->parent() == &object) ImGui::SetNextItemOpen(true);
    const bool open = ImGui::TreeNodeEx("##node", flags, "%s", object.name().c_str());
    if (dim) ImGui::PopStyleColor();
    // A click on the arrow also counts as a click on the item, so toggling is ruled out. The
    // selection is set at once, not queued, since it changes only the inspector's state.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) state.selected = &object;
    if (open) {
        for (int i = 0; i < object.childCount(); ++i)
            if (SceneObject* child = object.child(i)) drawObjectRow(*child, state);
        // TreePop belongs only to a node that returned open; calling it for a closed one would
        // unbalance ImGui's stack.
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void drawSceneTree(Scenes& scenes, InspectorState& state) {
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(330, 480), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Scenes")) {
        for (Scene* scene : scenes.loaded()) {
            if (!scene) continue;
            ImGui::PushID(scene);
            const bool open = ImGui::TreeNodeEx("##scene", ImGuiTreeNodeFlags_DefaultOpen, "%s (%d roots)",
                                                scene->name().empty() ? "(unnamed)" : scene->name().c_str(),
                                                int(scene->roots().size()));
            if (open) {
                for (const auto& root : scene->roots()) drawObjectRow(*root, state);
                ImGui::TreePop();
            }
            ImGui::PopID();
        }
    }
    // ImGui wants End after each Begin, even when Begin returned false for a collapsed window, so
    // it stays outside the if.
    ImGui::End();
}

void drawTransform(SceneObject& object, InspectorState& state) {
    Transform& t = object.transform();
    // DragFloat3 edits three floats in a row starting at x. Each closure below sets only the part
    // that was dragged, so changing the position doesn't write the rotation back through Euler
    // angles.
    glm::vec3 position = t.localPosition(), euler = t.localEulerDegrees(), scale = t.localScale();
    Ref<SceneObject> target(&object);
    if (ImGui::DragFloat3("position", &position.x, 0.05f))
        state.pending.push_back([target, position] {
            if (SceneObject* o = target.get()) o->transform().setLocalPosition(position);
        });
    if (ImGui::DragFloat3("rotation", &euler.x, 0.5f))
        state.pending.push_back([target, euler] {
            if (SceneObject* o = target.get()) o->transform().setLocalEulerDegrees(euler);
        });
    if (ImGui::DragFloat3("scale", &scale.x, 0.01f))
        state.pending.push_back([target, scale] {
            if (SceneObject* o = target.get()) o->transform().setLocalScale(scale);
        });
}

void drawSelected(Scenes& scenes, InspectorState& state) {
    ImGui::SetNextWindowPos(ImVec2(350, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(440, 640), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Object")) {
        // Looked up afresh each frame, so a selected object that has been destroyed brings back
        // the hint.
        SceneObject* object = state.selected.get();
        if (!object) {
            ImGui::TextDisabled("Click an object in Scenes.");
        } else {
            Ref<SceneObject> target(object);
            ImGui::TextUnformatted(object->path().c_str());
            if (!object->id().empty()) ImGui::TextDisabled("id #%s", object->id().c_str());
            // Copies for the text boxes to edit. A change is queued and applied at the end of this
            // draw, so the next frame's copy already contains it.
            std::string name = object->name(), tag = object->tag();
            if (ImGui::InputText("name", &name))
                state.pending.push_back([target, name] {
                    if (SceneObject* o = target.get()) o->setName(name);
                });
            if (ImGui::InputText("tag", &tag))
                state.pending.push_back([target, tag] {
                    if (SceneObject* o = target.get()) o->setTag(tag);
                });
            int layer = object->layer();
            if (ImGui::InputInt("layer", &layer))
                state.pending.push_back([target, layer] {
                    if (SceneObject* o = target.get()) o->setLayer(layer);
                });
            drawTransform(*object, state);
            const ObjectResolver resolve = sceneObjectResolver(scenes);
            int index = 0;
            for (const auto& component : object->components()) {
                // Two components of the same type have the same header title; the index keeps
                // their open state and their widgets apart.
                ImGui::PushID(index++);
                const std::string title(component->typeName());
                if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen))
                    drawComponentFields(*component, state, resolve);
                ImGui::PopID();
            }
        }
    }
    ImGui::End();
}

void drawFrameGraph(const FrameTimes& frames) {
    ImGui::SetNextWindowPos(ImVec2(10, 500), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(330, 150), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Frame time")) {
        const std::vector<float> ms = frames.milliseconds();
        const float average = frames.averageMs(), worst = frames.worstMs();
        char overlay[64];
        // 16.7 ms reads as "16.7 ms (60 fps)". With no frames recorded the average is 0, and the
        // test avoids dividing by it.
        std::snprintf(overlay, sizeof overlay, "%.1f ms (%.0f fps)", average, average > 0 ? 1000.0f / average : 0.0f);
        // The scale keeps 60 fps at the middle unless frames take longer.
        ImGui::PlotLines("##frames", ms.data(), int(ms.size()), 0, overlay, 0.0f, std::max(33.4f, worst * 1.1f),
                         ImVec2(ImGui::GetContentRegionAvail().x, 80.0f));
        ImGui::Text("worst %.1f ms over %d frames", worst, frames.count());
    }
    ImGui::End();
}

}  // namespace

void drawInspectorPanels(Scenes& scenes, InspectorState& state) {
    drawSceneTree(scenes, state);
    // Cleared after the tree has used it, so the path opens once and the user can fold it again on
    // later frames.
    state.revealSelected = false;
    drawSelected(scenes, state);
    drawFrameGraph(state.frames);
    std::vector<std::function<void()>> pending;
    // The queue is emptied before it is run: an edit that queues another adds to state.pending for
    // the next call, rather than growing the vector this loop is walking.
    pending.swap(state.pending);
    for (auto& apply : pending) apply();
}

}  // namespace platform
