// Scenes as data: component types by name, field values as JSON, and scene and template files.
//
// A scene file (assets/scenes/NAME.json) lists root objects; a template file (assets/templates/
// NAME.json) holds one object tree that scenes and other templates include. The format is
// described in docs/scenes.md. Loading is all or nothing: a bad file builds no object, logs one
// error line (file, JSON pointer or line, reason) and the current scene stays.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/component.h"
#include "platform/scene/describe.h"

namespace platform {

class Scene;
class Scenes;
class SceneObject;

// --- Component types by name ---

// The platform's registry of component types, so files can name them. Game code registers its
// types from explicit registration functions at start-up, on the main thread (static
// initialisers would be dropped from static libraries).
class ComponentTypes {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // Registers T under T::TypeName (see MALLDAY_COMPONENT); T is default-constructed by create().
    // Registering the same type again does nothing; another type under a taken name replaces it
    // and logs an error.
    template <class T>
    void registerType() {
        static_assert(std::is_base_of_v<Component, T>, "component types derive from Component");
        static_assert(std::is_default_constructible_v<T>, "files create components with their default constructor");
        add(T::TypeName, &typeTag<T>, [] { return std::unique_ptr<Component>(new T()); });
    }

    // A new component of the named type, or nullptr when no such type is registered.
    std::unique_ptr<Component> create(std::string_view name) const;
    bool has(std::string_view name) const;
    std::vector<std::string> names() const;  // sorted

private:
    template <class T>
    static inline const char typeTag = 0;  // one address per registered class
    void add(std::string_view name, const void* tag, Factory factory);

    struct Entry {
        const void* tag = nullptr;
        Factory factory;
    };
    std::map<std::string, Entry, std::less<>> types_;
};

// The process-wide registry.
ComponentTypes& componentTypes();

// --- Field values as JSON ---
//
// bool, int, float, double and string fields are JSON booleans, numbers and strings; vec2/vec3/
// vec4 (colours too) are arrays of 2, 3 or 4 numbers; a quaternion is written as Euler degrees
// [x, y, z] and read from those or from 4 numbers [x, y, z, w]; an enum is its integer; lists are
// arrays. A reference is "#id" (an object's id), a '/'-separated path from a root, or null.
// Checks are strict: a value of the wrong JSON type is refused with the reason.

// Finds the object a reference string names ("#id" or a path). Returns nullptr when none does.
using ObjectResolver = std::function<SceneObject*(std::string_view reference)>;

// Resolves over every loaded scene: "#id" by SceneObject::id(), a path with Scenes::find.
ObjectResolver sceneObjectResolver(const Scenes& scenes);
SceneObject* findObjectById(const Scenes& scenes, std::string_view id);
// How a reference to `object` is written: "#id" when it has an id, else its path; null if none.
nlohmann::json referenceToJson(const SceneObject* object);

// How a JSON value's type reads in an error line ("a string", "an array", "null").
std::string jsonTypeName(const nlohmann::json& value);

// One field of a component by its described name. On failure `error` says why and nothing is
// changed. Setting a reference field needs `resolve` unless the value is null.
bool getField(Component& component, std::string_view name, nlohmann::json& out, std::string& error);
bool setField(Component& component, std::string_view name, const nlohmann::json& value, std::string& error,
              const ObjectResolver& resolve = {});

// { "type": ..., "enabled": ..., "fields": [ {"name", "kind", "value"[, "target"]} ...],
//   "operations": [ {"name", "parameters": [kind...], "result": kind} ...] } for inspectors.
nlohmann::json describeToJson(Component& component);

// The same conversions on one described field (valid only inside the describe call).
nlohmann::json fieldToJson(const FieldRef& field);
bool fieldFromJson(const FieldRef& field, const nlohmann::json& value, std::string& error,
                   const ObjectResolver& resolve = {});
// "bool", "int", "float", "double", "string", "vec2", "vec3", "vec4", "quat", "reference",
// "references", "enum", "ints", "floats", "strings", "vec3s".
std::string_view fieldKindName(const FieldRef& field);

// --- Copies ---

// A copy of `original` and everything under it, as a new child of `parent` (at the root of the
// original's scene when null): name, tag, layer, local pose, and each component made anew with the
// values of its described fields (references keep pointing where the original's point). Parts
// that are not described (a mesh built at run time) are not copied. Wakes when active.
SceneObject* copyObject(const SceneObject& original, SceneObject* parent);

// --- Scene and template files ---

// Limits on what a file may hold; beyond them the load fails with a clear line.
inline constexpr std::size_t MaxSceneFileBytes = 16u * 1024u * 1024u;
inline constexpr int MaxJsonDepth = 64;      // nested arrays and objects in one file
inline constexpr int MaxTemplateDepth = 16;  // templates inside templates
inline constexpr int MaxObjectsPerScene = 100000;

// Scene and template names: letters, digits, '_' and '-' only (1..100 characters), so a name
// can never leave its folder.
bool isValidAssetName(std::string_view name);

// Reads a template's text by name. Returns false with `error` set when it cannot (missing, too
// large); `label` names the source in error lines (the file path).
using TemplateReader =
    std::function<bool(std::string_view name, std::string& text, std::string& label, std::string& error)>;
// Templates from FOLDER/NAME.json.
TemplateReader templatesInFolder(std::string folder);

// Builds the objects of a scene file's text into `scene`, which must not be live yet (nothing
// wakes while building; the scene wakes when it goes live). `label` names the text in error lines.
// On failure logs one error line and returns false; the scene may then hold part of the objects
// and is to be thrown away, as Scenes does with a scene whose builder failed.
bool buildSceneFromText(std::string_view text, std::string_view label, Scene& scene, const TemplateReader& templates);
bool buildSceneFromFile(const std::string& path, Scene& scene, const TemplateReader& templates);

// Makes `scenes` load NAME from ASSETS/scenes/NAME.json, with templates from ASSETS/templates.
void installSceneBuilder(Scenes& scenes, std::string assetsFolder);

}  // namespace platform
