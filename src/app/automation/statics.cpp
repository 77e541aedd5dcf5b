// The registry of statics reachable from the automation driver.
#include "app/automation/statics.h"

#include "app/automation/object_paths.h"
#include "app/automation/request.h"

namespace automation {

// Maps names to getter and setter functions so that variables can be read and changed as JSON. The
// typed adders wrap a variable in such a pair and pass it to add, where a name registered again
// replaces the earlier entry; get and set both find theirs through entry, which throws for an
// unknown name.
void Statics::add(std::string name, Getter get, Setter set) {
    entries_[std::move(name)] = {std::move(get), std::move(set)};
}

void Statics::addInt(std::string name, int& variable, int min, int max) {
    // Copied because `name` is moved into add, while the setter still needs it for error texts.
    // The lambdas hold the variable by reference, so it must outlive their use.
    std::string label = name;
    add(
        std::move(name), [&variable] { return nlohmann::json(variable); },
        [&variable, label, min, max](const nlohmann::json& value) {
            variable = int(integerValue(value, label, min, max));
        });
}

void Statics::addBool(std::string name, bool& variable) {
    std::string label = name;
    add(
        std::move(name), [&variable] { return nlohmann::json(variable); },
        [&variable, label](const nlohmann::json& value) {
            if (!value.is_boolean()) throw RequestError(label + " must be true or false, got " + brief(value));
            variable = value.get<bool>();
        });
}

const Statics::Entry& Statics::entry(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end())
        throw RequestError("no static named '" + shown(name) + "' (registered: " + joinNames(names()) + ")");
    return it->second;
}

nlohmann::json Statics::get(std::string_view name) const { return entry(name).get(); }

void Statics::set(std::string_view name, const nlohmann::json& value) {
    const Entry& e = entry(name);
    // An entry added with an empty setter can be read but not changed.
    if (!e.set) throw RequestError(std::string(name) + " is read-only");
    e.set(value);
}

std::vector<std::string> Statics::names() const {
    std::vector<std::string> out;
    for (auto& [name, e] : entries_) out.push_back(name);
    return out;
}

}  // namespace automation
