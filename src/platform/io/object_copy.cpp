// Copies of scene objects made through the described fields, as a template's instances are.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/io/io.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

// Duplicates a scene object with its components and children inside a scene. For each component,
// one describer turns the described fields into JSON values keyed by name, and a second describer
// visits a newly created component of the same type and reads those values back in. The copy goes
// parent first, then components, then children by recursion.
class FieldReader final : public Describer {
public:
    void visitField(std::string_view name, FieldRef field) override { values[std::string(name)] = fieldToJson(field); }
    // The transparent comparator lets find() take a string_view without building a string. If a
    // name is visited twice, the later value stays.
    std::map<std::string, nlohmann::json, std::less<>> values;
};

class FieldWriter final : public Describer {
public:
    FieldWriter(const FieldReader& source, const ObjectResolver& resolve, const SceneObject& copy)
        : source_(source), resolve_(resolve), copy_(copy) {}
    void visitField(std::string_view name, FieldRef field) override {
        auto value = source_.values.find(name);
        // A field the source did not describe keeps the value the new component was created with.
        if (value == source_.values.end()) return;
        std::string error;
        // A failed field is logged and the remaining fields are still copied.
        if (!fieldFromJson(field, value->second, error, resolve_))
            logError("copy of " + copy_.path() + ": field '" + std::string(name) + "' not copied: " + error);
    }

private:
    const FieldReader& source_;
    const ObjectResolver& resolve_;
    const SceneObject& copy_;
};

SceneObject* copyInto(const SceneObject& original, Scene& scene, SceneObject* parent, const ObjectResolver& resolve) {
    SceneObject* copy = scene.createObject(original.name(), parent);
    copy->setActive(false);  // nothing wakes before its fields are set
    copy->setTag(original.tag());
    copy->setLayer(original.layer());
    Transform& t = copy->transform();
    t.setLocalPosition(original.transform().localPosition());
    t.setLocalRotation(original.transform().localRotation());
    t.setLocalScale(original.transform().localScale());
    for (const auto& component : original.components()) {
        std::unique_ptr<Component> made = componentTypes().create(component->typeName());
        if (!made) {
            logError("copy of " + original.path() + ": component type " + std::string(component->typeName()) +
                     " is not registered; left out");
            continue;
        }
        // A fresh reader for each component keeps values from leaking into a later one with equal
        // field names. The writer refers to it, so it must outlive the describe call below.
        FieldReader reader;
        component->describe(reader);
        FieldWriter writer(reader, resolve, *copy);
        made->describe(writer);
        made->setEnabled(component->enabled());
        copy->addComponent(std::move(made));
    }
    for (int i = 0; i < original.childCount(); ++i) copyInto(*original.child(i), scene, copy, resolve);
    return copy;
}

}  // namespace

SceneObject* copyObject(const SceneObject& original, SceneObject* parent) {
    // A given parent decides the scene, even when the original lives in another one.
    Scene* scene = parent ? parent->scene() : original.scene();
    if (!scene) {
        logError("copyObject: " + original.path() + " belongs to no scene");
        return nullptr;
    }
    ObjectResolver resolve = sceneObjectResolver(scene->scenes());
    SceneObject* copy = copyInto(original, *scene, parent, resolve);
    // Comes last, once the root copy has its components and descendants.
    copy->setActive(original.activeSelf());
    return copy;
}

}  // namespace platform
