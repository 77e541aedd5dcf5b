// Building each component type's table once from describe() and finding fields and operations in it.
#include "platform/scene/reflection.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/component.h"

namespace platform {
namespace {

// Where a FieldRef points, as a plain address, for the kinds that are the member itself.
// Enums and lists of references come through adapters made for the describe() call.
const void* memberAddress(const FieldRef& field) {
    if (std::holds_alternative<EnumField*>(field) || std::holds_alternative<AnyRefList*>(field)) return nullptr;
    return std::visit([](auto* p) -> const void* { return p; }, field);
}

template <std::size_t I>
FieldRef refAt(std::size_t kind, char* address) {
    if constexpr (I == std::variant_size_v<FieldRef>) {
        return static_cast<bool*>(nullptr);
    } else {
        if (kind == I)
            return FieldRef(std::in_place_index<I>, reinterpret_cast<std::variant_alternative_t<I, FieldRef>>(address));
        return refAt<I + 1>(kind, address);
    }
}

class TableBuilder final : public Describer {
public:
    // dynamic_cast to void* gives the start of the whole object, which may lie before the
    // Component part when a type has several bases. The range test therefore starts at
    // objectStart_, while offsets count from base_ and can be negative.
    TableBuilder(Component& component, std::vector<FieldInfo>& fields, std::vector<OperationInfo>& operations)
        : base_(reinterpret_cast<char*>(&component)), objectStart_(static_cast<char*>(dynamic_cast<void*>(&component))),
          objectSize_(component.reflectedSize()), fields_(fields), operations_(operations) {}

    void visitField(std::string_view name, FieldRef field) override {
        if (findIn(fields_, name)) return;  // the first of two equal names wins, as in a describe walk
        FieldInfo info{std::string(name), field.index(), 0, false};
        // A field outside the object keeps `direct` false, because its distance from this instance
        // says nothing about another one; withField then goes through describe().
        if (const char* at = static_cast<const char*>(memberAddress(field)); at && inside(at)) {
            info.offset = at - base_;
            info.direct = true;
        }
        fields_.push_back(std::move(info));
    }

    void visitOperation(std::string_view name, const Operation& operation) override {
        if (findIn(operations_, name)) return;
        OperationInfo info{std::string(name), operation.parameters, operation.result, {}, 0};
        // Lambdas arrive without `method`, and an outside object has no fixed offset. Both are
        // stored with an empty method, which sends callFound through describe().
        if (operation.method && operation.self && inside(static_cast<const char*>(operation.self))) {
            info.method = operation.method;
            info.selfOffset = static_cast<const char*>(operation.self) - base_;
        }
        operations_.push_back(std::move(info));
    }

private:
    template <class Info>
    static const Info* findIn(const std::vector<Info>& list, std::string_view name) {
        for (const Info& info : list)
            if (info.name == name) return &info;
        return nullptr;
    }
    bool inside(const char* at) const {
        // The end is exclusive: with start 1000 and size 64, 1063 is inside and 1064 is not. A
        // size of 0 puts everything outside, so lookups fall back to describe().
        return objectSize_ > 0 && at >= objectStart_ && at < objectStart_ + objectSize_;
    }

    char* base_;
    char* objectStart_;
    std::size_t objectSize_;
    std::vector<FieldInfo>& fields_;
    std::vector<OperationInfo>& operations_;
};

// A describe() walk that builds only the one field asked for.
class OneField final : public Describer {
public:
    OneField(std::string_view name, void (*use)(void*, const FieldRef&), void* context)
        : name_(name), use_(use), context_(context) {}
    // describe() still runs to its end after the match; declining the remaining names keeps their
    // adapters from being built.
    bool wantsField(std::string_view name) const override { return !found && name == name_; }
    bool wantsOperation(std::string_view) const override { return false; }
    void visitField(std::string_view name, FieldRef field) override {
        if (found || name != name_) return;
        found = true;
        // Used at once, since `field` may point at an adapter local to Describer::field.
        use_(context_, field);
    }
    bool found = false;

private:
    std::string_view name_;
    void (*use_)(void*, const FieldRef&);
    void* context_;
};

// A describe() walk that builds only the one operation asked for.
class OneOperation final : public Describer {
public:
    explicit OneOperation(std::string_view name) : name_(name) {}
    bool wantsField(std::string_view) const override { return false; }
    bool wantsOperation(std::string_view name) const override { return !found && name == name_; }
    void visitField(std::string_view, FieldRef) override {}
    void visitOperation(std::string_view name, const Operation& op) override {
        if (found || name != name_) return;
        found = true;
        // Copied, because the Operation passed in is a temporary of the walk and callFound runs it
        // afterwards.
        operation = op;
    }
    bool found = false;
    Operation operation;

private:
    std::string_view name_;
};

std::unordered_map<std::type_index, std::unique_ptr<TypeReflection>>& tables() {
    static std::unordered_map<std::type_index, std::unique_ptr<TypeReflection>> byType;
    return byType;
}

}  // namespace

const FieldInfo* TypeReflection::field(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const OperationInfo* TypeReflection::operation(std::string_view name) const {
    for (const OperationInfo& o : operations_)
        if (o.name == name) return &o;
    return nullptr;
}

const TypeReflection& reflectionOf(Component& component) {
    auto& byType = tables();
    // typeid on the reference gives the dynamic type, so two subclasses get separate tables though
    // both arrive as Component&.
    auto it = byType.find(std::type_index(typeid(component)));
    if (it != byType.end()) return *it->second;
    auto table = std::make_unique<TypeReflection>();
    TableBuilder builder(component, table->fields_, table->operations_);
    component.describe(builder);
    // Stored only after describe() returns, so a walk that throws leaves no half-filled table.
    // Entries are not erased, which keeps returned references valid.
    return *byType.emplace(std::type_index(typeid(component)), std::move(table)).first->second;
}

const OperationInfo* findOperation(Component& component, std::string_view name) {
    return reflectionOf(component).operation(name);
}

bool hasField(Component& component, std::string_view name) { return reflectionOf(component).field(name) != nullptr; }

Value callFound(Component& component, const OperationInfo& operation, const std::vector<Value>& args) {
    // `operation` must come from this component's own type: an offset of 40, recorded with an
    // instance at 1000, reaches 5040 for one at 5000.
    if (operation.method) return operation.method(reinterpret_cast<char*>(&component) + operation.selfOffset, args);
    OneOperation finder(operation.name);
    component.describe(finder);
    // A void operation and a name the walk did not meet both give an empty Value.
    return finder.found ? finder.operation.call(args) : Value{};
}

namespace detail {

// Call only for an entry marked `direct`, as withField does; in others the offset stays 0 and
// would address the component itself.
bool directField(Component& component, const FieldInfo& field, FieldRef& out) {
    out = refAt<0>(field.kind, reinterpret_cast<char*>(&component) + field.offset);
    return true;
}

bool describedField(Component& component, std::string_view name, void (*use)(void*, const FieldRef&), void* context) {
    OneField finder(name, use, context);
    component.describe(finder);
    return finder.found;
}

}  // namespace detail

}  // namespace platform
