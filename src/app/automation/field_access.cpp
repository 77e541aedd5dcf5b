// Reading and writing fields and calling operations by name, with errors a script writer can act on.
#include "app/automation/field_access.h"

#include <cmath>
#include <limits>

#include "app/automation/object_paths.h"
#include "app/automation/request.h"
#include "platform/io/io.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene.h"

namespace automation {
namespace {

using json = nlohmann::json;

// Turns names and JSON values into reads, writes and calls on one scene object, and reports a
// mismatch as a RequestError that lists what would have fitted. An address whose component is one
// of the two pseudo names goes to the object or its transform through fixed chains of name tests;
// other names are looked up with findComponent and go through platform reflection. readField is
// tryReadField with a missing component made an error. Writes and calls check and convert their
// JSON before they touch the object. Nothing is remembered between requests.
constexpr std::string_view kObjectPseudo = "SceneObject";
constexpr std::string_view kTransformPseudo = "Transform";

// A type appears once per component, so the error text also shows how many of it the object has.
std::vector<std::string> componentNames(const platform::SceneObject& object) {
    std::vector<std::string> names;
    for (auto& c : object.components()) names.emplace_back(c->typeName());
    return names;
}

// Used on the "fields" and "operations" arrays of a component description. An entry without a name
// gives an empty string.
std::vector<std::string> namesIn(const json& list) {
    std::vector<std::string> names;
    for (const json& entry : list) names.push_back(entry.value("name", ""));
    return names;
}

// The throwing form of findComponent, for callers that cannot go on without the component.
platform::Component& resolveComponent(platform::SceneObject& object, std::string_view type, int index) {
    if (platform::Component* c = findComponent(object, type, index)) return *c;
    std::string where = "'" + object.path() + "'";
    // Asked for number 2 where only number 0 exists, the error says that the number is wrong; with
    // none of the type there, it lists what the object has instead. Index 0 needs no second
    // lookup, as the one above has just failed for it.
    if (index > 0 && findComponent(object, type, 0))
        throw RequestError("no component " + std::string(type) + " number " + std::to_string(index) + " on " + where);
    throw RequestError("no component " + std::string(type) + " on " + where +
                       " (it has: " + joinNames(componentNames(object)) + ")");
}

json vec3Json(glm::vec3 v) { return json::array({v.x, v.y, v.z}); }

// All three numbers are converted before the caller's setter runs, so a bad third element leaves
// the transform as it was.
glm::vec3 vec3From(const json& value, std::string_view field) {
    if (!value.is_array() || value.size() != 3)
        throw RequestError("wrong value type for " + std::string(field) + ": expected an array of 3 numbers, got " +
                           brief(value));
    glm::vec3 out;
    // Errors name the element, such as "position[1]". The limits passed are those of float, since
    // a double such as 1e300 has no float to be cast to.
    for (int i = 0; i < 3; ++i)
        out[i] =
            float(numberValue(value[std::size_t(i)], std::string(field) + "[" + std::to_string(i) + "]",
                              -double(std::numeric_limits<float>::max()), double(std::numeric_limits<float>::max())));
    return out;
}

// Gives false and leaves `out` alone for an unknown name; the caller then throws with the list of
// fields.
bool readObjectField(platform::SceneObject& o, std::string_view field, json& out) {
    if (field == "name") out = o.name();
    else if (field == "tag") out = o.tag();
    else if (field == "layer") out = o.layer();
    else if (field == "active") out = o.activeSelf();
    else if (field == "activeInHierarchy") out = o.activeInHierarchy();
    else if (field == "id") out = o.id();
    else return false;
    return true;
}

// Vectors come out as arrays of three numbers, the shape vec3From takes, so a value read here can
// be written back. An unknown name gives false, as in readObjectField.
bool readTransformField(platform::SceneObject& o, std::string_view field, json& out) {
    platform::Transform& t = o.transform();
    if (field == "position") out = vec3Json(t.position());
    else if (field == "localPosition") out = vec3Json(t.localPosition());
    else if (field == "eulerAngles") out = vec3Json(t.eulerDegrees());
    else if (field == "localEulerAngles") out = vec3Json(t.localEulerDegrees());
    else if (field == "localScale") out = vec3Json(t.localScale());
    else return false;
    return true;
}

// The two lists are written by hand. A field added to the read or write chains has to be added
// here too, or the error will not mention it.
[[noreturn]] void noSuchPseudoField(std::string_view pseudo, std::string_view field) {
    std::string known = pseudo == kObjectPseudo ? "name, tag, layer, active, activeInHierarchy, id"
                                                : "position, localPosition, eulerAngles, localEulerAngles, localScale";
    throw RequestError("no field '" + shown(field) + "' on " + std::string(pseudo) + " (fields: " + known + ")");
}

// The type is tested first because get would throw the JSON library's own exception, not a
// RequestError naming the field.
std::string expectString(const json& value, std::string_view field) {
    if (!value.is_string())
        throw RequestError("wrong value type for " + std::string(field) + ": expected a string, got " + brief(value));
    return value.get<std::string>();
}

// A name a path can reach: not empty, and no '/' (which would split it into two steps).
std::string reachableName(std::string name) {
    if (name.empty() || name.find('/') != std::string::npos)
        throw RequestError("a name may not be empty or hold '/' (no path could reach the object), got '" + shown(name) +
                           "'");
    return name;
}

// The value is checked while the setter's argument is being worked out, so a refused value changes
// nothing. Only the name goes through reachableName: a tag is no step of a path, so it may be
// empty or hold '/'.
void writeObjectField(platform::SceneObject& o, std::string_view field, const json& value) {
    if (field == "name") o.setName(reachableName(expectString(value, field)));
    else if (field == "tag") o.setTag(expectString(value, field));
    else if (field == "layer") o.setLayer(int(integerValue(value, "layer", 0, 31)));
    else if (field == "active") {
        if (!value.is_boolean())
            throw RequestError("wrong value type for active: expected true or false, got " + brief(value));
        o.setActive(value.get<bool>());
    } else if (field == "activeInHierarchy" || field == "id") {
        // These two can be read, so they get their own error here instead of being reported as
        // unknown fields.
        throw RequestError(std::string(field) + " of SceneObject is read-only");
    } else {
        noSuchPseudoField(kObjectPseudo, field);
    }
}

// Takes the same five names as readTransformField, so there is no read-only case here.
void writeTransformField(platform::SceneObject& o, std::string_view field, const json& value) {
    platform::Transform& t = o.transform();
    if (field == "position") t.setPosition(vec3From(value, field));
    else if (field == "localPosition") t.setLocalPosition(vec3From(value, field));
    else if (field == "eulerAngles") t.setEulerDegrees(vec3From(value, field));
    else if (field == "localEulerAngles") t.setLocalEulerDegrees(vec3From(value, field));
    else if (field == "localScale") t.setLocalScale(vec3From(value, field));
    else noSuchPseudoField(kTransformPseudo, field);
}

bool describesField(platform::Component& component, std::string_view field) {
    return platform::hasField(component, field);
}

// `description` is not const on purpose: operator[] then gives null for a missing key, which
// namesIn walks as an empty list. "enabled" is added by hand because components answer to it
// without describing it.
[[noreturn]] void noSuchField(platform::Component& component, std::string_view field) {
    json description = platform::describeToJson(component);
    throw RequestError("no field '" + shown(field) + "' on " + std::string(component.typeName()) +
                       " (fields: " + joinNames(namesIn(description["fields"]), 40) + ", enabled)");
}

// Described fields are tried first, so a component that describes its own "enabled" hides the
// built-in flag. writeField keeps the same order, so that both reach the same value.
json readComponentField(platform::Component& component, std::string_view field) {
    json out;
    std::string error;
    if (platform::getField(component, field, out, error)) return out;
    if (field == "enabled") return component.enabled();
    noSuchField(component, field);
}

// Converts one JSON argument to the kind the operation declares; `i` serves only to name the
// argument in errors.
platform::Value argumentFrom(const platform::Scenes& scenes, const json& arg, platform::ValueKind kind, std::size_t i) {
    std::string what = "args[" + std::to_string(i) + "]";
    // Returns the error and leaves the throw to the caller, so each case visibly ends there.
    auto wrong = [&](std::string_view expected) {
        return RequestError("wrong value type for " + what + ": expected " + std::string(expected) + ", got " +
                            brief(arg));
    };
    switch (kind) {
        case platform::ValueKind::Bool:
            if (!arg.is_boolean()) throw wrong("true or false");
            return arg.get<bool>();
        case platform::ValueKind::Int:
            // This test only sorts out non-numbers. 2.5 passes it and is left to integerValue, as
            // are numbers outside the range of int.
            if (!arg.is_number()) throw wrong("an integer");
            return int(integerValue(arg, what, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        case platform::ValueKind::Float:
            if (!arg.is_number()) throw wrong("a number");
            return float(numberValue(arg, what, -double(std::numeric_limits<float>::max()),
                                     double(std::numeric_limits<float>::max())));
        case platform::ValueKind::String:
            if (!arg.is_string()) throw wrong("a string");
            return arg.get<std::string>();
        case platform::ValueKind::Object: {
            // The cast gives the null a type, so the Value holds an empty object reference and not
            // some other alternative.
            if (arg.is_null()) return static_cast<platform::SceneObject*>(nullptr);
            if (!arg.is_string()) throw wrong("an object path, \"#id\" or null");
            // A path that finds nothing throws from resolveObject with the failing step, so this
            // pointer is not null.
            return &resolveObject(scenes, arg.get<std::string>());
        }
        case platform::ValueKind::None: break;
    }
    // Reached for a parameter of kind None, which no JSON value can fill.
    throw wrong("nothing");
}

// A Value without content becomes JSON null and object pointers go through referenceToJson; the
// other alternatives convert by themselves. The branches must be `if constexpr`, as each has to
// compile only for its own type.
json resultJson(const platform::Value& value) {
    return std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<T, platform::SceneObject*>) return platform::referenceToJson(v);
            else return v;
        },
        value);
}

}  // namespace

// Compares the exact type name, so asking for a base type does not find a derived one. The object
// keeps ownership of the result.
platform::Component* findComponent(platform::SceneObject& object, std::string_view type, int index) {
    int seen = 0;
    // `seen` rises only when the type matches, because && stops before it otherwise. With
    // components A, B, A and index 1, the first A compares 0 with 1, B is not counted, and the
    // second A compares 1 with 1 and is returned.
    for (auto& c : object.components())
        if (c->typeName() == type && seen++ == index) return c.get();
    return nullptr;
}

// The pseudo names are tested before any component, ignore the index, and either succeed or throw.
// False therefore means just one thing, a missing component, and `out` is then unchanged.
bool tryReadField(const platform::Scenes& scenes, platform::SceneObject& object, const FieldAddress& address,
                  json& out) {
    if (address.component == kObjectPseudo) {
        if (!readObjectField(object, address.field, out)) noSuchPseudoField(kObjectPseudo, address.field);
        return true;
    }
    if (address.component == kTransformPseudo) {
        if (!readTransformField(object, address.field, out)) noSuchPseudoField(kTransformPseudo, address.field);
        return true;
    }
    platform::Component* component = findComponent(object, address.component, address.index);
    if (!component) return false;
    out = readComponentField(*component, address.field);
    return true;
}

json readField(const platform::Scenes& scenes, platform::SceneObject& object, const FieldAddress& address) {
    json out;
    if (tryReadField(scenes, object, address, out)) return out;
    // Repeats the lookup that has just failed, this time for its error text; the return below only
    // satisfies the compiler.
    resolveComponent(object, address.component, address.index);  // throws the reason
    return out;
}

void writeField(const platform::Scenes& scenes, platform::SceneObject& object, const FieldAddress& address,
                const json& value) {
    if (address.component == kObjectPseudo) return writeObjectField(object, address.field, value);
    if (address.component == kTransformPseudo) return writeTransformField(object, address.field, value);
    platform::Component& component = resolveComponent(object, address.component, address.index);
    // The built-in flag is used only if the component describes no field of that name, as in
    // readComponentField.
    if (address.field == "enabled" && !describesField(component, "enabled")) {
        if (!value.is_boolean())
            throw RequestError("wrong value type for enabled: expected true or false, got " + brief(value));
        component.setEnabled(value.get<bool>());
        return;
    }
    // Unknown names are sorted out before setField is called, so its failure below can be put down
    // to the value.
    if (!describesField(component, address.field)) noSuchField(component, address.field);
    std::string error;
    if (!platform::setField(component, address.field, value, error, platform::sceneObjectResolver(scenes)))
        throw RequestError("wrong value type for " + std::string(component.typeName()) + "." +
                           std::string(address.field) + ": " + error);
}

// Checks run from the outside in: component, operation, shape of `args`, count, then each
// argument. All of them come before the call, so a refused request has run nothing of the
// operation.
std::optional<json> callOperation(const platform::Scenes& scenes, platform::SceneObject& object, std::string_view type,
                                  int index, std::string_view method, const json& args) {
    platform::Component& component = resolveComponent(object, type, index);
    std::string where = std::string(type) + "." + std::string(method);
    const platform::OperationInfo* found = platform::findOperation(component, method);
    if (!found) {
        json description = platform::describeToJson(component);
        throw RequestError("no operation '" + shown(method) + "' on " + std::string(type) +
                           " (operations: " + joinNames(namesIn(description["operations"]), 40) + ")");
    }
    // Null counts as no arguments, the same as an empty array.
    if (!args.is_null() && !args.is_array()) throw RequestError("field 'args' must be an array, got " + brief(args));
    std::size_t given = args.is_array() ? args.size() : 0;
    if (given != found->parameters.size()) {
        // Collects the expected kinds for the error; for an operation without parameters the
        // brackets are left out.
        std::string kinds;
        for (std::size_t i = 0; i < found->parameters.size(); ++i)
            kinds += (i ? ", " : "") + std::string(platform::valueKindName(found->parameters[i]));
        throw RequestError(where + " takes " + std::to_string(found->parameters.size()) + " argument(s)" +
                           (kinds.empty() ? "" : " (" + kinds + ")") + ", got " + std::to_string(given));
    }
    std::vector<platform::Value> values;
    // With null `args` the count is 0, so a null is not indexed here.
    for (std::size_t i = 0; i < given; ++i) values.push_back(argumentFrom(scenes, args[i], found->parameters[i], i));
    platform::Value result;
    if (!component.callOperation(method, values, &result))
        throw RequestError("calling " + where + " failed (see the log)");
    // An empty optional means that the operation declares no result, which keeps it apart from a
    // result whose JSON is null.
    if (found->result == platform::ValueKind::None) return std::nullopt;
    return resultJson(result);
}

}  // namespace automation
