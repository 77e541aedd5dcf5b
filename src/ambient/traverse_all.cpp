// The three passes of traverseALL over the object and its active descendants.
#include "ambient/traverse_all.h"

#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"

namespace {
// Active under the root by the objects' own flags: the pass on waking runs before the children
// have been told they are active.
bool activeUnder(const platform::SceneObject& object, const platform::SceneObject& root) {
    for (const platform::SceneObject* o = &object; o; o = o->parent()) {
        if (!o->activeSelf()) return false;
        if (o == &root) return true;
    }
    return false;
}

template <class T>
std::vector<T*> activeComponents(const platform::SceneObject& root) {
    std::vector<T*> out;
    for (T* t : root.getComponentsInChildren<T>(true))
        if (activeUnder(t->object(), root)) out.push_back(t);
    return out;
}

int countObjects(const platform::SceneObject& object) {
    if (!object.activeSelf()) return 0;
    int n = 1;
    for (int i = 0; i < object.childCount(); ++i) n += countObjects(*object.child(i));
    return n;
}
}  // namespace

void traverseALL::onWake() {
    if (whatDoYouWantToDo == types_::def) makeTriggers();
}

void traverseALL::onFirstFrame() {
    if (whatDoYouWantToDo == types_::setColliders) setColliders();
    else if (whatDoYouWantToDo == types_::testTraverser) testTraverser();
}

// The scene keeps components for the object's life, so "removing" a joint or a body switches it
// off: it leaves the physics world and its colliders turn static, as if it were gone.
void traverseALL::makeTriggers() {
    for (platform::Collider* collider : activeComponents<platform::Collider>(object())) {
        collider->setTrigger(true);
        platform::SceneObject& owner = collider->object();
        for (platform::Joint* joint : owner.getComponents<platform::Joint>()) joint->setEnabled(false);
        if (auto* body = owner.getComponent<platform::Rigidbody>()) body->setEnabled(false);
    }
}

void traverseALL::setColliders() {
    int count = 0;
    platform::SceneObject* ziddi = object().findChild("ziddi");
    for (platform::MeshRenderer* renderer : activeComponents<platform::MeshRenderer>(object())) {
        platform::SceneObject& owner = renderer->object();
        if (owner.getComponent<platform::Collider>()) continue;
        ++count;
        platform::MeshRef mesh = renderer->mesh();
        bool added = false;
        if (mesh && !mesh->data().empty()) {
            auto* collider = owner.addComponent<platform::MeshCollider>();
            collider->setMesh(mesh->data().positions, mesh->data().indices, renderer->meshMatrix());
            added = !collider->triangles().empty();
        }
        if (!added && ziddi && ziddi != &owner) owner.setParent(ziddi);
    }
    lastCount_ = count;
    platform::logInfo(std::to_string(count));
}

void traverseALL::testTraverser() {
    platform::logInfo(std::to_string(object().childCount()));
    platform::logInfo(std::to_string(activeComponents<platform::MeshRenderer>(object()).size()));
    platform::logInfo(std::to_string(countObjects(object())));
}

void traverseALL::describe(platform::Describer& d) { MALLDAY_FIELDS(d, whatDoYouWantToDo); }
