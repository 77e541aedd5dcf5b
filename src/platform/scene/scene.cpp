// Scenes: the live component list, the frame phases, destruction and scene loading.
#include "platform/scene/scene.h"

#include <algorithm>
#include <bit>

#include "platform/base/log.h"
#include "platform/time/clock.h"

namespace platform {
namespace {
Scenes* currentScenes = nullptr;
}

// --- Scene ---

Scene::Scene(std::string name, Scenes& scenes) : name_(std::move(name)), scenes_(scenes) {}

Scene::~Scene() { destroyAll(); }

SceneObject* Scene::createObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(std::move(name), this);
    SceneObject* raw = object.get();
    if (parent) {
        parent->attach(std::move(object));
        raw->scene_ = parent->scene_;
    } else {
        roots_.push_back(std::move(object));
        SceneObject::hierarchyChanged();
    }
    raw->refreshActiveInHierarchy();
    return raw;
}

SceneObject* Scene::find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* found = root->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::goLive() {
    live_ = true;
    // Waking may move roots away (surviveLoads) or add new ones: walk the roots as they were.
    std::vector<Ref<SceneObject>> roots;
    for (auto& root : roots_) roots.emplace_back(root.get());
    for (Ref<SceneObject>& root : roots)
        if (root) root->refreshActiveInHierarchy();
}

void Scene::destroyAll() {
    for (std::size_t i = roots_.size(); i-- > 0;) roots_[i]->destroyNow();
    live_ = false;
    // Freed last to first, the way they were torn down.
    while (!roots_.empty()) roots_.pop_back();
}

// --- Scenes ---

Scenes::Scenes()
    : active_(std::make_unique<Scene>("", *this)), survivors_(std::make_unique<Scene>("Survivors", *this)) {
    survivors_->live_ = true;
}

Scenes::~Scenes() {
    active_.reset();
    survivors_.reset();
    if (currentScenes == this) currentScenes = nullptr;
}

std::vector<Scene*> Scenes::loaded() const { return {active_.get(), survivors_.get()}; }

Scene& Scenes::createEmpty(std::string name) {
    auto scene = std::make_unique<Scene>(std::move(name), *this);
    replaceActive(std::move(scene));
    return *active_;
}

void Scenes::load(std::string_view name) {
    pending_ = std::make_unique<PendingLoad>();
    pending_->progress = std::make_shared<SceneLoad>(SceneLoad{std::string(name)});
}

std::shared_ptr<const SceneLoad> Scenes::loadAsync(std::string_view name) {
    load(name);
    pending_->async = true;
    return pending_->progress;
}

void Scenes::reload() { load(active_->name()); }

bool Scenes::loadNow(std::string_view name) {
    std::unique_ptr<Scene> built = build(name);
    if (!built) return false;
    replaceActive(std::move(built));
    return true;
}

std::unique_ptr<Scene> Scenes::build(std::string_view name) {
    auto scene = std::make_unique<Scene>(std::string(name), *this);
    if (!builder_) {
        logError("cannot load scene '" + std::string(name) + "': no scene builder");
        return nullptr;
    }
    if (!builder_(name, *scene)) {
        logError("scene '" + std::string(name) + "' was not loaded; the current scene stays");
        return nullptr;
    }
    return scene;
}

void Scenes::replaceActive(std::unique_ptr<Scene> next) {
    if (active_->live_)
        for (auto& listener : unloadingListeners_) listener(*active_);
    active_->destroyAll();
    active_ = std::move(next);
    SceneObject::hierarchyChanged();
    active_->goLive();
    if (!active_->name().empty()) logInfo("scene '" + active_->name() + "' loaded");
    for (auto& listener : loadedListeners_) listener(*active_);
}

SceneObject* Scenes::find(std::string_view path) const {
    for (Scene* scene : loaded())
        if (SceneObject* found = scene->find(path)) return found;
    return nullptr;
}

namespace {

// The active objects tagged `tag` at or under `o`, parents before children, in child order.
void collectTagged(SceneObject& o, std::string_view tag, std::vector<SceneObject*>& out) {
    if (!o.activeInHierarchy()) return;
    if (o.compareTag(tag)) out.push_back(&o);
    for (int i = 0, n = o.childCount(); i < n; ++i) collectTagged(*o.child(i), tag, out);
}

}  // namespace

const std::vector<SceneObject*>& Scenes::tagged(std::string_view tag) const {
    // Game code asks for the main camera and the crowd every frame, over trees of thousands of
    // objects that rarely change: the answer is kept until a tag, the trees or activity move.
    const std::uint64_t now = SceneObject::hierarchyRevision();
    auto it = tagLookups_.find(tag);
    if (it == tagLookups_.end()) {
        if (tagLookups_.size() >= kMaxTagLookups) tagLookups_.clear();  // tags from outside, not the game's few
        it = tagLookups_.emplace(std::string(tag), TagLookup{}).first;
    }
    TagLookup& lookup = it->second;
    if (lookup.revision != now) {
        lookup.found.clear();
        for (Scene* scene : loaded())
            for (auto& root : scene->roots()) collectTagged(*root, tag, lookup.found);
        lookup.revision = now;
    }
    return lookup.found;
}

SceneObject* Scenes::findWithTag(std::string_view tag) const {
    const std::vector<SceneObject*>& found = tagged(tag);
    return found.empty() ? nullptr : found.front();
}

std::vector<SceneObject*> Scenes::findAllWithTag(std::string_view tag) const { return tagged(tag); }

void Scenes::makeLive(Component& c) {
    c.live_ = true;
    if (!c.firstFrameDone_) c.enabledFrame_ = Clock::current().frameCount();
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
    if (!c.firstFrameDone_) ++awaitingFirst_;
    phasesStale();
}

void Scenes::phasesStale() {
    for (PhaseList& phase : phases_) phase.stale = true;
}

void Scenes::makeNotLive(Component& c) {
    c.live_ = false;
    if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
        live_[c.liveIndex_] = nullptr;
        ++holes_;
    }
}

int Scenes::liveComponentCount() const {
    return int(std::count_if(live_.begin(), live_.end(), [](Component* c) { return c != nullptr; }));
}

// Walks the components live when the phase began; ones that leave meanwhile are skipped, ones
// that arrive wait for their first frame.
template <class Call>
void Scenes::forEachStarted(std::uint8_t unusedBit, Call call) {
    auto takesPart = [unusedBit](const Component* c) { return c && c->firstFrameDone_ && !(c->unused_ & unusedBit); };
    PhaseList& phase = phases_[std::size_t(std::countr_zero(unsigned(unusedBit)))];
    if (phase.running) {
        // Called again from inside its own phase: the list is in use, so walk every slot.
        for (std::size_t i = 0, n = live_.size(); i < n; ++i)
            if (takesPart(live_[i])) call(*live_[i]);
        return;
    }
    if (phase.stale) {
        phase.slots.clear();
        for (std::size_t i = 0, n = live_.size(); i < n; ++i)
            if (takesPart(live_[i])) phase.slots.push_back(std::uint32_t(i));
        phase.stale = false;
    }
    // Components that arrive meanwhile come after these slots and wait for their first frame;
    // ones that leave or turn out to have nothing for this phase are passed by.
    phase.running = true;
    bool dropped = false;
    for (std::uint32_t slot : phase.slots) {
        Component* c = live_[slot];
        if (!takesPart(c)) {
            dropped = true;
            continue;
        }
        call(*c);
        dropped |= (c->unused_ & unusedBit) != 0;
    }
    phase.running = false;
    if (dropped) phase.stale = true;
}

void Scenes::runPhysicsStep() {
    forEachStarted(Component::kNoPhysicsStep, [](Component& c) { c.onPhysicsStep(); });
}

void Scenes::runFirstFrames() {
    // Nothing has waited since the last look: no need to visit every live component.
    if (awaitingFirst_ == 0) return;
    std::uint64_t frame = Clock::current().frameCount();
    // Counted again on the way; components made live meanwhile add themselves.
    awaitingFirst_ = 0;
    for (std::size_t i = 0, n = live_.size(); i < n; ++i) {
        Component* c = live_[i];
        if (!c || c->firstFrameDone_) continue;
        if (c->enabledFrame_ < frame) {
            c->firstFrameDone_ = true;
            phasesStale();
            c->onFirstFrame();
        } else {
            ++awaitingFirst_;
        }
    }
}

void Scenes::runFrame() {
    forEachStarted(Component::kNoFrame, [](Component& c) { c.onFrame(); });
}

void Scenes::runAfterFrame() {
    forEachStarted(Component::kNoAfterFrame, [](Component& c) { c.onAfterFrame(); });
}

void Scenes::runIkPass(int layer) {
    forEachStarted(Component::kNoIkPass, [layer](Component& c) { c.onIkPass(layer); });
}

void Scenes::runGui() {
    forEachStarted(Component::kNoGui, [](Component& c) { c.onGui(); });
}

void Scenes::broadcastAppPause(bool paused) {
    for (std::size_t i = 0, n = live_.size(); i < n; ++i)
        if (Component* c = live_[i]) c->onAppPause(paused);
}

void Scenes::broadcastAppQuit() {
    for (std::size_t i = 0, n = live_.size(); i < n; ++i)
        if (Component* c = live_[i]) c->onAppQuit();
}

void Scenes::sweepDestroyed() {
    // onDestroy may destroy more: keep sweeping until nothing is marked.
    while (!toDestroy_.empty()) {
        std::vector<Ref<SceneObject>> batch;
        batch.swap(toDestroy_);
        for (Ref<SceneObject>& ref : batch) {
            SceneObject* object = ref.get();
            if (!object) continue;
            // A child whose parent is also marked goes with the parent.
            bool parentMarked = false;
            for (SceneObject* p = object->parent(); p; p = p->parent()) parentMarked |= p->destroyPending();
            if (parentMarked) continue;
            object->destroyNow();
            std::unique_ptr<SceneObject> freed = object->detach();
        }
    }
}

void Scenes::compactLive() {
    if (holes_ == 0) return;
    holes_ = 0;
    phasesStale();
    std::size_t out = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        if (!live_[i]) continue;
        live_[i]->liveIndex_ = out;
        live_[out++] = live_[i];
    }
    live_.resize(out);
}

void Scenes::endOfFrame() {
    sweepDestroyed();
    if (pending_) {
        PendingLoad& load = *pending_;
        if (load.async && load.stage == 0) {
            // First frame: the request is seen; the scene is built in the next.
            load.progress->progress = 0.1f;
            load.stage = 1;
        } else if (load.async && load.stage == 1) {
            load.built = build(load.progress->name);
            load.progress->progress = 0.9f;
            load.stage = 2;
            if (!load.built) {
                load.progress->failed = true;
                load.progress->done = true;
                pending_.reset();
            }
        } else {
            std::unique_ptr<Scene> next = load.async ? std::move(load.built) : build(load.progress->name);
            std::shared_ptr<SceneLoad> progress = load.progress;
            pending_.reset();
            if (next) {
                replaceActive(std::move(next));
                progress->progress = 1.0f;
            } else {
                progress->failed = true;
            }
            progress->done = true;
        }
    }
    compactLive();
}

void Scenes::addSceneListener(std::function<void(Scene&)> loaded, std::function<void(Scene&)> unloading) {
    if (loaded) loadedListeners_.push_back(std::move(loaded));
    if (unloading) unloadingListeners_.push_back(std::move(unloading));
}

Scenes& Scenes::current() {
    static Scenes* fallback = new Scenes();
    return currentScenes ? *currentScenes : *fallback;
}

void Scenes::setCurrent(Scenes* scenes) { currentScenes = scenes; }

}  // namespace platform
