// Field reflection: each component lists its fields and operations once, in describe(Describer&).
//
//   void describe(Describer& d) override {
//       MALLDAY_FIELDS(d, speed, target, waypoints);    // named as the members are
//       MALLDAY_FIELDS_OF(d, input, throttle, brake);   // named as the members of `input` are
//       d.field("timerValue", timerValue_);             // a name of its own
//       MALLDAY_OPERATIONS(d, Jump, Stop);              // member functions, named as they are
//       d.operation("PlayMusic", this, &Music::playMusic);
//       d.operation("PlayClip", [this](int sound) { play(SoundName(sound)); });
//   }
//
// The scene loader, the inspector, the automation driver and tests all walk this one list, and
// each type's table (platform/scene/reflection.h) is built from it once. So describe() lists the
// same names for every instance of a type: no field or operation behind an `if`.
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
using FieldRef = std::variant<bool*, int*, float*, double*, std::string*, glm::vec2*, glm::vec3*, glm::vec4*,
                              glm::quat*, AnyRef*, AnyRefList*, EnumField*, std::vector<int>*, std::vector<float>*,
                              std::vector<std::string>*, std::vector<glm::vec3>*>;

// Values passed to and returned by operations.
using Value = std::variant<std::monostate, bool, int, float, std::string, SceneObject*>;
enum class ValueKind { None, Bool, Int, Float, String, Object };

// A member function called on an object given at call time (the type's table keeps these).
using MethodCall = std::function<Value(void* self, const std::vector<Value>& args)>;

struct Operation {
    std::vector<ValueKind> parameters;
    ValueKind result = ValueKind::None;
    // Arguments arrive already checked against `parameters` (see convertValue).
    std::function<Value(const std::vector<Value>&)> call;
    // Set when the operation is a member function: `call` is `method` on `self`.
    MethodCall method;
    void* self = nullptr;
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
    else if constexpr (std::is_same_v<U, std::string_view>) return std::string_view(std::get<std::string>(value));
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
        return [&]<std::size_t... I>(std::index_sequence<I...>)->Value {
            if constexpr (std::is_void_v<R>) {
                function(valueAs<Args>(args[I])...);
                return {};
            } else {
                return valueFrom(function(valueAs<Args>(args[I])...));
            }
        }
        (std::index_sequence_for<Args...>{});
    };
    return op;
}
template <class F, class R, class... Args>
Operation operationFrom(F function, R (F::*)(Args...) const) {
    return makeOperation<R, Args...>(std::move(function));
}
template <class C, class R, class... Args, class M>
Operation methodOperation(C* self, M method) {
    Operation op;
    op.parameters = {valueKindOf<Args>()...};
    op.result = valueKindOf<R>();
    op.method = [method](void* target, const std::vector<Value>& args) -> Value {
        C& object = *static_cast<C*>(target);
        return [&]<std::size_t... I>(std::index_sequence<I...>)->Value {
            if constexpr (std::is_void_v<R>) {
                (object.*method)(valueAs<Args>(args[I])...);
                return {};
            } else {
                return valueFrom((object.*method)(valueAs<Args>(args[I])...));
            }
        }
        (std::index_sequence_for<Args...>{});
    };
    op.self = const_cast<void*>(static_cast<const void*>(self));
    op.call = [method = op.method, target = op.self](const std::vector<Value>& args) { return method(target, args); };
    return op;
}
}  // namespace detail

class Describer {
public:
    virtual ~Describer() = default;

    virtual void visitField(std::string_view name, FieldRef field) = 0;
    virtual void visitOperation(std::string_view name, const Operation& operation) {}
    // A describer after one name says no to the others, so they are not built for it.
    virtual bool wantsField(std::string_view name) const { return true; }
    virtual bool wantsOperation(std::string_view name) const { return true; }

    template <class T>
    void field(std::string_view name, T& value) {
        if (!wantsField(name)) return;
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
        if (!wantsField(name)) return;
        visitField(name, static_cast<AnyRef*>(&ref));
    }
    template <class T>
    void field(std::string_view name, std::vector<Ref<T>>& list) {
        if (!wantsField(name)) return;
        RefListAdapter<T> adapter(list);
        visitField(name, static_cast<AnyRefList*>(&adapter));
    }

    // An operation buttons, delayed calls and the driver may call by name: a lambda taking
    // nothing or one or more bool, integer, enum, float, string or SceneObject* arguments.
    template <class F>
    void operation(std::string_view name, F function) {
        if (!wantsOperation(name)) return;
        visitOperation(name, detail::operationFrom(std::move(function), &F::operator()));
    }
    // The same from a member function of `self` (the component or a member of it); the type's
    // table calls it without walking describe() again.
    template <class C, class Owner, class R, class... Args>
    void operation(std::string_view name, C* self, R (Owner::*method)(Args...)) {
        static_assert(std::is_base_of_v<Owner, C>, "the member function belongs to self's class");
        if (!wantsOperation(name)) return;
        visitOperation(name, detail::methodOperation<Owner, R, Args...>(static_cast<Owner*>(self), method));
    }
    template <class C, class Owner, class R, class... Args>
    void operation(std::string_view name, C* self, R (Owner::*method)(Args...) const) {
        static_assert(std::is_base_of_v<Owner, C>, "the member function belongs to self's class");
        if (!wantsOperation(name)) return;
        visitOperation(name, detail::methodOperation<const Owner, R, Args...>(static_cast<const Owner*>(self), method));
    }
};

}  // namespace platform

// Fields and operations named as their members are, each written once:
//   MALLDAY_FIELDS(d, speed, target);         // d.field("speed", speed); d.field("target", target);
//   MALLDAY_FIELDS_OF(d, input, throttle);    // d.field("throttle", input.throttle);
//   MALLDAY_OPERATIONS(d, Jump);              // d.operation("Jump", this, &ThisClass::Jump);
// A field whose key is not its member's name (a key of its own, a trailing underscore, a dot in
// the key) stays a hand-written d.field line.
#define MALLDAY_FIELDS(d, ...) MALLDAY_DETAIL_FOR_EACH(MALLDAY_DETAIL_FIELD, d, __VA_ARGS__)
#define MALLDAY_FIELDS_OF(d, owner, ...)                                 \
    do {                                                                 \
        auto& malldayFieldsOwner = (owner);                              \
        MALLDAY_DETAIL_FOR_EACH(MALLDAY_DETAIL_FIELD_OF, d, __VA_ARGS__) \
    } while (false)
#define MALLDAY_OPERATIONS(d, ...) MALLDAY_DETAIL_FOR_EACH(MALLDAY_DETAIL_OPERATION, d, __VA_ARGS__)

#define MALLDAY_DETAIL_FIELD(d, member) (d).field(#member, member);
#define MALLDAY_DETAIL_FIELD_OF(d, member) (d).field(#member, malldayFieldsOwner.member);
#define MALLDAY_DETAIL_OPERATION(d, member) (d).operation(#member, this, &std::remove_cvref_t<decltype(*this)>::member);
#define MALLDAY_DETAIL_PARENS ()
#define MALLDAY_DETAIL_EXPAND(...) MALLDAY_DETAIL_EXPAND3(MALLDAY_DETAIL_EXPAND3(MALLDAY_DETAIL_EXPAND3(__VA_ARGS__)))
#define MALLDAY_DETAIL_EXPAND3(...) MALLDAY_DETAIL_EXPAND2(MALLDAY_DETAIL_EXPAND2(MALLDAY_DETAIL_EXPAND2(__VA_ARGS__)))
#define MALLDAY_DETAIL_EXPAND2(...) MALLDAY_DETAIL_EXPAND1(MALLDAY_DETAIL_EXPAND1(MALLDAY_DETAIL_EXPAND1(__VA_ARGS__)))
#define MALLDAY_DETAIL_EXPAND1(...) __VA_ARGS__
#define MALLDAY_DETAIL_FOR_EACH(macro, d, ...) \
    __VA_OPT__(MALLDAY_DETAIL_EXPAND(MALLDAY_DETAIL_FOR_EACH_STEP(macro, d, __VA_ARGS__)))
#define MALLDAY_DETAIL_FOR_EACH_STEP(macro, d, first, ...) \
    macro(d, first) __VA_OPT__(MALLDAY_DETAIL_FOR_EACH_AGAIN MALLDAY_DETAIL_PARENS(macro, d, __VA_ARGS__))
#define MALLDAY_DETAIL_FOR_EACH_AGAIN() MALLDAY_DETAIL_FOR_EACH_STEP
