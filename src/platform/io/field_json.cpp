// Field values to and from JSON: strict type checks, references by id or path, inspector listings.
#include "platform/io/field_json.h"
#include "platform/scene/reflection.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace platform {
namespace io {
namespace {

// A float as the shortest decimal that reads back to it, so 0.1f shows as 0.1 and not 0.100000001.
json floatJson(float value) {
    char text[32];
    // to_chars writes no terminator, so one is added for strtod; the shortest form of a float
    // leaves room for it in 32 characters.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return double(value);
    *end = '\0';
    return std::strtod(text, nullptr);
}

// Takes both strings by value, so a caller can pass problem.reason back in with a longer path: the
// copy is made before the member is overwritten.
bool fail(FieldProblem& problem, std::string reason, std::string where = {}) {
    problem.reason = std::move(reason);
    problem.where = std::move(where);
    return false;
}

bool expected(FieldProblem& problem, std::string_view what, const json& got) {
    return fail(problem, "expected " + std::string(what) + ", got " + jsonTypeName(got));
}

bool readBool(const json& v, bool& out, FieldProblem& p) {
    if (!v.is_boolean()) return expected(p, "a bool", v);
    out = v.get<bool>();
    return true;
}

bool readInt(const json& v, int& out, FieldProblem& p) {
    constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Unsigned has to come first, because is_number_integer() is true for unsigned values too.
    // Read as int64, 18446744073709551615 would turn into -1 and pass the range check.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > std::uint64_t(hi)) return fail(p, "integer " + v.dump() + " is out of range");
        out = int(u);
        return true;
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < lo || i > hi) return fail(p, "integer " + v.dump() + " is out of range");
        out = int(i);
        return true;
    }
    if (v.is_number_float()) {
        // 3.0 is fine (tools write whole numbers that way); 2.5 is not an integer.
        double d = v.get<double>();
        // Whole numbers of any size pass here, so 1e10 is stopped by the range check below. That
        // check must precede the cast, since converting a double outside int's range is undefined.
        if (std::floor(d) != d) return fail(p, "expected an integer, got " + v.dump());
        if (d < double(lo) || d > double(hi)) return fail(p, "integer " + v.dump() + " is out of range");
        out = int(d);
        return true;
    }
    return expected(p, "an integer", v);
}

bool readDouble(const json& v, double& out, FieldProblem& p) {
    if (!v.is_number()) return expected(p, "a number", v);
    out = v.get<double>();
    return true;
}

bool readFloat(const json& v, float& out, FieldProblem& p) {
    double d = 0;
    if (!readDouble(v, d, p)) return false;
    // The largest float is about 3.4e38, so 1e39 is refused here before the cast. Digits beyond a
    // float's precision are no error; they are rounded.
    if (std::fabs(d) > double(std::numeric_limits<float>::max()))
        return fail(p, "number " + v.dump() + " is too large for a float");
    out = float(d);
    return true;
}

bool readString(const json& v, std::string& out, FieldProblem& p) {
    if (!v.is_string()) return expected(p, "a string", v);
    out = v.get<std::string>();
    return true;
}

// Writes as it goes, so a fault at element 2 leaves elements 0 and 1 already overwritten. Callers
// therefore pass a scratch buffer, not the field itself.
bool readNumbers(const json& v, float* out, std::size_t count, FieldProblem& p) {
    std::string what = "an array of " + std::to_string(count) + " numbers";
    if (!v.is_array()) return expected(p, what, v);
    if (v.size() != count) return fail(p, "expected " + what + ", got " + std::to_string(v.size()));
    for (std::size_t i = 0; i < count; ++i)
        if (!readFloat(v[i], out[i], p)) return fail(p, p.reason, "/" + std::to_string(i));
    return true;
}

template <int N>
bool readVec(const json& v, glm::vec<N, float>& out, FieldProblem& p) {
    // Filled first and copied whole, which keeps the field intact when a later component is bad.
    glm::vec<N, float> value;
    if (!readNumbers(v, &value[0], N, p)) return false;
    out = value;
    return true;
}

// The array's length picks the form: three numbers are Euler degrees, as fieldToJson writes them,
// and four are a quaternion that is scaled to unit length.
bool readQuat(const json& v, glm::quat& out, FieldProblem& p) {
    if (!v.is_array()) return expected(p, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]", v);
    float n[4] = {0, 0, 0, 0};
    if (v.size() == 3) {
        if (!readNumbers(v, n, 3, p)) return false;
        out = quatFromEulerDegrees({n[0], n[1], n[2]});
        return true;
    }
    if (v.size() == 4) {
        if (!readNumbers(v, n, 4, p)) return false;
        // JSON order is x, y, z, w, but this constructor takes w first, so [0, 0, 0, 1] becomes
        // the identity rotation.
        glm::quat q(n[3], n[0], n[1], n[2]);
        float length = glm::length(q);
        // The negated comparison also refuses NaN, which fails every ordering test. Components
        // such as 1e30 overflow to an infinite length, which isfinite catches before the division.
        if (!(length > 1e-6f) || !std::isfinite(length)) return fail(p, "a quaternion of length 0 is no rotation");
        out = q / length;
        return true;
    }
    return fail(p, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], got an array of " +
                       std::to_string(v.size()));
}

// Reads every element into a fresh list so a bad element leaves the field untouched.
template <class T, class Read>
bool readList(const json& v, std::vector<T>& out, Read read, FieldProblem& p) {
    if (!v.is_array()) return expected(p, "an array", v);
    std::vector<T> list(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!read(v[i], list[i], p)) return fail(p, p.reason, "/" + std::to_string(i) + p.where);
    out = std::move(list);
    return true;
}

bool checkOneReference(const json& v, FieldProblem& p) {
    if (v.is_null()) return true;
    if (!v.is_string()) return expected(p, "a reference (\"#id\", a path or null)", v);
    const auto& text = v.get_ref<const std::string&>();
    if (text.empty() || text == "#") return fail(p, "empty reference (write null for none)");
    return true;
}

// The object a reference value names: nullptr for null; fails when nothing answers to it.
bool resolveOne(const json& v, const ObjectResolver& resolve, SceneObject*& out, FieldProblem& p) {
    out = nullptr;
    if (!checkOneReference(v, p)) return false;
    // Null is settled before the resolver is needed, so clearing a reference works even when none
    // was given.
    if (v.is_null()) return true;
    const auto& text = v.get_ref<const std::string&>();
    if (!resolve) return fail(p, "cannot resolve '" + text + "' here: no resolver was given");
    out = resolve(text);
    if (out) return true;
    if (text[0] == '#') return fail(p, "no object with id '" + text.substr(1) + "'");
    return fail(p, "no object at path '" + text + "'");
}

bool bindChecked(AnyRef& ref, SceneObject* target, FieldProblem& p) {
    if (ref.bind(target)) return true;
    return fail(p, target->path() + " has no " + std::string(ref.targetType()) + " component");
}

bool readReference(AnyRef& ref, const json& v, const ObjectResolver& resolve, FieldProblem& p) {
    SceneObject* target = nullptr;
    if (!resolveOne(v, resolve, target, p)) return false;
    // Remembered so that a refused target can be undone by binding the former object again. A
    // failed lookup returns earlier, before the reference is touched.
    SceneObject* before = ref.targetObject();
    if (bindChecked(ref, target, p)) return true;
    ref.bind(before);
    return false;
}

// Works in two phases. Every target is resolved before the list is touched, so an unknown id or
// path fails with nothing to undo. Only then is the list resized and bound, and a refusal there
// restores the old length and targets.
bool readReferenceList(AnyRefList& list, const json& v, const ObjectResolver& resolve, FieldProblem& p) {
    if (!v.is_array()) return expected(p, "an array of references", v);
    std::vector<SceneObject*> targets(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!resolveOne(v[i], resolve, targets[i], p)) return fail(p, p.reason, "/" + std::to_string(i));
    std::vector<SceneObject*> before(std::size_t(list.size()));
    for (int i = 0; i < list.size(); ++i) before[std::size_t(i)] = list.at(i).targetObject();
    list.resize(int(targets.size()));
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Say a list bound to A and B is given [C, D, E] and D lacks the component. C is already
        // bound at 0, so the list shrinks back to 2, A and B are bound again, and the path
        // reported is "/1".
        if (targets[i] && !bindChecked(list.at(int(i)), targets[i], p)) {
            list.resize(int(before.size()));
            for (std::size_t k = 0; k < before.size(); ++k) list.at(int(k)).bind(before[k]);
            return fail(p, p.reason, "/" + std::to_string(i));
        }
        // Null is bound explicitly, since a slot that survived the resize may still hold its
        // former object.
        if (!targets[i]) list.at(int(i)).bind(nullptr);
    }
    return true;
}

template <int N>
json vecJson(const glm::vec<N, float>& v) {
    json out = json::array();
    for (int i = 0; i < N; ++i) out.push_back(floatJson(v[i]));
    return out;
}

std::string_view operationKind(ValueKind kind) { return valueKindName(kind); }

}  // namespace

std::string jsonTypeName(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "a value of no JSON type";
    }
}

std::string pointerStep(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        // Going character by character keeps the '~' of an added escape from being escaped again:
        // "a~/b" becomes "a~0~1b".
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

bool isReferenceField(const FieldRef& field) {
    return std::holds_alternative<AnyRef*>(field) || std::holds_alternative<AnyRefList*>(field);
}

// Meant for fields that isReferenceField accepts: whatever is not a single reference is checked as
// a list.
bool checkReferenceShape(const FieldRef& field, const json& v, FieldProblem& p) {
    if (std::holds_alternative<AnyRef*>(field)) return checkOneReference(v, p);
    if (!v.is_array()) return expected(p, "an array of references", v);
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!checkOneReference(v[i], p)) return fail(p, p.reason, "/" + std::to_string(i));
    return true;
}

bool readField(const FieldRef& field, const json& v, const ObjectResolver& resolve, FieldProblem& p) {
    p = {};
    // FieldRef is a variant of pointers, so the reader is chosen at compile time by the type
    // pointed to. A new alternative without a branch here stops the build at the final
    // static_assert, whose condition depends on T so that it fails for that type alone.
    return std::visit(
        [&](auto* target) -> bool {
            using T = std::remove_pointer_t<decltype(target)>;
            if constexpr (std::is_same_v<T, bool>) return readBool(v, *target, p);
            else if constexpr (std::is_same_v<T, int>) return readInt(v, *target, p);
            else if constexpr (std::is_same_v<T, float>) return readFloat(v, *target, p);
            else if constexpr (std::is_same_v<T, double>) return readDouble(v, *target, p);
            else if constexpr (std::is_same_v<T, std::string>) return readString(v, *target, p);
            else if constexpr (std::is_same_v<T, glm::vec2>) return readVec<2>(v, *target, p);
            else if constexpr (std::is_same_v<T, glm::vec3>) return readVec<3>(v, *target, p);
            else if constexpr (std::is_same_v<T, glm::vec4>) return readVec<4>(v, *target, p);
            else if constexpr (std::is_same_v<T, glm::quat>) return readQuat(v, *target, p);
            else if constexpr (std::is_same_v<T, AnyRef>) return readReference(*target, v, resolve, p);
            else if constexpr (std::is_same_v<T, AnyRefList>) return readReferenceList(*target, v, resolve, p);
            else if constexpr (std::is_same_v<T, EnumField>) {
                // An enum goes through a local int, because it is written by set(), which must not
                // run with a value readInt refused.
                int value = 0;
                if (!readInt(v, value, p)) return false;
                target->set(value);
                return true;
            } else if constexpr (std::is_same_v<T, std::vector<int>>) return readList(v, *target, readInt, p);
            else if constexpr (std::is_same_v<T, std::vector<float>>) return readList(v, *target, readFloat, p);
            else if constexpr (std::is_same_v<T, std::vector<std::string>>) return readList(v, *target, readString, p);
            else if constexpr (std::is_same_v<T, std::vector<glm::vec3>>) return readList(v, *target, readVec<3>, p);
            else static_assert(sizeof(T) == 0, "a field kind without a JSON form");
        },
        field);
}

namespace {

// Collects what a component's describe() announces. Values are converted during the visit, since a
// FieldRef is valid only inside that call, and both lists keep the order of description.
class Lister final : public Describer {
public:
    void visitField(std::string_view name, FieldRef field) override {
        json entry = {{"name", name}, {"kind", fieldKindName(field)}, {"value", fieldToJson(field)}};
        if (auto* ref = std::get_if<AnyRef*>(&field)) entry["target"] = (*ref)->targetType();
        if (auto* list = std::get_if<AnyRefList*>(&field)) entry["target"] = (*list)->targetType();
        fields.push_back(std::move(entry));
    }
    void visitOperation(std::string_view name, const Operation& operation) override {
        json parameters = json::array();
        for (ValueKind kind : operation.parameters) parameters.push_back(operationKind(kind));
        operations.push_back({{"name", name}, {"parameters", parameters}, {"result", operationKind(operation.result)}});
    }
    // Made as arrays because a default json is null; a component without fields then lists [].
    json fields = json::array();
    json operations = json::array();
};

}  // namespace

bool withField(Component& component, std::string_view name, const std::function<void(const FieldRef&)>& use) {
    return platform::withField(component, name, use);
}

}  // namespace io

using io::json;

json fieldToJson(const FieldRef& field) {
    // Floats, alone or inside vectors and lists, go through floatJson; bool, int, double, string
    // and the int and string lists fall to json's own conversion in the last branch. A quaternion
    // leaves as Euler degrees, which readQuat takes back in its three-number form.
    return std::visit(
        [](auto* source) -> json {
            using T = std::remove_pointer_t<decltype(source)>;
            if constexpr (std::is_same_v<T, float>) return io::floatJson(*source);
            else if constexpr (std::is_same_v<T, glm::vec2>) return io::vecJson<2>(*source);
            else if constexpr (std::is_same_v<T, glm::vec3>) return io::vecJson<3>(*source);
            else if constexpr (std::is_same_v<T, glm::vec4>) return io::vecJson<4>(*source);
            else if constexpr (std::is_same_v<T, glm::quat>) return io::vecJson<3>(eulerDegreesFromQuat(*source));
            else if constexpr (std::is_same_v<T, AnyRef>) return referenceToJson(source->targetObject());
            else if constexpr (std::is_same_v<T, AnyRefList>) {
                json out = json::array();
                for (int i = 0; i < source->size(); ++i) out.push_back(referenceToJson(source->at(i).targetObject()));
                return out;
            } else if constexpr (std::is_same_v<T, EnumField>) return source->get();
            else if constexpr (std::is_same_v<T, std::vector<float>>) {
                json out = json::array();
                for (float f : *source) out.push_back(io::floatJson(f));
                return out;
            } else if constexpr (std::is_same_v<T, std::vector<glm::vec3>>) {
                json out = json::array();
                for (const glm::vec3& v : *source) out.push_back(io::vecJson<3>(v));
                return out;
            } else return json(*source);
        },
        field);
}

bool fieldFromJson(const FieldRef& field, const json& value, std::string& error, const ObjectResolver& resolve) {
    io::FieldProblem problem;
    if (io::readField(field, value, resolve, problem)) return true;
    // A vec3 given [1, 2, "x"] has the path "/2" and reads "at /2: expected a number, got a
    // string". A fault in the value as a whole has no path and shows the reason alone.
    error = problem.where.empty() ? problem.reason : "at " + problem.where + ": " + problem.reason;
    return false;
}

std::string_view fieldKindName(const FieldRef& field) {
    // Indexed by the variant's position, so the names must stand in the order of FieldRef's
    // alternatives. The assertion catches a missing or extra name, but not two that are swapped.
    static constexpr std::string_view names[] = {"bool", "int",    "float",   "double",    "string",     "vec2",
                                                 "vec3", "vec4",   "quat",    "reference", "references", "enum",
                                                 "ints", "floats", "strings", "vec3s"};
    static_assert(std::size(names) == std::variant_size_v<FieldRef>);
    return names[field.index()];
}

json referenceToJson(const SceneObject* object) {
    if (!object) return nullptr;
    // The '#' is what sceneObjectResolver and resolveOne look at to tell an id from a path.
    if (!object->id().empty()) return "#" + object->id();
    return object->path();
}

SceneObject* findObjectById(const Scenes& scenes, std::string_view id) {
    if (id.empty()) return nullptr;  // objects without an id do not all answer to ""
    // A std::function, because a lambda held in an auto variable could not call itself by name.
    // The walk visits a parent before its children and ends at the first match, so with duplicate
    // ids the earliest object in scene and root order wins.
    std::function<SceneObject*(SceneObject&)> walk = [&](SceneObject& o) -> SceneObject* {
        if (o.id() == id) return &o;
        for (int i = 0; i < o.childCount(); ++i)
            if (SceneObject* found = walk(*o.child(i))) return found;
        return nullptr;
    };
    for (Scene* scene : scenes.loaded())
        for (auto& root : scene->roots())
            if (SceneObject* found = walk(*root)) return found;
    return nullptr;
}

ObjectResolver sceneObjectResolver(const Scenes& scenes) {
    // Captures scenes by reference, so the resolver must not outlive it.
    return [&scenes](std::string_view reference) -> SceneObject* {
        if (reference.starts_with('#')) return findObjectById(scenes, reference.substr(1));
        return scenes.find(reference);
    };
}

bool getField(Component& component, std::string_view name, json& out, std::string& error) {
    if (io::withField(component, name, [&](const FieldRef& field) { out = fieldToJson(field); })) return true;
    error = std::string(component.typeName()) + " has no field '" + std::string(name) + "'";
    return false;
}

bool setField(Component& component, std::string_view name, const json& value, std::string& error,
              const ObjectResolver& resolve) {
    // Kept apart from found because the messages differ: an unknown name gets its error here,
    // while a refused value already has one from fieldFromJson.
    bool written = false;
    bool found = io::withField(component, name,
                               [&](const FieldRef& field) { written = fieldFromJson(field, value, error, resolve); });
    if (!found) error = std::string(component.typeName()) + " has no field '" + std::string(name) + "'";
    // Runs after withField has returned, so the component reacts once the field visit is over, and
    // only when the value was accepted.
    if (written) component.onFieldsWritten();
    return found && written;
}

std::string jsonTypeName(const json& value) { return io::jsonTypeName(value); }

json describeToJson(Component& component) {
    io::Lister lister;
    // Must come first, as it fills the two arrays that the result below takes over by move.
    component.describe(lister);
    return {{"type", component.typeName()},
            {"enabled", component.enabled()},
            {"fields", std::move(lister.fields)},
            {"operations", std::move(lister.operations)}};
}

}  // namespace platform
