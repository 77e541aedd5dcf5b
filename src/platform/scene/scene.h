// The scene facility: scenes of objects with components, loading and the lifecycle of components.
//
// Lifecycle rules:
// - A component wakes (onWake) once, when its object is first active in the hierarchy of a live
//   scene; onEnable follows the wake and every later activation while the component is enabled.
//   Activation runs parent first, and per object component by component (wake, then enable).
// - onFirstFrame runs once per component, in the first-frames phase of the frame after it was
//   first enabled, before its first onFrame. onPhysicsStep, onFrame and onAfterFrame reach only
//   components that are enabled, active in the hierarchy and past their first frame.
// - Deactivating an object disables its enabled components (onDisable), children first in reverse
//   order, and stops their routines. Disabling a component leaves its routines running.
// - destroy() marks an object; at the end of the frame it is disabled and its woken components get
//   onDestroy, children first; handles to it turn empty. A component never woken gets no onDestroy.
// - Loading a scene (load, loadAsync, reload) happens at the end of the frame: the new scene is
//   built first; if it cannot be built the old one stays. Otherwise every object of the old scene
//   is destroyed as above (its routines end with it), then the new scene goes live and wakes.
//   Objects marked with surviveLoads() live in the survivors' scene and are kept.
// - Objects created or activated during a frame wake at once and get their first frame in the next.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace platform {

class Scenes;

class Scene {
public:
    Scene(std::string name, Scenes& scenes);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool live() const { return live_; }
    Scenes& scenes() const { return scenes_; }

    // A new object under `parent` or at the root. In a live scene it wakes at once when active.
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // Root object by name, then a '/'-separated path under it.
    SceneObject* find(std::string_view path) const;

private:
    friend class Scenes;
    friend class SceneObject;

    void goLive();
    void destroyAll();

    std::string name_;
    Scenes& scenes_;
    bool live_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

// An asynchronous load: progress rises over a few frames; the scene is replaced when done.
struct SceneLoad {
    std::string name;
    float progress = 0.0f;
    bool done = false;
    bool failed = false;
};

class Scenes {
public:
    // Builds the named scene's objects into `scene` (not yet live). Returns false on failure,
    // having logged why; the current scene then stays.
    using Builder = std::function<bool(std::string_view name, Scene& scene)>;

    Scenes();
    ~Scenes();
    Scenes(const Scenes&) = delete;
    Scenes& operator=(const Scenes&) = delete;

    void setBuilder(Builder builder) { builder_ = std::move(builder); }

    Scene* active() const { return active_.get(); }
    Scene& survivors() const { return *survivors_; }
    // The active scene then the survivors' scene.
    std::vector<Scene*> loaded() const;

    // Replaces the active scene with a live empty one at once (tests, tools).
    Scene& createEmpty(std::string name);
    // Loads at the end of this frame.
    void load(std::string_view name);
    std::shared_ptr<const SceneLoad> loadAsync(std::string_view name);
    void reload();
    bool loadPending() const { return bool(pending_); }
    // The load under way (its progress for a loading bar), or empty.
    std::shared_ptr<const SceneLoad> pendingLoad() const { return pending_ ? pending_->progress : nullptr; }
    // Builds and loads the named scene now (start-up, tests). Returns false if it failed.
    bool loadNow(std::string_view name);

    // Object by path over every loaded scene ("Root/Child").
    SceneObject* find(std::string_view path) const;
    // First active object with the tag, and all of them.
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;

    // --- The frame phases, called by the engine's loop in this order ---
    void runPhysicsStep();
    void runFirstFrames();
    void runFrame();
    void runAfterFrame();
    void runIkPass(int layer);
    void runGui();
    void broadcastAppPause(bool paused);
    void broadcastAppQuit();
    // Destroys marked objects, then carries out a pending load.
    void endOfFrame();

    // Told after a scene went live and before one is torn down (physics worlds, navigation).
    void addSceneListener(std::function<void(Scene&)> loaded, std::function<void(Scene&)> unloading);

    int liveComponentCount() const;
    static Scenes& current();
    static void setCurrent(Scenes* scenes);

private:
    friend class SceneObject;
    friend class Component;
    friend class Scene;

    struct PendingLoad {
        std::shared_ptr<SceneLoad> progress;
        bool async = false;
        int stage = 0;
        std::unique_ptr<Scene> built;
    };

    void makeLive(Component& component);
    void makeNotLive(Component& component);
    template <class Call>
    void forEachStarted(std::uint8_t unusedBit, Call call);
    std::unique_ptr<Scene> build(std::string_view name);
    void replaceActive(std::unique_ptr<Scene> next);
    void sweepDestroyed();
    void compactLive();

    Builder builder_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> survivors_;
    std::unique_ptr<PendingLoad> pending_;
    std::vector<Component*> live_;  // nulled when a component leaves; compacted at frame end
    // Per frame phase, the slots of live_ whose components take part in it, in live_'s order:
    // most components have no use for most phases, and a frame should not visit them all five
    // times. A list goes stale when the set can grow or the slots move; slots emptied or
    // callbacks found empty since are passed by on the way and drop out at the next rebuild.
    struct PhaseList {
        std::vector<std::uint32_t> slots;
        bool stale = true;
        bool running = false;
    };
    std::array<PhaseList, 5> phases_;
    std::size_t holes_ = 0;          // emptied slots of live_ not yet compacted
    std::size_t awaitingFirst_ = 0;  // live components that may still be waiting for their first frame
    void phasesStale();
    std::vector<Ref<SceneObject>> toDestroy_;
    std::vector<std::function<void(Scene&)>> loadedListeners_, unloadingListeners_;

    // Tag lookups kept while SceneObject::hierarchyRevision() stays where they were made.
    struct TagLookup {
        std::uint64_t revision = 0;
        std::vector<SceneObject*> found;
    };
    static constexpr std::size_t kMaxTagLookups = 64;
    const std::vector<SceneObject*>& tagged(std::string_view tag) const;
    mutable std::map<std::string, TagLookup, std::less<>> tagLookups_;
};

template <class T>
std::vector<T*> Scenes::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (Scene* scene : loaded())
        for (auto& root : scene->roots())
            for (T* t : root->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

}  // namespace platform
