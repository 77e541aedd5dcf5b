// An animator's named parameters: floats (optionally damped), integers, bools and triggers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace platform {

enum class AnimParameterType { Float, Int, Bool, Trigger };

// A parameter comes into being the first time it is set. Setting it as another type than it has
// is ignored with one log line per name; reading a missing one gives 0 / false.
class AnimParameters {
public:
    // A stable identifier for a name, the same in every run (FNV-1a of the name).
    static int idOf(std::string_view name);

    void setFloat(int id, std::string_view name, float value);
    // Moves towards `value` with a critically damped spring that settles in about `dampTime`
    // seconds, advanced by `deltaTime`. A damp time of 0 or less sets the value at once.
    void setFloatDamped(int id, std::string_view name, float value, float dampTime, float deltaTime);
    void setInt(int id, std::string_view name, int value);
    void setBool(int id, std::string_view name, bool value);
    void setTrigger(int id, std::string_view name);
    void resetTrigger(int id);

    float getFloat(int id) const;
    int getInt(int id) const;
    bool getBool(int id) const;  // a trigger reads true until a transition uses it up
    // Any parameter as a number (bool and trigger as 0 / 1), for transition conditions.
    bool number(int id, float& out) const;
    bool has(int id) const { return values_.count(id) != 0; }
    const std::string& nameOf(int id) const;

    // Where log lines say a bad set came from.
    void setOwner(std::string owner) { owner_ = std::move(owner); }

private:
    struct Entry {
        AnimParameterType type = AnimParameterType::Float;
        std::string name;
        float f = 0.0f;
        float velocity = 0.0f;  // state of the damping spring
        int i = 0;
        bool b = false;
    };
    Entry* slot(int id, std::string_view name, AnimParameterType type);

    std::unordered_map<int, Entry> values_;
    std::unordered_set<int> wrongTypeLogged_;
    std::string owner_;
};

}  // namespace platform
