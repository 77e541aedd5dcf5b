// A scene object: name, tag, layer, active flag, parent and children, transform and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace platform {

class Scene;

class SceneObject final : public Tracked {
public:
    SceneObject(std::string name, Scene* scene);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // [Limit: 0..31]; other values are logged and ignored
    // Free text an editor or a scene file may attach (the scene file's id).
    const std::string& id() const { return id_; }
    void setId(std::string id) { id_ = std::move(id); }

    // The own flag, and whether it and every parent are active in a live scene.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: a root of its scene), keeping its world pose
    // when `keepWorldPose` is set.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    int childCount() const { return int(children_.size()); }
    SceneObject* child(int index) const;                  // nullptr when out of range
    SceneObject* findChild(std::string_view name) const;  // direct child by name
    // Descendant by a '/'-separated path of names ("Body/Head"); nullptr when a step is missing.
    SceneObject* find(std::string_view path) const;
    std::string path() const;  // names from the root, '/'-separated
    int siblingIndex() const;

    Scene* scene() const { return scene_; }

    template <class T, class... Args>
    T* addComponent(Args&&... args);
    Component* addComponent(std::unique_ptr<Component> component);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    Component* getComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destroyed at the end of the frame, children with it.
    void destroy();
    bool destroyPending() const { return destroyPending_; }
    // Keeps this object's root and everything under it across scene loads.
    void surviveLoads();

    // Moves on whenever any object's tag, place in a tree or activity changes, or an object
    // comes or goes: an answer worked out over the trees holds while this stays the same.
    static std::uint64_t hierarchyRevision();

private:
    friend class Scene;
    friend class Scenes;
    friend class Component;

    static void hierarchyChanged();
    void propagateActivation();
    void propagateDeactivation();
    void refreshActiveInHierarchy();
    void wakeAndEnable(Component& component);
    void disableComponent(Component& component);
    void moveToScene(Scene& scene);  // this object and its subtree now belong to `scene`
    void destroyNow();               // the end-of-frame sweep: disable, onDestroy, free (children first)
    std::unique_ptr<SceneObject> detach();
    void attach(std::unique_ptr<SceneObject> child);

    std::string name_;
    std::string tag_ = "Untagged";
    std::string id_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Null-safe forms for references a scene file may leave empty or whose target is gone.
inline void setActiveIfPresent(SceneObject* object, bool active) {
    if (object) object->setActive(active);
}
inline bool isPresentAndActive(const SceneObject* object) { return object && object->activeInHierarchy(); }

// --- templates ---

template <class T, class... Args>
T* SceneObject::addComponent(Args&&... args) {
    return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (auto& child : children_)
        if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (auto& child : children_)
        for (T* t : child->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
bool Ref<T>::bind(SceneObject* object) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        reset(object);
        return true;
    } else {
        T* target = object ? object->getComponent<T>() : nullptr;
        reset(target);
        return target != nullptr || object == nullptr;
    }
}

template <class T>
SceneObject* Ref<T>::targetObject() const {
    if constexpr (std::is_same_v<T, SceneObject>) return get();
    else return get() ? &get()->object() : nullptr;
}

template <class T>
std::string_view Ref<T>::targetType() const {
    if constexpr (std::is_same_v<T, SceneObject>) return "SceneObject";
    else return T::TypeName;
}

}  // namespace platform
