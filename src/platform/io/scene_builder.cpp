// Building a scene from its file: objects, components, template instances, overrides, references.
#include <deque>
#include <map>
#include <unordered_map>

#include "platform/base/log.h"
#include "platform/io/field_json.h"
#include "platform/io/io.h"
#include "platform/io/json_text.h"
#include "platform/scene/scene.h"

namespace platform {
namespace io {
namespace {

// The first fault of a load. Thrown to leave the build at once; caught in buildSceneFromText.
struct LoadError {
    std::string file;
    std::string where;
    std::string reason;
    std::vector<std::string> usedAt;  // innermost instance first
};

// Where ids and relative paths are looked up: the scene file, or one template instance in it.
// A reference looks in its own scope first, then in the scopes around it.
struct Scope {
    const Scope* parent = nullptr;
    std::string prefix;           // the ids stored in this scope start with it ("car1." or "")
    SceneObject* root = nullptr;  // the instance's root object; nullptr for the scene file
    std::string file;             // the label of the file this scope's text comes from
    std::string usedAt;           // "template 'car' used at FILE POINTER", for error lines
};

std::vector<std::string> chainOf(const Scope& scope) {
    std::vector<std::string> chain;
    for (const Scope* at = &scope; at; at = at->parent)
        if (!at->usedAt.empty()) chain.push_back(at->usedAt);
    return chain;
}

struct Template {
    json root;
    std::string label;
};

struct IdEntry {
    SceneObject* object = nullptr;
    std::string place;  // file and pointer, for "used twice" errors
};

// A reference field is bound once every object exists.
struct PendingReference {
    Component* component = nullptr;
    std::string field;
    const json* value = nullptr;  // into the scene's or a template's parsed text, alive for the load
    const Scope* scope = nullptr;
    std::string pointer;
};

// An object's keys: "id" for references, "name" (no '/'), "tag", "layer" (0..31), "active",
// local "position" (metres), "rotation" (Euler degrees or a quaternion), "scale", "components"
// (each {"type": ..., "enabled": ..., field: value...}) and "children". An instance names its
// "template" and may add "overrides" by path; an override may also add components and children.
const std::vector<std::string_view> objectKeys = {"id",       "name",     "tag",   "layer",      "active",
                                                  "position", "rotation", "scale", "components", "children"};
const std::vector<std::string_view> instanceKeys = {"template", "id",         "name",     "tag",
                                                    "layer",    "active",     "position", "rotation",
                                                    "scale",    "components", "children", "overrides"};
const std::vector<std::string_view> overrideKeys = {"name",     "tag",   "layer",      "active",        "position",
                                                    "rotation", "scale", "components", "addComponents", "addChildren"};

std::string joined(const std::vector<std::string_view>& words) {
    std::string out;
    for (std::string_view w : words) out += (out.empty() ? "" : ", ") + std::string(w);
    return out;
}

std::string child(const std::string& pointer, std::string_view key) { return pointer + "/" + pointerStep(key); }
std::string child(const std::string& pointer, std::size_t index) { return pointer + "/" + std::to_string(index); }
std::string placeOf(const std::string& file, const std::string& pointer) {
    return file + " " + (pointer.empty() ? "(top)" : pointer);
}

bool isIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

class Builder {
public:
    Builder(Scene& scene, const TemplateReader& templates) : scene_(scene), templates_(templates) {}

    void buildScene(const json& root, const std::string& label) {
        Scope& scope = scopes_.emplace_back();
        scope.file = label;
        expectObject(root, scope, "");
        checkKeys(root, {"objects"}, scope, "", "a scene file");
        auto objects = root.find("objects");
        if (objects == root.end()) return;
        expectArray(*objects, scope, "/objects");
        for (std::size_t i = 0; i < objects->size(); ++i)
            buildObject((*objects)[i], nullptr, scope, child("/objects", i));
    }

    void resolveReferences() {
        for (const PendingReference& r : pending_) {
            ObjectResolver resolve = [&](std::string_view text) { return lookup(text, *r.scope); };
            FieldProblem problem;
            bool ok = true;
            withField(*r.component, r.field,
                      [&](const FieldRef& field) { ok = readField(field, *r.value, resolve, problem); });
            if (!ok) fail(*r.scope, r.pointer + problem.where, problem.reason);
        }
    }

private:
    [[noreturn]] static void fail(const Scope& scope, std::string where, std::string reason) {
        throw LoadError{scope.file, std::move(where), std::move(reason), chainOf(scope)};
    }

    static void expectObject(const json& j, const Scope& s, const std::string& ptr) {
        if (!j.is_object()) fail(s, ptr, "expected an object, got " + jsonTypeName(j));
    }
    static void expectArray(const json& j, const Scope& s, const std::string& ptr) {
        if (!j.is_array()) fail(s, ptr, "expected an array, got " + jsonTypeName(j));
    }
    static void checkKeys(const json& j, const std::vector<std::string_view>& allowed, const Scope& s,
                          const std::string& ptr, std::string_view what) {
        for (auto& [key, value] : j.items()) {
            bool known = false;
            for (std::string_view a : allowed) known |= key == a;
            if (!known)
                fail(s, child(ptr, key),
                     "unknown key '" + key + "' in " + std::string(what) + " (known keys: " + joined(allowed) + ")");
        }
    }
    // Reads j[key] into `field` when present.
    static bool readKey(const json& j, const char* key, FieldRef field, const Scope& s, const std::string& ptr) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        FieldProblem problem;
        if (!readField(field, *it, {}, problem)) fail(s, child(ptr, key) + problem.where, problem.reason);
        return true;
    }

    // --- objects ---

    SceneObject* buildObject(const json& j, SceneObject* parent, const Scope& s, const std::string& ptr) {
        expectObject(j, s, ptr);
        if (j.contains("template")) return buildInstance(j, parent, s, ptr);
        checkKeys(j, objectKeys, s, ptr, "an object");
        std::string name = "Object";
        readName(j, name, s, ptr);
        SceneObject* object = newObject(name, parent, s, ptr);
        registerId(*object, j, s, ptr);
        applyProperties(*object, j, s, ptr);
        if (auto it = j.find("components"); it != j.end()) addComponents(*object, *it, s, child(ptr, "components"));
        if (auto it = j.find("children"); it != j.end()) addChildren(*object, *it, s, child(ptr, "children"));
        return object;
    }

    SceneObject* newObject(const std::string& name, SceneObject* parent, const Scope& s, const std::string& ptr) {
        if (++objectCount_ > MaxObjectsPerScene)
            fail(s, ptr, "more than " + std::to_string(MaxObjectsPerScene) + " objects in one scene");
        return scene_.createObject(name, parent);
    }

    static void readName(const json& j, std::string& name, const Scope& s, const std::string& ptr) {
        if (!readKey(j, "name", &name, s, ptr)) return;
        // Paths are names joined by '/': such a name could never be found.
        if (name.empty()) fail(s, child(ptr, "name"), "a name cannot be empty");
        if (name.find('/') != std::string::npos) fail(s, child(ptr, "name"), "a name cannot hold '/'");
    }

    // An "id" names the object for references ("#id"); inside a template instance it is stored
    // with the instance's prefix, so two instances never clash.
    static std::string readId(const json& j, const Scope& s, const std::string& ptr) {
        std::string id;
        if (!readKey(j, "id", &id, s, ptr)) return id;
        bool valid = !id.empty() && id.size() <= 100;
        for (char c : id) valid &= isIdCharacter(c);
        if (!valid) fail(s, child(ptr, "id"), "an id holds 1 to 100 letters, digits, '_' or '-'");
        return id;
    }

    void registerId(SceneObject& object, const json& j, const Scope& s, const std::string& ptr) {
        std::string id = readId(j, s, ptr);
        if (id.empty()) return;
        std::string full = s.prefix + id;
        auto [it, added] = ids_.try_emplace(full, IdEntry{&object, placeOf(s.file, child(ptr, "id"))});
        if (!added) fail(s, child(ptr, "id"), "id '" + full + "' is already used at " + it->second.place);
        object.setId(full);
    }

    static void applyProperties(SceneObject& object, const json& j, const Scope& s, const std::string& ptr) {
        std::string text;
        if (readKey(j, "tag", &text, s, ptr)) object.setTag(text);
        int layer = 0;
        if (readKey(j, "layer", &layer, s, ptr)) {
            if (layer < 0 || layer > 31)
                fail(s, child(ptr, "layer"), "a layer is 0 to 31, got " + std::to_string(layer));
            object.setLayer(layer);
        }
        bool active = true;
        if (readKey(j, "active", &active, s, ptr)) object.setActive(active);
        glm::vec3 v(0.0f);
        if (readKey(j, "position", &v, s, ptr)) object.transform().setLocalPosition(v);
        glm::quat q(1, 0, 0, 0);
        if (readKey(j, "rotation", &q, s, ptr)) object.transform().setLocalRotation(q);
        if (readKey(j, "scale", &v, s, ptr)) object.transform().setLocalScale(v);
    }

    void addChildren(SceneObject& parent, const json& list, const Scope& s, const std::string& ptr) {
        expectArray(list, s, ptr);
        for (std::size_t i = 0; i < list.size(); ++i) buildObject(list[i], &parent, s, child(ptr, i));
    }

    // --- components ---

    void addComponents(SceneObject& object, const json& list, const Scope& s, const std::string& ptr) {
        expectArray(list, s, ptr);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            std::string at = child(ptr, i);
            expectObject(entry, s, at);
            auto type = entry.find("type");
            if (type == entry.end()) fail(s, at, "a component needs a \"type\"");
            if (!type->is_string()) fail(s, child(at, "type"), "expected a string, got " + jsonTypeName(*type));
            const auto& typeName = type->get_ref<const std::string&>();
            std::unique_ptr<Component> made = componentTypes().create(typeName);
            if (!made) fail(s, child(at, "type"), "unknown component type '" + typeName + "' (not registered)");
            // The scene is not live: adding wakes nothing.
            Component* component = object.addComponent(std::move(made));
            applyFields(*component, entry, true, s, at);
        }
    }

    // Writes the values of `values` into the component's described fields. References are kept
    // for later; keys that name no field are errors.
    void applyFields(Component& component, const json& values, bool withType, const Scope& s, const std::string& ptr) {
        expectObject(values, s, ptr);
        class Applier final : public Describer {
        public:
            Applier(Builder& b, Component& c, const json& v, bool t, const Scope& s, const std::string& p)
                : builder(b), component(c), values(v), withType(t), scope(s), ptr(p) {}
            bool wantsOperation(std::string_view) const override { return false; }
            void visitField(std::string_view name, FieldRef field) override {
                // "type" names the component where it is created; a field of that name is not set from files.
                if (failed || (withType && name == "type")) return;
                auto it = values.find(std::string(name));
                if (it == values.end()) return;
                matched.emplace_back(name);
                FieldProblem problem;
                bool ok = isReferenceField(field) ? checkReferenceShape(field, *it, problem)
                                                  : readField(field, *it, {}, problem);
                if (!ok) {
                    failed = true;
                    where = child(ptr, name) + problem.where;
                    reason = problem.reason;
                } else if (isReferenceField(field)) {
                    builder.addPending(component, name, *it, scope, child(ptr, name));
                }
            }
            Builder& builder;
            Component& component;
            const json& values;
            bool withType;
            const Scope& scope;
            const std::string& ptr;
            std::vector<std::string> matched;
            bool failed = false;
            std::string where, reason;
        } applier(*this, component, values, withType, s, ptr);
        component.describe(applier);
        if (applier.failed) fail(s, applier.where, applier.reason);
        if (!applier.matched.empty()) component.onFieldsWritten();

        for (auto& [key, value] : values.items()) {
            if (withType && key == "type") continue;
            bool known = false;
            for (const std::string& m : applier.matched) known |= m == key;
            if (known) continue;
            // The component's enabled flag, unless the component has a field of that name.
            if (key == "enabled") {
                bool enabled = true;
                FieldProblem problem;
                if (!readField(&enabled, value, {}, problem)) fail(s, child(ptr, key), problem.reason);
                component.setEnabled(enabled);
                continue;
            }
            fail(s, child(ptr, key), std::string(component.typeName()) + " has no field '" + key + "'");
        }
    }

    void addPending(Component& component, std::string_view field, const json& value, const Scope& s, std::string ptr) {
        // A later value for the same field (an override) replaces the earlier one.
        auto key = std::make_pair(&component, std::string(field));
        PendingReference entry{&component, std::string(field), &value, &s, std::move(ptr)};
        auto [it, added] = pendingIndex_.try_emplace(key, pending_.size());
        if (added) pending_.push_back(std::move(entry));
        else pending_[it->second] = std::move(entry);
    }

    SceneObject* lookup(std::string_view text, const Scope& s) const {
        if (text.starts_with('#')) {
            std::string id(text.substr(1));
            for (const Scope* at = &s; at; at = at->parent)
                if (auto it = ids_.find(at->prefix + id); it != ids_.end()) return it->second.object;
            return nullptr;
        }
        // A path is first taken under the enclosing instances' roots, innermost first.
        for (const Scope* at = &s; at; at = at->parent)
            if (at->root)
                if (SceneObject* found = at->root->find(text)) return found;
        return scene_.find(text);
    }

    // --- templates ---

    SceneObject* buildInstance(const json& j, SceneObject* parent, const Scope& s, const std::string& ptr) {
        checkKeys(j, instanceKeys, s, ptr, "a template instance");
        std::string name;
        readKey(j, "template", &name, s, ptr);
        const Template& tpl = loadTemplate(name, s, ptr);
        std::string id = readId(j, s, ptr);

        Scope& inner = scopes_.emplace_back();
        inner.parent = &s;
        inner.prefix = id.empty() ? s.prefix : s.prefix + id + ".";
        inner.file = tpl.label;
        inner.usedAt = "template '" + name + "' used at " + placeOf(s.file, ptr);

        including_.push_back(name);
        SceneObject* root = buildObject(tpl.root, parent, inner, "");
        including_.pop_back();
        inner.root = root;

        // The instance's own keys are written in the including file and read in its scope.
        registerId(*root, j, s, ptr);
        std::string newName = root->name();
        readName(j, newName, s, ptr);
        root->setName(newName);
        applyProperties(*root, j, s, ptr);
        if (auto it = j.find("components"); it != j.end()) addComponents(*root, *it, s, child(ptr, "components"));
        if (auto it = j.find("children"); it != j.end()) addChildren(*root, *it, s, child(ptr, "children"));
        if (auto it = j.find("overrides"); it != j.end()) applyOverrides(*root, *it, name, s, child(ptr, "overrides"));
        return root;
    }

    const Template& loadTemplate(const std::string& name, const Scope& s, const std::string& instancePtr) {
        std::string ptr = child(instancePtr, "template");
        if (!isValidAssetName(name)) fail(s, ptr, "a template name holds 1 to 100 letters, digits, '_' or '-'");
        for (std::size_t i = 0; i < including_.size(); ++i) {
            if (including_[i] != name) continue;
            std::string chain;
            for (std::size_t k = i; k < including_.size(); ++k) chain += including_[k] + " -> ";
            fail(s, ptr, "template '" + name + "' includes itself: " + chain + name);
        }
        if (int(including_.size()) >= MaxTemplateDepth)
            fail(s, ptr, "templates nested deeper than " + std::to_string(MaxTemplateDepth) + " levels");
        if (auto it = cache_.find(name); it != cache_.end()) return *it->second;

        auto tpl = std::make_unique<Template>();
        std::string text, error;
        if (!templates_ || !templates_(name, text, tpl->label, error))
            fail(s, ptr, templates_ ? error : "no templates can be read here");
        std::string where, reason;
        if (!parseJsonText(text, tpl->root, where, reason)) {
            std::vector<std::string> usedAt = chainOf(s);
            usedAt.insert(usedAt.begin(), "template '" + name + "' used at " + placeOf(s.file, instancePtr));
            throw LoadError{tpl->label, where, reason, usedAt};
        }
        return *cache_.emplace(name, std::move(tpl)).first->second;
    }

    // "overrides": { "Path/From/Root": { ... } } changes objects the template built ("" is the root).
    void applyOverrides(SceneObject& root, const json& overrides, const std::string& templateName, const Scope& s,
                        const std::string& ptr) {
        expectObject(overrides, s, ptr);
        // Every path is found before any override renames what a later path walks through.
        std::vector<std::pair<SceneObject*, const json*>> targets;
        for (auto& [path, value] : overrides.items()) {
            SceneObject* target = path.empty() ? &root : root.find(path);
            if (!target) fail(s, child(ptr, path), "no object '" + path + "' in template '" + templateName + "'");
            targets.emplace_back(target, &value);
        }
        std::size_t i = 0;
        for (auto& [path, value] : overrides.items()) applyOverride(*targets[i++].first, value, s, child(ptr, path));
    }

    void applyOverride(SceneObject& target, const json& j, const Scope& s, const std::string& ptr) {
        expectObject(j, s, ptr);
        checkKeys(j, overrideKeys, s, ptr, "an override");
        std::string name = target.name();
        readName(j, name, s, ptr);
        target.setName(name);
        applyProperties(target, j, s, ptr);
        if (auto it = j.find("components"); it != j.end()) {
            std::string at = child(ptr, "components");
            expectObject(*it, s, at);
            for (auto& [type, fields] : it->items()) {
                Component* component = target.getComponent(type);
                if (!component) fail(s, child(at, type), target.path() + " has no " + type + " component");
                applyFields(*component, fields, false, s, child(at, type));
            }
        }
        if (auto it = j.find("addComponents"); it != j.end())
            addComponents(target, *it, s, child(ptr, "addComponents"));
        if (auto it = j.find("addChildren"); it != j.end()) addChildren(target, *it, s, child(ptr, "addChildren"));
    }

    Scene& scene_;
    const TemplateReader& templates_;
    std::deque<Scope> scopes_;  // a deque keeps every scope where it is while more are added
    std::map<std::string, std::unique_ptr<Template>> cache_;
    std::vector<std::string> including_;  // the templates being built, outermost first
    std::unordered_map<std::string, IdEntry> ids_;
    std::vector<PendingReference> pending_;
    std::map<std::pair<const Component*, std::string>, std::size_t> pendingIndex_;
    int objectCount_ = 0;
};

// One line, kept readable when the place is very deep or many templates led to it.
std::string describeError(const LoadError& e) {
    std::string line = "cannot load " + e.file;
    if (!e.where.empty())
        line += " at " +
                (e.where.size() <= 160 ? e.where : e.where.substr(0, 80) + "..." + e.where.substr(e.where.size() - 60));
    line += ": " + e.reason;
    std::vector<std::string> chain = e.usedAt;
    // Past four links: the two innermost and the outermost, where the scene asked for it.
    if (chain.size() > 4) chain = {chain[0], chain[1], "...", chain.back()};
    for (std::size_t i = 0; i < chain.size(); ++i) line += (i == 0 ? " (" : ", ") + chain[i];
    if (!chain.empty()) line += ")";
    return line;
}

}  // namespace
}  // namespace io

bool buildSceneFromText(std::string_view text, std::string_view label, Scene& scene, const TemplateReader& templates) {
    std::string file(label);
    if (scene.live()) {
        logError("cannot load " + file + " into scene '" + scene.name() + "': it is already live");
        return false;
    }
    try {
        io::json root;
        std::string where, reason;
        if (!io::parseJsonText(text, root, where, reason)) throw io::LoadError{file, where, reason, {}};
        io::Builder builder(scene, templates);
        builder.buildScene(root, file);
        builder.resolveReferences();
        return true;
    } catch (const io::LoadError& e) {
        logError(io::describeError(e));
    } catch (const std::exception& e) {
        logError("cannot load " + file + ": " + e.what());
    }
    return false;
}

}  // namespace platform
