// The statics the automation driver may read and write by name ("KelSessionManager._selectedLvl").
//
// The game registers each one it wants reachable (see game_registrations.cpp); nothing else is.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace automation {

class Statics {
public:
    using Getter = std::function<nlohmann::json()>;
    // Writes the value or throws RequestError saying why it does not fit; null for read-only.
    using Setter = std::function<void(const nlohmann::json&)>;

    void add(std::string name, Getter get, Setter set = {});
    // An int variable that only takes values in [min, max].
    void addInt(std::string name, int& variable, int min, int max);
    void addBool(std::string name, bool& variable);

    // Throw RequestError for an unknown name (listing the known ones) or a refused value.
    nlohmann::json get(std::string_view name) const;
    void set(std::string_view name, const nlohmann::json& value);
    std::vector<std::string> names() const;

private:
    struct Entry {
        Getter get;
        Setter set;
    };
    const Entry& entry(std::string_view name) const;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace automation
