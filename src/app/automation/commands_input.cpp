// Requests that act as the player's hands and eyes: press, pointer, key, axis, screenshot, seen.
#include <array>
#include <filesystem>
#include <memory>

#include "app/automation/driver.h"
#include "app/automation/object_paths.h"
#include "app/automation/screenshot_file.h"
#include "app/automation/sight.h"
#include "platform/engine/app_pause.h"
#include "platform/scene/scene.h"
#include "platform/system/application.h"
#include "platform/ui/ui.h"

namespace automation {
namespace {

// Registers the request handlers that imitate a player. A handler reads its fields from the
// request, acts through the UI, the optional hooks or the driver's own record of held input, and
// fills in the reply. Malformed fields leave as a RequestError, while a widget that cannot be
// pressed is described in the reply instead. A missing hook is treated by need: key and axis still
// record the input, screenshot refuses, and seen falls back to colliders. Most handlers hold the
// driver by reference, so it must outlive them.
constexpr std::size_t kMaxNameLength = 64;

// Turns a missing UI system into a refused request, so callers can use the reference without a
// null check.
platform::UiSystem& uiOf(Driver& driver) {
    platform::UiSystem* ui = driver.engine().system<platform::UiSystem>();
    if (!ui) throw RequestError("no widget UI in this run");
    return *ui;
}

// The search starts at the parent, so a canvas does not count as being above itself; a root canvas
// is one for which this is false.
bool hasCanvasAbove(const platform::SceneObject& object) {
    for (const platform::SceneObject* o = object.parent(); o; o = o->parent())
        if (o->getComponent<platform::Canvas>()) return true;
    return false;
}

// Pointer coordinates are the reference units of the top-most root canvas (origin bottom-left,
// y up); with no canvas, a 1280×720 reference fitted to the window the same way.
glm::vec2 canvasToWindow(platform::UiSystem& ui, glm::vec2 point) {
    ui.layout();  // keeps every canvas told the window's size
    platform::Canvas* top = nullptr;
    // Nested canvases are skipped, and the strict comparison means that among equal sort orders
    // the first one listed wins.
    for (platform::Canvas* canvas : platform::Canvas::enabledCanvases())
        if (!hasCanvasAbove(canvas->object()) && (!top || canvas->sortOrder > top->sortOrder)) top = canvas;
    if (top) return top->canvasToScreen(point);
    glm::vec2 window = ui.windowSize(), reference = platform::Canvas::kDefaultResolution;
    // The smaller ratio fits the whole reference inside the window, and the offset centres it. A
    // 1920×1200 window gives scale 1.5 and offset (0, 60), so the point (640, 360) lands on (960,
    // 600). Subtracting from the window height flips y, since window pixels count from the top.
    float scale = std::min(window.x / reference.x, window.y / reference.y);
    glm::vec2 offset = (window - reference * scale) * 0.5f;
    return {offset.x + point.x * scale, window.y - (offset.y + point.y * scale)};
}

std::string nameField(const Request& r, std::string_view field) {
    std::string name = r.string(field);
    if (name.empty() || name.size() > kMaxNameLength)
        throw RequestError("field '" + std::string(field) + "' must be 1.." + std::to_string(kMaxNameLength) +
                           " characters");
    return name;
}

PointerAction pointerAction(const std::string& action) {
    if (action == "down") return PointerAction::Down;
    if (action == "move") return PointerAction::Move;
    if (action == "up") return PointerAction::Up;
    throw RequestError("field 'action' must be down, move or up, got '" + shown(action) + "'");
}

KeyAction keyAction(const std::string& action) {
    if (action == "down") return KeyAction::Down;
    if (action == "up") return KeyAction::Up;
    if (action == "press") return KeyAction::Press;
    throw RequestError("field 'action' must be down, up or press, got '" + shown(action) + "'");
}

// The flag is written either way, so a client can tell an input that reached the game from one
// that was merely recorded; being unwired is not an error.
void noteUnwired(json& reply, bool wired, std::string_view what) {
    reply["wired"] = wired;
    if (!wired)
        reply["note"] = "no input facility in this run: the " + std::string(what) + " is stored and reported only";
}

json heldKeysJson(Driver& driver) {
    json held = json::array();
    for (const std::string& key : driver.heldKeys()) held.push_back(key);
    return held;
}

glm::vec3 worldPoint(const Request& r) {
    const json& point = r.value("point");
    if (!point.is_array() || point.size() != 3)
        throw RequestError("field 'point' must be an array of three numbers (x, y, z), got " + brief(point));
    glm::vec3 p;
    // Each coordinate is checked under its own name, so an error can point at, say, point[1];
    // values outside plus or minus a million are refused.
    for (int i = 0; i < 3; ++i)
        p[i] = float(numberValue(point[std::size_t(i)], "point[" + std::to_string(i) + "]", -1e6, 1e6));
    return p;
}

json sightingJson(const Sighting& seen) {
    json covered = json::array();
    for (const platform::SceneObject* widget : seen.coveredBy) covered.push_back(widget->path());
    json reply = {
        {"onScreen", seen.onScreen}, {"inFront", seen.inFront},         {"unhidden", seen.unhidden},
        {"distance", seen.distance}, {"coveredBy", std::move(covered)}, {"middleCovered", seen.middleUnderWidget},
        {"camera", seen.camera}};
    // The rectangle is left out when nothing is on screen, so clients must check onScreen before
    // reading it.
    if (seen.onScreen) {
        const platform::PixelRect& r = seen.screenRect;
        reply["screenRect"] = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
    }
    return reply;
}

}  // namespace

void addInputCommands(Driver& driver) {
    driver.addCommand("press", [&driver](const Request& r, json& reply) {
        platform::SceneObject& widget = resolveObject(driver.engine().scenes(), r.string("path"));
        platform::UiPressReport report = uiOf(driver).pressWidget(widget);
        reply["pressed"] = report.pressed;
        reply["point"] = {report.point.x, report.point.y};
        // A failed press is not thrown: the reply keeps the point that was tried, with the reason
        // beside it.
        if (!report.pressed) {
            reply["ok"] = false;
            reply["reason"] = report.reason;
            reply["error"] = "not pressed: " + report.reason;
        }
    });

    // Finger 0 is the primary pointer (the mouse, or the first finger) that the input system
    // follows too; fingers 1..9 reach only the widgets, so a stick and a button can be held at once.
    auto extraFingers = std::make_shared<std::array<bool, 10>>();
    // The finger states live in a shared array, so they last from one request to the next after
    // this function has returned, and copies of the handler see the same fingers. All start
    // lifted, and slot 0 stays unused.
    driver.addCommand("pointer", [&driver, extraFingers](const Request& r, json& reply) {
        PointerAction kind = pointerAction(r.string("action"));
        glm::vec2 point{float(r.number("x", -1e6, 1e6)), float(r.number("y", -1e6, 1e6))};
        int finger = int(r.optionalInteger("finger", 0, 9).value_or(0));
        platform::UiSystem& ui = uiOf(driver);
        glm::vec2 pixel = canvasToWindow(ui, point);
        // Probed before the event is fed, so the reply names what lay under the pointer before the
        // widgets could react to it.
        platform::UiHit hit = ui.probe(pixel);
        reply["window"] = {pixel.x, pixel.y};
        reply["hit"] = hit.target ? json(hit.target->path()) : json(nullptr);
        // A move leaves the stored state alone: after down on finger 1, a move feeds a drag with
        // the finger still held. The early return keeps these fingers out of the driver's pointer
        // state and the input hook.
        if (finger != 0) {
            bool& down = (*extraFingers)[std::size_t(finger)];
            if (kind == PointerAction::Down) down = true;
            if (kind == PointerAction::Up) down = false;
            ui.feedPointer(pixel.x, pixel.y, down, finger);
            return;
        }
        if (kind == PointerAction::Down) driver.pointerDown = true;
        if (kind == PointerAction::Up) driver.pointerDown = false;
        if (driver.hooks().input.pointer) driver.hooks().input.pointer(kind, pixel);
        ui.feedPointer(pixel.x, pixel.y, driver.pointerDown, 0);
    });

    // The window gaining or losing the player's attention, as when they switch to another app.
    driver.addCommand("focus", [](const Request& r, json& reply) {
        // The field says whether the window has focus, hence the negation: false pauses the app,
        // true resumes it.
        platform::setAppPaused(!r.boolean("value"));
        reply["paused"] = platform::appPaused();
    });

    driver.addCommand("key", [&driver](const Request& r, json& reply) {
        std::string key = nameField(r, "key");
        KeyAction kind = keyAction(r.optionalString("action").value_or("press"));
        bool wired = bool(driver.hooks().input.key);
        std::string error;
        // The hook runs before the held set changes, so a key it refuses leaves the record as it
        // was. A "press" does not touch the set at all: a key already held by "down" stays listed.
        if (wired && !driver.hooks().input.key(key, kind, error)) throw RequestError(error);
        if (kind == KeyAction::Down) driver.heldKeys().insert(key);
        if (kind == KeyAction::Up) driver.heldKeys().erase(key);
        reply["held"] = heldKeysJson(driver);
        noteUnwired(reply, wired, "key");
    });

    driver.addCommand("axis", [&driver](const Request& r, json& reply) {
        std::string name = nameField(r, "name");
        float value = float(r.number("value", -1.0, 1.0));
        // The value stays recorded until another request for the same name replaces it; sending 0
        // stores a zero and does not remove the entry.
        driver.axes()[name] = value;
        bool wired = bool(driver.hooks().input.axis);
        if (wired) driver.hooks().input.axis(name, value);
        reply["value"] = value;
        reply["axes"] = driver.axes();
        noteUnwired(reply, wired, "axis");
    });

    // What the player sees of an object or a point: the active camera, the world between, the HUD over it.
    driver.addCommand("seen", [&driver](const Request& r, json& reply) {
        const bool byPath = r.has("path"), byPoint = r.has("point");
        // Equal flags mean both fields or neither were given, and both cases are refused.
        if (byPath == byPoint) throw RequestError("seen needs one of 'path' (an object) and 'point' (x, y, z)");
        if (byPath) resolveObject(driver.engine().scenes(), r.string("path"));  // a bad path moves no time
        const glm::vec3 point = byPath ? glm::vec3(0.0f) : worldPoint(r);
        // In a window the frame the request draws says what hides what; headless, rays do.
        platform::DepthImage depth;
        const bool drawn = bool(driver.hooks().depth);
        if (drawn) {
            std::string error;
            if (!driver.hooks().depth(depth, error)) throw RequestError(error);
            driver.addClock(reply);
        }
        const platform::DepthImage* frame = drawn ? &depth : nullptr;
        // The path is resolved again because drawing the frame may have let the game move on and
        // remove or replace the object; a path that no longer resolves must not leave an old
        // reference in use.
        platform::SceneObject* object = byPath ? &resolveObject(driver.engine().scenes(), r.string("path")) : nullptr;
        Sighting seen = object ? lookAt(driver.engine(), *object, LookTime::Now, frame)
                               : lookAtPoint(driver.engine(), point, LookTime::Now, frame);
        // Without a camera the sighting says nothing about visibility, so the request fails
        // instead of reporting the object as unseen.
        if (seen.camera.empty()) throw RequestError("no camera is drawing the world");
        // Merged into the reply, not assigned over it, so the clock fields added above survive.
        reply.update(sightingJson(seen));
        reply["hiddenBy"] = drawn ? "depth buffer" : "colliders";
    });

    // A relative .png path kept inside DATA/screenshots, so a request can never write elsewhere.
    driver.addCommand("screenshot", [&driver](const Request& r, json& reply) {
        std::string file = r.string("file");
        // The name is checked before a picture is asked for, so a bad one must stop the request
        // here, by throwing.
        checkScreenshotName(file);
        // Unlike a key or an axis, a picture leaves nothing to record without its hook, so the
        // request is refused.
        if (!driver.hooks().screenshot) throw RequestError("no renderer in this run");
        std::vector<std::uint8_t> png;
        std::string error;
        if (!driver.hooks().screenshot(png, error)) throw RequestError(error);
        std::filesystem::path folder = platform::application().dataFolder() / "screenshots";
        if (!writeScreenshotFile(folder, file, png, error)) throw RequestError(error);
        reply["file"] = (folder / file).string();
        driver.addClock(reply);
    });
}

}  // namespace automation
