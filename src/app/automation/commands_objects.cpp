// Requests on scene objects and statics: find, findAll, get, set, call, getStatic, setStatic.
#include "app/automation/driver.h"
#include "app/automation/field_access.h"
#include "app/automation/object_paths.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"

namespace automation {
namespace {

// Resolves a path in a request to a scene object, then describes it, reads or writes one of its
// component fields, or calls an operation on it; two more handlers do the reading and writing for
// the driver's statics. The handlers pick the arguments out of the request and leave the work to
// the path and field helpers. addressOf fills strings that belong to the calling handler, so they
// live as long as the address built from them.
FieldAddress addressOf(const Request& r, std::string& component, std::string& field) {
    component = r.string("component");
    field = r.string("field");
    return {component, int(r.optionalInteger("index", 0, 1000).value_or(0)), field};
}

}  // namespace

void addObjectCommands(Driver& driver) {
    driver.addCommand("find", [&driver](const Request& r, json& reply) {
        const platform::Scenes& scenes = driver.engine().scenes();
        std::string path = r.optionalString("path").value_or("");
        // A missing path, an empty one and "/" name no single object, so they list the roots
        // instead of going to resolveObject.
        if (path.empty() || path == "/") {
            reply["roots"] = rootPaths(scenes);
            return;
        }
        reply["object"] = describeObject(resolveObject(scenes, path), driver.engine().system<platform::UiSystem>());
    });

    driver.addCommand("findAll", [&driver](const Request& r, json& reply) {
        ObjectFilter filter{r.optionalString("name"), r.optionalString("tag"), r.optionalString("component")};
        // This tests which filters were given, not what their text is.
        if (!filter.name && !filter.tag && !filter.component)
            throw RequestError("findAll needs at least one of 'name', 'tag' and 'component'");
        reply["paths"] = findAllPaths(driver.engine().scenes(), filter);
    });

    driver.addCommand("get", [&driver](const Request& r, json& reply) {
        const platform::Scenes& scenes = driver.engine().scenes();
        platform::SceneObject& object = resolveObject(scenes, r.string("path"));
        std::string component, field;
        reply["value"] = readField(scenes, object, addressOf(r, component, field));
    });

    driver.addCommand("set", [&driver](const Request& r, json& reply) {
        const platform::Scenes& scenes = driver.engine().scenes();
        platform::SceneObject& object = resolveObject(scenes, r.string("path"));
        std::string component, field;
        FieldAddress address = addressOf(r, component, field);
        // If this throws, the read back is skipped and Driver::handle puts an error in place of
        // the reply.
        writeField(scenes, object, address, r.value("value"));
        reply["value"] = readField(scenes, object, address);  // what the field holds now
    });

    driver.addCommand("call", [&driver](const Request& r, json& reply) {
        const platform::Scenes& scenes = driver.engine().scenes();
        platform::SceneObject& object = resolveObject(scenes, r.string("path"));
        std::string component = r.string("component");
        std::string method = r.string("method");
        int index = int(r.optionalInteger("index", 0, 1000).value_or(0));
        json args = r.has("args") ? r.value("args") : json::array();
        // An operation without a result leaves "value" out of the reply, which differs from one
        // that returns a JSON null.
        if (std::optional<json> result = callOperation(scenes, object, component, index, method, args))
            reply["value"] = *result;
    });

    driver.addCommand("getStatic", [&driver](const Request& r, json& reply) {
        reply["value"] = driver.statics().get(r.string("name"));
    });

    driver.addCommand("setStatic", [&driver](const Request& r, json& reply) {
        std::string name = r.string("name");
        driver.statics().set(name, r.value("value"));
        // Read back through statics rather than echoed from the request, so the client sees what
        // is held after the write.
        reply["value"] = driver.statics().get(name);
    });
}

}  // namespace automation
