// The registry of component types that scene files name.
#include "platform/io/io.h"

#include "platform/base/log.h"
#include "platform/scene/component.h"

namespace platform {

// The tag is the address of a per-class constant, so equal tags mean the same class came twice and
// the first factory stays.
void ComponentTypes::add(std::string_view name, const void* tag, Factory factory) {
    auto it = types_.find(name);
    if (it != types_.end()) {
        if (it->second.tag == tag) return;
        logError("component type '" + std::string(name) +
                 "' registered by two different classes; the later registration is used");
        it->second = Entry{tag, std::move(factory)};
        return;
    }
    types_.emplace(std::string(name), Entry{tag, std::move(factory)});
}

// An unknown name gives nullptr; for a known one, the factory builds a fresh object on each call.
std::unique_ptr<Component> ComponentTypes::create(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.factory();
}

bool ComponentTypes::has(std::string_view name) const { return types_.find(name) != types_.end(); }

std::vector<std::string> ComponentTypes::names() const {
    std::vector<std::string> out;
    out.reserve(types_.size());
    for (auto& [name, entry] : types_) out.push_back(name);
    return out;
}

// Built on the first call, so registration code finds it ready however early in start-up it runs.
ComponentTypes& componentTypes() {
    static ComponentTypes* types = new ComponentTypes();  // never freed: used until the process ends
    return *types;
}

}  // namespace platform
