// Field reflection: each component lists its fields and operations once, in describe(Describer&).
//
//   void describe(Describer& d) override {
//       d.field("_timerCurrentValue", _timerCurrentValue);
//       d.field("_gpUIManager", _gpUIManager);          // Ref<KelGamePlayUIManager>
//       d.operation("PlayMusic", [this](int sound) { PlayMusic(SoundName(sound)); });
//   }
//
// The scene loader, the inspector, the automation driver and tests all walk this one list.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/ref.h"

namespace platform {

// A list of handles seen without its element type.
class AnyRefList {
public:
    virtual ~AnyRefList() = default;
    virtual int size() const = 0;
    virtual void resize(int count) = 0;
    virtual AnyRef& at(int index) = 0;
    virtual std::string_view targetType() const = 0;
};

template <class T>
class RefListAdapter final : public AnyRefList {
public:
    explicit RefListAdapter(std::vector<Ref<T>>& list) : list_(list) {}
    int size() const override { return int(list_.size()); }
    void resize(int count) override { list_.resize(std::size_t(count < 0 ? 0 : count)); }
    AnyRef& at(int index) override { return list_[std::size_t(index)]; }
    std::string_view targetType() const override { return Ref<T>().targetType(); }

private:
    std::vector<Ref<T>>& list_;
};

// An enum field read and written as its integer value.
struct EnumField {
    std::function<int()> get;
    std::function<void(int)> set;
};

// Where a field lives. Pointers are valid only during the Describer call that receives them.
using FieldRef = std::variant<bool*, int*, float*, double*, std::string*, glm::vec2*, glm::vec3*,
                              glm::vec4*, glm::quat*, AnyRef*, AnyRefList*, EnumField*,
                              std::vector<int>*, std::vector<float>*, std::vector<std::string>*,
                              std::vector<glm::vec3>*>;

// Values passed to and returned by operations.
using Value = std::variant<std::monostate, bool, int, float, std::string, SceneObject*>;
enum class ValueKind { None, Bool, Int, Float, String, Object };

struct Operation {
    std::vector<ValueKind> parameters;
    ValueKind result = ValueKind::None;
    // Arguments arrive already checked against `parameters` (see convertValue).
    std::function<Value(const std::vector<Value>&)> call;
};

// Converts `value` to `kind` where that is lossless enough for a caller (int → float, a number
// to bool); returns false when it cannot.
bool convertValue(const Value& value, ValueKind kind, Value& out);
std::string_view valueKindName(ValueKind kind);

template <class T>
constexpr ValueKind valueKindOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_void_v<U>) return ValueKind::None;
    else if constexpr (std::is_same_v<U, bool>) return ValueKind::Bool;
    else if constexpr (std::is_enum_v<U> || std::is_integral_v<U>) return ValueKind::Int;
    else if constexpr (std::is_floating_point_v<U>) return ValueKind::Float;
    else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) return ValueKind::String;
    else if constexpr (std::is_same_v<U, SceneObject*>) return ValueKind::Object;
    else static_assert(sizeof(U) == 0, "operation parameters are bool, integers, enums, float, string or SceneObject*");
}

template <class T>
std::remove_cvref_t<T> valueAs(const Value& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) return std::get<bool>(value);
    else if constexpr (std::is_enum_v<U> || std::is_integral_v<U>) return U(std::get<int>(value));
    else if constexpr (std::is_floating_point_v<U>) return U(std::get<float>(value));
    else if constexpr (std::is_same_v<U, std::string>) return std::get<std::string>(value);
    else if constexpr (std::is_same_v<U, SceneObject*>) return std::get<SceneObject*>(value);
}

template <class R>
Value valueFrom(R&& result) {
    using U = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<U, bool>) return Value(result);
    else if constexpr (std::is_enum_v<U> || std::is_integral_v<U>) return Value(int(result));
    else if constexpr (std::is_floating_point_v<U>) return Value(float(result));
    else if constexpr (std::is_same_v<U, SceneObject*>) return Value(result);
    else return Value(std::string(result));
}

namespace detail {
template <class R, class... Args, class F>
Operation makeOperation(F function) {
    Operation op;
    op.parameters = {valueKindOf<Args>()...};
    op.result = valueKindOf<R>();
    op.call = [function](const std::vector<Value>& args) -> Value {
        return [&]<std::size_t... I>(std::index_sequence<I...>) -> Value {
            if constexpr (std::is_void_v<R>) {
                function(valueAs<Args>(args[I])...);
                return {};
            } else {
                return valueFrom(function(valueAs<Args>(args[I])...));
            }
        }(std::index_sequence_for<Args...>{});
    };
    return op;
}
template <class F, class R, class... Args>
Operation operationFrom(F function, R (F::*)(Args...) const) {
    return makeOperation<R, Args...>(std::move(function));
}
}  // namespace detail

class Describer {
public:
    virtual ~Describer() = default;

    virtual void visitField(std::string_view name, FieldRef field) = 0;
    virtual void visitOperation(std::string_view name, const Operation& operation) {}

    template <class T>
    void field(std::string_view name, T& value) {
        if constexpr (std::is_enum_v<T>) {
            static_assert(sizeof(T) <= sizeof(int));
            EnumField access{[&value] { return int(value); }, [&value](int v) { value = T(v); }};
            visitField(name, &access);
        } else {
            visitField(name, &value);
        }
    }
    template <class T>
    void field(std::string_view name, Ref<T>& ref) {
        visitField(name, static_cast<AnyRef*>(&ref));
    }
    template <class T>
    void field(std::string_view name, std::vector<Ref<T>>& list) {
        RefListAdapter<T> adapter(list);
        visitField(name, static_cast<AnyRefList*>(&adapter));
    }

    // An operation buttons, delayed calls and the driver may call by name: a lambda taking
    // nothing or one or more bool, integer, enum, float, string or SceneObject* arguments.
    template <class F>
    void operation(std::string_view name, F function) {
        visitOperation(name, detail::operationFrom(std::move(function), &F::operator()));
    }
};

}  // namespace platform
