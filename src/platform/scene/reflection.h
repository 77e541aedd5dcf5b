// Each component type's fields and operations as a table, built once per type from describe() and
// reused by name lookups: the loader, the driver, delayed calls and buttons find a field or an
// operation here instead of walking describe() again.
//
// A field that lies inside the component (a plain member) is reached straight from the table; an
// enum, a list of references or a field describe() points elsewhere is reached through a
// describe() walk that stops at that one name. An operation registered from a member function
// (d.operation("Play", this, &AudioSource::play)) is called straight from the table; a lambda
// operation is built again for the call, and only that one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/describe.h"

namespace platform {

class Component;

struct FieldInfo {
    std::string name;
    std::size_t kind = 0;       // the FieldRef alternative
    std::ptrdiff_t offset = 0;  // from the component's address, when `direct`
    bool direct = false;
};

struct OperationInfo {
    std::string name;
    std::vector<ValueKind> parameters;
    ValueKind result = ValueKind::None;
    MethodCall method;              // set for member functions: called without describe()
    std::ptrdiff_t selfOffset = 0;  // from the component's address to the member function's object
};

class TypeReflection {
public:
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<OperationInfo>& operations() const { return operations_; }
    const FieldInfo* field(std::string_view name) const;
    const OperationInfo* operation(std::string_view name) const;

private:
    friend const TypeReflection& reflectionOf(Component& component);
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
};

// The table of the component's dynamic type, built on first use (main thread only, like describe).
const TypeReflection& reflectionOf(Component& component);

// The one way to find an operation by name: its parameter and result kinds, or nullptr.
const OperationInfo* findOperation(Component& component, std::string_view name);
bool hasField(Component& component, std::string_view name);

// Hands `use` the named field of `component` (valid only during the call). False when there is none.
template <class Use>
bool withField(Component& component, std::string_view name, Use&& use);

// Calls the named operation with arguments already converted to its parameter kinds.
Value callFound(Component& component, const OperationInfo& operation, const std::vector<Value>& args);

namespace detail {
bool directField(Component& component, const FieldInfo& field, FieldRef& out);
// The describe() walk that stops at `name`; `use` gets the field.
bool describedField(Component& component, std::string_view name, void (*use)(void*, const FieldRef&), void* context);
}  // namespace detail

template <class Use>
bool withField(Component& component, std::string_view name, Use&& use) {
    const FieldInfo* info = reflectionOf(component).field(name);
    if (!info) return false;
    FieldRef ref = static_cast<bool*>(nullptr);
    if (info->direct && detail::directField(component, *info, ref)) {
        use(static_cast<const FieldRef&>(ref));
        return true;
    }
    return detail::describedField(
        component, name,
        [](void* context, const FieldRef& field) { (*static_cast<std::remove_reference_t<Use>*>(context))(field); },
        const_cast<void*>(static_cast<const void*>(&use)));
}

}  // namespace platform
