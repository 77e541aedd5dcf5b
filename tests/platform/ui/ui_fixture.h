// A small UI scene for tests: an engine with the UI system, one canvas, helpers to place widgets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace uitest {

using namespace platform;

// Writes a field by name the way the scene loader does, through describe().
class FieldWriter final : public Describer {
public:
    explicit FieldWriter(std::string_view name) : name_(name) {}
    std::function<void(FieldRef)> write;
    bool wrote = false;
    void visitField(std::string_view name, FieldRef field) override {
        if (name != name_) return;
        write(field);
        wrote = true;
    }

private:
    std::string name_;
};

template <class T>
bool writeField(Component& component, std::string_view name, T value) {
    FieldWriter writer(name);
    writer.write = [&](FieldRef field) {
        if (auto p = std::get_if<T*>(&field)) **p = value;
        else ADD_FAILURE() << "field " << name << " has another type";
    };
    component.describe(writer);
    return writer.wrote;
}

inline bool writeObjectList(Component& component, std::string_view name, std::vector<SceneObject*> objects) {
    FieldWriter writer(name);
    writer.write = [&](FieldRef field) {
        AnyRefList* list = std::get<AnyRefList*>(field);
        list->resize(int(objects.size()));
        for (int i = 0; i < int(objects.size()); ++i) list->at(i).bind(objects[std::size_t(i)]);
    };
    component.describe(writer);
    return writer.wrote;
}

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        canvasObject = scene.createObject("Canvas");
        canvas = canvasObject->addComponent<Canvas>();
    }

    // A widget with an image, `size` canvas units, centred at `centre` (canvas units from the
    // bottom-left of its parent).
    SceneObject* widget(std::string name, glm::vec2 centre, glm::vec2 size, SceneObject* parent = nullptr) {
        SceneObject* o = scene.createObject(std::move(name), parent ? parent : canvasObject);
        o->addComponent<UiRect>()->place({0.0f, 0.0f}, centre, size);
        o->addComponent<UiImage>();
        return o;
    }
    UiButton* button(std::string name, glm::vec2 centre, glm::vec2 size, SceneObject* parent = nullptr) {
        UiButton* b = widget(name, centre, size, parent)->addComponent<UiButton>();
        b->onClick.subscribe(this, [this, name](UiButton&) { clicks.push_back(name); });
        return b;
    }

    // Canvas units to window pixels.
    glm::vec2 px(glm::vec2 canvasPoint) {
        ui.layout();
        return canvas->canvasToScreen(canvasPoint);
    }
    void down(glm::vec2 canvasPoint, int id = 0) { feed(canvasPoint, true, id); }
    void up(glm::vec2 canvasPoint, int id = 0) { feed(canvasPoint, false, id); }
    void feed(glm::vec2 canvasPoint, bool isDown, int id) {
        glm::vec2 p = px(canvasPoint);
        ui.feedPointer(p.x, p.y, isDown, id);
    }
    void clickAt(glm::vec2 canvasPoint) {
        down(canvasPoint);
        up(canvasPoint);
    }
    void step(double seconds = 1.0 / 60.0) { engine.frame(seconds); }

    Engine engine;
    // The widgets alone, pressed through their pointer handlers.
    UiSystem& ui = installUi(engine);
    Scene& scene = engine.scenes().createEmpty("UiTest");
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

}  // namespace uitest
