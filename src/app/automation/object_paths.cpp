// Finding, listing and describing scene objects by path.
#include "app/automation/object_paths.h"

#include <functional>

#include "app/automation/request.h"
#include "platform/io/io.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"

namespace automation {
namespace {

// Finds scene objects by path or "#id", and lists and describes them. findObject does the lookup
// and gives nullptr on a miss; resolveObject starts with it and, after a miss, takes the path
// apart to say which step failed and which names were there. rootPaths and findAllPaths go through
// the loaded scenes, and describeObject builds the JSON for one object.
std::vector<std::string> splitPath(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Runs at least once, so there is always a first part; "A/" gives "A" and an empty one.
    while (true) {
        std::size_t slash = path.find('/', start);
        parts.emplace_back(
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

std::vector<std::string> childNames(const platform::SceneObject& object) {
    std::vector<std::string> names;
    for (int i = 0; i < object.childCount(); ++i) names.push_back(object.child(i)->name());
    return names;
}

std::vector<std::string> rootNames(const platform::Scenes& scenes) {
    std::vector<std::string> names;
    for (platform::Scene* scene : scenes.loaded())
        for (auto& root : scene->roots()) names.push_back(root->name());
    return names;
}

// A leading '/' is allowed and means the same as none.
std::string_view trimmed(std::string_view path) {
    if (path.starts_with('/')) path.remove_prefix(1);
    return path;
}

}  // namespace

// With 25 names and a limit of 20, the text holds the first 20 and ends in ", ... (25 in all)".
std::string joinNames(const std::vector<std::string>& names, std::size_t limit) {
    if (names.empty()) return "none";
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < limit; ++i) text += (i ? ", " : "") + names[i];
    if (names.size() > limit) text += ", ... (" + std::to_string(names.size()) + " in all)";
    return text;
}

platform::SceneObject* findObject(const platform::Scenes& scenes, std::string_view path) {
    // "#" alone names no id: the objects without one are not all called "".
    if (path.starts_with('#')) return path.size() > 1 ? platform::findObjectById(scenes, path.substr(1)) : nullptr;
    path = trimmed(path);
    // "A//B" and "A/" name nothing: each step of a path is one object's name.
    if (path.empty() || path.ends_with('/') || path.find("//") != std::string_view::npos) return nullptr;
    return scenes.find(path);
}

// Each way out after the failed lookup throws, so the caller always gets a live object. The
// special cases come first because the step-by-step search needs a path of non-empty names.
platform::SceneObject& resolveObject(const platform::Scenes& scenes, std::string_view path) {
    if (platform::SceneObject* found = findObject(scenes, path)) return *found;
    const std::string shownPath = shown(path);
    if (path == "#") throw RequestError("no object at '#': an id follows the '#'");
    if (path.starts_with('#')) throw RequestError("no object with id '" + shown(path.substr(1)) + "'");
    std::string_view rest = trimmed(path);
    // Both "" and "/" end up here, since the leading slash is already gone.
    if (rest.empty()) throw RequestError("missing field 'path' (an empty path names no object)");
    std::vector<std::string> parts = splitPath(rest);
    for (const std::string& part : parts)
        if (part.empty()) throw RequestError("no object at '" + shownPath + "': the path has an empty name");
    // The deepest prefix that exists tells the caller which step went wrong.
    for (std::size_t keep = parts.size() - 1; keep > 0; --keep) {
        // For "A/B/C" where only A exists, "A/B" is tried first and missed, then "A" is found, and
        // the error says that it has no child "B" and lists its children.
        std::string prefix;
        for (std::size_t i = 0; i < keep; ++i) prefix += (i ? "/" : "") + parts[i];
        if (platform::SceneObject* parent = scenes.find(prefix))
            throw RequestError("no object at '" + shownPath + "': '" + shown(prefix) + "' has no child '" +
                               shown(parts[keep]) + "' (children: " + joinNames(childNames(*parent)) + ")");
    }
    // Reached when not even the first name exists; a path of one name comes straight here, as the
    // loop has no shorter prefix to try.
    throw RequestError("no object at '" + shownPath + "': no root object named '" + shown(parts[0]) +
                       "' (roots: " + joinNames(rootNames(scenes)) + ")");
}

std::vector<std::string> rootPaths(const platform::Scenes& scenes) {
    std::vector<std::string> paths;
    for (platform::Scene* scene : scenes.loaded())
        for (auto& root : scene->roots()) paths.push_back(root->path());
    return paths;
}

std::vector<std::string> findAllPaths(const platform::Scenes& scenes, const ObjectFilter& filter) {
    std::vector<std::string> paths;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const platform::SceneObject&)> walk = [&](const platform::SceneObject& object) {
        // A filter member that is not set matches everything, so an empty filter lists all
        // objects.
        bool match = (!filter.name || object.name() == *filter.name) && (!filter.tag || object.tag() == *filter.tag) &&
                     (!filter.component || object.getComponent(*filter.component) != nullptr);
        if (match) paths.push_back(object.path());
        // Children are visited even when their parent does not match, and come after it in the
        // list.
        for (int i = 0; i < object.childCount(); ++i) walk(*object.child(i));
    };
    for (platform::Scene* scene : scenes.loaded())
        for (auto& root : scene->roots()) walk(*root);
    return paths;
}

// Without a `ui` the reply has no screen fields. An object that belongs to no scene gets an empty
// scene name.
nlohmann::json describeObject(platform::SceneObject& object, platform::UiSystem* ui) {
    nlohmann::json components = nlohmann::json::array();
    for (auto& component : object.components()) components.push_back(std::string(component->typeName()));
    glm::vec3 p = object.transform().position();
    nlohmann::json out = {
        {"name", object.name()},
        {"path", object.path()},
        {"scene", object.scene() ? object.scene()->name() : std::string()},
        {"tag", object.tag()},
        {"layer", object.layer()},
        {"active", object.activeSelf()},
        {"activeInHierarchy", object.activeInHierarchy()},
        {"components", std::move(components)},
        {"children", childNames(object)},
        {"position", {p.x, p.y, p.z}},
    };
    // Left out when empty, so a client that sees an id can use it after '#'.
    if (!object.id().empty()) out["id"] = object.id();
    if (ui) {
        ui->layout();  // the last frame's layout may be stale after requests changed the widgets
        platform::UiRect* rect = object.getComponent<platform::UiRect>();
        // Widgets that are inactive or not laid out get no screen fields, so a client does not aim
        // at something that is not shown.
        if (rect && rect->laidOut() && object.activeInHierarchy()) {
            platform::PixelRect r = rect->screenBounds();
            out["screenRect"] = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
            // Half the sum of the corners is the middle in the widget's own units: corners (0, 0)
            // and (100, 40) give (50, 20), which is then converted to the canvas.
            glm::vec2 c = rect->localToCanvas((rect->rectMin() + rect->rectMax()) * 0.5f);
            out["canvasCentre"] = {c.x, c.y};
        }
    }
    return out;
}

}  // namespace automation
