// Scene objects: hierarchy, activation, components and destruction.
#include "platform/scene/scene_object.h"

#include <algorithm>
#include <atomic>

#include "platform/base/assert.h"
#include "platform/base/log.h"
#include "platform/scene/scene.h"
#include "platform/time/clock.h"

namespace platform {

namespace {
// Keeps the object tree, its activity and its component callbacks in step. Changes of active flag
// or parent end in refreshActiveInHierarchy, which compares the wanted state with
// activeInHierarchy_ and, on a difference, walks the subtree to wake and enable or to disable.
// Ownership travels as a unique_ptr from detach to attach or to a scene's root list. Callbacks may
// change the tree in the middle of a walk, so activation rechecks its state after them.
// Destruction has two steps: destroy queues the object, destroyNow later runs its last callbacks.
// This shared counter moves with tag, tree and activity changes, so cached lookups can tell they
// are out of date.
std::atomic<std::uint64_t> revision{1};
}

std::uint64_t SceneObject::hierarchyRevision() { return revision.load(std::memory_order_relaxed); }
void SceneObject::hierarchyChanged() { revision.fetch_add(1, std::memory_order_relaxed); }

SceneObject::SceneObject(std::string name, Scene* scene) : name_(std::move(name)), transform_(*this), scene_(scene) {
    hierarchyChanged();
}

SceneObject::~SceneObject() { hierarchyChanged(); }

// Tag lookups are cached against the revision, so without the bump they would go on answering with
// the old tag.
void SceneObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    hierarchyChanged();
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        logError("layer " + std::to_string(layer) + " of " + path() + " is outside 0..31; kept " +
                 std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

SceneObject* SceneObject::child(int index) const {
    return index >= 0 && index < int(children_.size()) ? children_[std::size_t(index)].get() : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        // Empty steps are passed over, so "/Body//Head" finds the same object as "Body/Head", and
        // an empty path gives this object itself.
        if (!step.empty()) at = at->findChild(step);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

// Hands ownership to the caller, who must list the object again or it is freed. scene_ and
// activeInHierarchy_ keep their old values until the caller updates them.
std::unique_ptr<SceneObject> SceneObject::detach() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    MALLDAY_ASSERT(it != list.end(), "an object is listed under its parent or among its scene's roots");
    if (it == list.end()) return nullptr;
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    // Done while parent_ still names the old parent; attach does the reverse once parent_ names
    // the new one.
    transform_.carryWatchesToParents(-1);
    parent_ = nullptr;
    transform_.changed();
    hierarchyChanged();
    return self;
}

void SceneObject::attach(std::unique_ptr<SceneObject> child) {
    child->parent_ = this;
    child->transform_.carryWatchesToParents(1);
    child->transform_.changed();
    children_.push_back(std::move(child));
    hierarchyChanged();
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Checked before detaching: under its own descendant, the subtree would own itself and hang
    // from no root.
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) {
            logError("cannot put " + path() + " under its own descendant " + parent->path());
            return;
        }
    glm::vec3 position = transform_.position();
    glm::quat rotation = transform_.rotation();
    std::unique_ptr<SceneObject> self = detach();
    if (!self) return;
    if (parent) {
        // Moving into another scene (the survivors') takes the whole subtree along.
        if (parent->scene_ != scene_) moveToScene(*parent->scene_);
        parent->attach(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
        hierarchyChanged();
    }
    if (keepWorldPose) {
        transform_.setPosition(position);
        transform_.setRotation(rotation);
    }
    // Comes last, so callbacks see the new parent and final pose. Moving between two active
    // parents changes no activity and runs no callbacks.
    refreshActiveInHierarchy();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

// A root takes its scene's live flag as its parent's activity. Under an inactive parent,
// setActive(true) only records the flag, and the object wakes when the parent does.
void SceneObject::refreshActiveInHierarchy() {
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->live_);
    bool now = activeSelf_ && parentActive && !destroyPending_;
    if (now == activeInHierarchy_) return;
    if (now) propagateActivation();
    else propagateDeactivation();
}

void SceneObject::propagateActivation() {
    activeInHierarchy_ = true;
    hierarchyChanged();
    // Indexed because onWake may add components and grow the vector. One added here is woken by
    // addComponent itself, as activeInHierarchy_ is already set; the loop then reaches it and
    // finds nothing left to do.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component& c = *components_[i];
        if (!c.woken_) {
            // Set before the call, so an onWake that switches the object off and on again is not
            // entered twice.
            c.woken_ = true;
            c.onWake();
        }
        if (activeInHierarchy_ && c.enabled_) wakeAndEnable(c);
    }
    // A callback above may have deactivated us again; children follow only while we are active.
    // Waking children may re-parent them: walk the children as they were, skipping any that left.
    std::vector<Ref<SceneObject>> children;
    for (auto& c : children_) children.emplace_back(c.get());
    for (Ref<SceneObject>& child : children) {
        if (!activeInHierarchy_) break;
        if (!child || child->parent_ != this) continue;
        // A sibling's callback may have switched this child off and on, which already activated
        // it.
        if (child->activeSelf_ && !child->destroyPending_ && !child->activeInHierarchy_) child->propagateActivation();
    }
}

void SceneObject::propagateDeactivation() {
    // Leaving runs children first, in reverse order.
    for (std::size_t i = children_.size(); i-- > 0;) {
        SceneObject& child = *children_[i];
        if (child.activeInHierarchy_) child.propagateDeactivation();
    }
    activeInHierarchy_ = false;
    hierarchyChanged();
    for (std::size_t i = components_.size(); i-- > 0;) {
        Component& c = *components_[i];
        if (c.live_) disableComponent(c);
        // Outside the live_ test, since a disabled component can still have routines running.
        c.stopAllRoutines();
    }
}

void SceneObject::wakeAndEnable(Component& c) {
    if (!c.woken_) {
        c.woken_ = true;
        c.onWake();
        // onWake may have deactivated the object or disabled the component, and then onEnable must
        // not follow.
        if (!activeInHierarchy_ || !c.enabled_) return;
    }
    if (c.live_) return;
    scene_->scenes_.makeLive(c);
    c.onEnable();
}

void SceneObject::disableComponent(Component& c) {
    if (!c.live_) return;
    scene_->scenes_.makeNotLive(c);
    c.onDisable();
}

Component* SceneObject::addComponent(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    // On an active object a disabled component is still woken, just not enabled. On an inactive
    // one nothing runs until activation.
    if (activeInHierarchy_ && raw->enabled_) wakeAndEnable(*raw);
    else if (activeInHierarchy_ && !raw->woken_) {
        raw->woken_ = true;
        raw->onWake();
    }
    return raw;
}

Component* SceneObject::getComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->typeName() == typeName) return c.get();
    return nullptr;
}

// Only marks and queues, so the object stays usable for the rest of the frame. The flag keeps it
// from being queued twice and from being activated again.
void SceneObject::destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    scene_->scenes_.toDestroy_.push_back(Ref<SceneObject>(this));
}

void SceneObject::surviveLoads() {
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    if (root != this) logInfo(path() + " survives scene loads with its root " + root->path());
    Scene& survivors = scene_->scenes_.survivors();
    if (root->scene_ == &survivors) return;
    // Must precede moveToScene: detach looks for a root in scene_'s list, and would search the
    // survivors' list if scene_ had already changed.
    std::unique_ptr<SceneObject> moved = root->detach();
    if (!moved) return;
    moved->moveToScene(survivors);
    survivors.roots_.push_back(std::move(moved));
    hierarchyChanged();
}

void SceneObject::moveToScene(Scene& scene) {
    scene_ = &scene;
    hierarchyChanged();
    for (auto& c : children_) c->moveToScene(scene);
}

// Runs the callbacks but frees nothing; memory goes when the owning unique_ptr does. The whole
// active subtree is disabled first, so every onDisable in it comes before the first onDestroy.
void SceneObject::destroyNow() {
    if (activeInHierarchy_) propagateDeactivation();
    for (std::size_t i = children_.size(); i-- > 0;) children_[i]->destroyNow();
    for (std::size_t i = components_.size(); i-- > 0;) {
        Component& c = *components_[i];
        c.destroyed_ = true;
        c.stopAllRoutines();
        if (c.woken_) c.onDestroy();
    }
}

}  // namespace platform
