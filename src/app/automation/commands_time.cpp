// Requests that move or read time and the scene: step, run, until, timeScale, scene, quit, hello.
#include <cmath>

#include "app/automation/driver.h"
#include "app/automation/field_access.h"
#include "app/automation/object_paths.h"
#include "platform/scene/scene.h"

namespace automation {
namespace {

// Field values compare as JSON, numbers with a little slack (a float field holds 0.1 as 0.1000000015).
bool sameValue(const json& a, const json& b) {
    // Tested before the plain comparison so that an integer 1 and a float 1.0 go through the slack
    // too.
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        // The slack is 1e-6 up to magnitude 1 and grows with the value beyond it: at 1000 it is
        // about 0.001, so 1000.0005 matches. The x == y test lets equal infinities match, whose
        // difference is NaN.
        return x == y || std::fabs(x - y) <= 1e-6 * std::max({1.0, std::fabs(x), std::fabs(y)});
    }
    if (a.is_array() && b.is_array()) {
        // Elements are compared by recursion, so numbers inside nested arrays get the slack as
        // well.
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameValue(a[i], b[i])) return false;
        return true;
    }
    // Objects land here whole, so numbers inside them must match exactly.
    return a == b;
}

// What `until` waits for, checked before the first frame and after each one.
std::function<bool()> untilCondition(Driver& driver, const Request& r) {
    // The returned conditions outlive this call: they hold the engine's scenes by reference and
    // copy everything else.
    const platform::Scenes& scenes = driver.engine().scenes();
    std::string path = r.string("path");
    if (path.empty()) throw RequestError("field 'path' must name an object");
    // With "active" present, any "component", "field" and "equals" in the request are ignored.
    if (r.has("active")) {
        bool wanted = r.boolean("active");
        // A missing object (not built yet, or destroyed) counts as inactive.
        return [&scenes, path, wanted] {
            // Looked up again at each check, because the frames in between may create or destroy
            // the object.
            platform::SceneObject* object = findObject(scenes, path);
            return (object && object->activeInHierarchy()) == wanted;
        };
    }
    if (!r.has("component") && !r.has("field"))
        throw RequestError("until needs 'active', or 'component', 'field' and 'equals'");
    std::string component = r.string("component");
    std::string field = r.string("field");
    json equals = r.value("equals");
    int index = int(r.optionalInteger("index", 0, 1000).value_or(0));
    return [&scenes, path, component, index, field, equals] {
        platform::SceneObject* object = findObject(scenes, path);
        json value;
        // A missing object or a field that cannot be read means "not yet", so the wait goes on
        // instead of failing as `get` would.
        return object && tryReadField(scenes, *object, {component, index, field}, value) && sameValue(value, equals);
    };
}

}  // namespace

void addTimeCommands(Driver& driver) {
    driver.addCommand("step", [&driver](const Request& r, json& reply) {
        long long frames = r.optionalInteger("frames", 0, Driver::kMaxFrames).value_or(1);
        reply["frames"] = driver.stepFrames(frames);
        driver.addClock(reply);
    });

    driver.addCommand("run", [&driver](const Request& r, json& reply) {
        double seconds = r.number("seconds", 0.0, Driver::kMaxSeconds);
        // The seconds count frame time, whatever the time scale: 0.5 at 1/60 s is 30 frames. The
        // reply has the frames really stepped, fewer if the game quits.
        reply["frames"] = driver.stepFrames(driver.framesFor(seconds));
        driver.addClock(reply);
    });

    driver.addCommand("until", [&driver](const Request& r, json& reply) {
        // Built before any stepping, so a malformed request fails without moving the game.
        std::function<bool()> condition = untilCondition(driver, r);
        double timeout = r.optionalNumber("timeout", 0.0, Driver::kMaxSeconds).value_or(10.0);
        bool met = condition();
        long long stepped = 0;
        if (!met) {
            // The lambda both stores the result and stops the stepping. Running out of time is no
            // error: the default 10 s at 1/60 s steps 600 frames and replies with "met" false.
            stepped = driver.stepFrames(driver.framesFor(timeout), [&] { return met = condition(); });
        }
        reply["met"] = met;
        reply["frames"] = stepped;
        driver.addClock(reply);
    });

    driver.addCommand("timeScale", [&driver](const Request& r, json& reply) {
        // The test is for presence, so a value of 0 is still set.
        if (auto value = r.optionalNumber("value", 0.0, 100.0)) driver.engine().clock().setTimeScale(*value);
        reply["value"] = driver.engine().clock().timeScale();
    });

    driver.addCommand("scene", [&driver](const Request&, json& reply) {
        platform::Scene* active = driver.engine().scenes().active();
        std::string name = active ? active->name() : std::string();
        reply["name"] = name;
        reply["loading"] = driver.engine().scenes().loadPending();
        // Once a named scene is active, the start failure is no longer reported.
        if (name.empty() && !driver.settings().startFailure.empty())
            reply["loadFailure"] = driver.settings().startFailure;
    });

    driver.addCommand("quit", [&driver](const Request&, json&) { driver.requestQuit(); });

    // A greeting any client may send first; over TCP it carries the session's token.
    driver.addCommand("hello", [](const Request&, json& reply) { reply["protocol"] = 1; });
}

}  // namespace automation
