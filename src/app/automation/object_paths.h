// Scene objects by path for the automation driver: lookup with a useful miss, listings, searches.
//
// A path is the names from a root object down, '/'-separated ("HUD/ObjectiveScreen"); the active
// scene is searched first, then the objects that survive scene loads (each under its own root).
// "#id" names an object by its scene-file id. Inactive objects are found too.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class SceneObject;
class Scenes;
class UiSystem;
}  // namespace platform

namespace automation {

// The object at `path`, or nullptr.
platform::SceneObject* findObject(const platform::Scenes& scenes, std::string_view path);
// The object at `path`; throws RequestError saying which step of the path is missing.
platform::SceneObject& resolveObject(const platform::Scenes& scenes, std::string_view path);

// The paths of every root object of every loaded scene (active scene first).
std::vector<std::string> rootPaths(const platform::Scenes& scenes);

// Objects whose name, tag and component type (each when given) all match, in scene order.
struct ObjectFilter {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<std::string> component;
};
std::vector<std::string> findAllPaths(const platform::Scenes& scenes, const ObjectFilter& filter);

// name, path, tag, layer, active, activeInHierarchy, components, children, position, and for a
// laid-out widget screenRect (window pixels, top-left origin) and canvasCentre (its canvas's units).
nlohmann::json describeObject(platform::SceneObject& object, platform::UiSystem* ui);

// A list of names joined for an error text, cut after `limit` entries.
std::string joinNames(const std::vector<std::string>& names, std::size_t limit = 20);

}  // namespace automation
