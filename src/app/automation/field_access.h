// Components, fields and operations by name for the automation driver.
//
// `component` names a registered type on the object ("KelGamePlayManager"); `index` picks the
// n-th component of that type (0 first) where an object has several. Two names reach the object
// itself: "SceneObject" (name, tag, layer, active, activeInHierarchy, id) and "Transform"
// (position, localPosition, eulerAngles, localEulerAngles, localScale). Every component also has
// "enabled" unless it describes a field of that name. Failures throw RequestError.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {
class Component;
class SceneObject;
class Scenes;
}  // namespace platform

namespace automation {

struct FieldAddress {
    std::string_view component;
    int index = 0;
    std::string_view field;
};

nlohmann::json readField(const platform::Scenes& scenes, platform::SceneObject& object, const FieldAddress& address);
void writeField(const platform::Scenes& scenes, platform::SceneObject& object, const FieldAddress& address,
                const nlohmann::json& value);
// True when the field exists on the object now (false for a missing component); throws
// RequestError for a field the component type does not have.
bool tryReadField(const platform::Scenes& scenes, platform::SceneObject& object, const FieldAddress& address,
                  nlohmann::json& out);

// Calls a described operation with arguments converted from JSON (objects by path or "#id").
// Returns the operation's result, or nothing for an operation without one.
std::optional<nlohmann::json> callOperation(const platform::Scenes& scenes, platform::SceneObject& object,
                                            std::string_view component, int index, std::string_view method,
                                            const nlohmann::json& args);

// The component of that type and index, or nullptr.
platform::Component* findComponent(platform::SceneObject& object, std::string_view type, int index);

}  // namespace automation
