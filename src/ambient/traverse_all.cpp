// The three passes of traverseALL over the object and its active descendants.
#include "ambient/traverse_all.h"

#include <string>

#include "platform/app/log.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"

namespace {
int countObjects(const platform::SceneObject& object) {
    if (!object.activeInHierarchy()) return 0;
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
    for (platform::Collider* collider : object().getComponentsInChildren<platform::Collider>()) {
        collider->isTrigger = true;
        platform::SceneObject& owner = collider->object();
        for (platform::Joint* joint : owner.getComponents<platform::Joint>()) joint->setEnabled(false);
        if (auto* body = owner.getComponent<platform::Rigidbody>()) body->setEnabled(false);
    }
}

void traverseALL::setColliders() {
    int count = 0;
    platform::SceneObject* ziddi = object().findChild("ziddi");
    for (platform::MeshRenderer* renderer : object().getComponentsInChildren<platform::MeshRenderer>()) {
        platform::SceneObject& owner = renderer->object();
        if (owner.getComponent<platform::Collider>()) continue;
        ++count;
        platform::MeshRef mesh = renderer->mesh();
        bool added = false;
        if (mesh && !mesh->data().empty()) {
            auto* collider = owner.addComponent<platform::MeshCollider>();
            collider->setMesh(mesh->data().positions, mesh->data().indices, renderer->meshMatrix());
            added = !collider->triangles.empty();
        }
        if (!added && ziddi && ziddi != &owner) owner.setParent(ziddi);
    }
    lastCount_ = count;
    platform::logInfo(std::to_string(count));
}

void traverseALL::testTraverser() {
    platform::logInfo(std::to_string(object().childCount()));
    platform::logInfo(std::to_string(object().getComponentsInChildren<platform::MeshRenderer>().size()));
    platform::logInfo(std::to_string(countObjects(object())));
}

void traverseALL::describe(platform::Describer& d) { d.field("whatDoYouWantToDo", whatDoYouWantToDo); }
