// Tiny components for the io tests: one field of every kind, and a body to point at.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/io/io.h"
#include "platform/scene/scene_object.h"

namespace iotest {

using namespace platform;

// Two components with known defaults for the io tests to load into and read back. Each lists its
// fields by name in describe(), and those names are the keys the scene texts use. A Ref in IoProbe
// can point at an object or at an IoBody on one. registerIoTestTypes() has to run before a scene
// text names either type, and templatesFrom() supplies templates without touching the disk.
class IoBody : public Component {
    MALLDAY_COMPONENT(IoBody)
public:
    int wheels = 4;
    void describe(Describer& d) override { d.field("wheels", wheels); }
};

// The values have a gap, 0 then 5, so a value differs from its place in the list.
enum class Mood { Calm = 0, Angry = 5 };

class IoProbe : public Component {
    MALLDAY_COMPONENT(IoProbe)
public:
    bool flag = false;
    int count = 3;
    float speed = 1.5f;
    double precise = 0.25;
    std::string label = "none";
    glm::vec2 size{1, 2};
    glm::vec3 offset{0, 0, 0};
    glm::vec4 colour{1, 1, 1, 1};
    glm::quat turn{1, 0, 0, 0};
    Ref<SceneObject> target;
    Ref<IoBody> body;
    std::vector<Ref<SceneObject>> waypoints;
    Mood mood = Mood::Calm;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> names;
    std::vector<glm::vec3> points;

    // What the component saw when it woke: references are bound before anything wakes.
    bool targetBoundAtWake = false;
    float jumped = 0;

    void describe(Describer& d) override {
        d.field("flag", flag);
        d.field("count", count);
        d.field("speed", speed);
        d.field("precise", precise);
        d.field("label", label);
        d.field("size", size);
        d.field("offset", offset);
        d.field("colour", colour);
        d.field("turn", turn);
        d.field("target", target);
        d.field("body", body);
        d.field("waypoints", waypoints);
        d.field("mood", mood);
        d.field("ints", ints);
        d.field("floats", floats);
        d.field("names", names);
        d.field("points", points);
        // Keeps its argument in `jumped`, so a caller can check that the operation ran and what
        // height it was given.
        d.operation("Jump", [this](float height) { jumped = height; });
        d.operation("Count", [this]() { return count; });
    }
    void onWake() override { targetBoundAtWake = bool(target); }
};

inline void registerIoTestTypes() {
    componentTypes().registerType<IoProbe>();
    componentTypes().registerType<IoBody>();
}

// Templates held in memory, as a TemplateReader.
inline TemplateReader templatesFrom(const std::map<std::string, std::string>& texts) {
    // The map is captured by value, so the reader stays usable after the caller's map is gone. The
    // label is set before the lookup result is tested, so a failed read still names its file:
    // "car" gives "templates/car.json".
    return [texts](std::string_view name, std::string& text, std::string& label, std::string& error) {
        auto it = texts.find(std::string(name));
        label = "templates/" + std::string(name) + ".json";
        if (it == texts.end()) {
            error = "no template '" + std::string(name) + "'";
            return false;
        }
        text = it->second;
        return true;
    };
}

}  // namespace iotest
