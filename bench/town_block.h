// The 3D test scene the drawing benchmarks share: a town block of 200 buildings along a grid of
// streets and 30 figures made of capsules, spheres and boxes on the pavement, the same every run.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace town {

using namespace platform;

// The grids in buildings() and figurePosition() have fixed row lengths, 20 and 10, so these counts
// make 10 rows of buildings and 3 of figures, and raising one adds rows further along z.
constexpr int kBuildings = 200, kFigures = 30;
constexpr int kFigureSegments = 8;  // crowd figures are low-poly: about 300 triangles each

// The offset runs from the figure's origin at its feet to the part's centre: a leg 0.8 high at y
// 0.4 spans 0 to 0.8.
struct Part {
    MeshShape shape;
    glm::vec3 size, offset;
    Color color;
};

// A figure: legs, body, arms, head; about 1.8 m tall.
inline const Part kFigureParts[] = {
    {MeshShape::Box, {0.18f, 0.8f, 0.2f}, {-0.12f, 0.4f, 0}, Color::hex(0x2E4A7D)},
    {MeshShape::Box, {0.18f, 0.8f, 0.2f}, {0.12f, 0.4f, 0}, Color::hex(0x2E4A7D)},
    {MeshShape::Capsule, {0.42f, 0.75f, 0.42f}, {0, 1.15f, 0}, Color::hex(0xE8553E)},
    {MeshShape::Capsule, {0.14f, 0.65f, 0.14f}, {-0.3f, 1.1f, 0}, Color::hex(0xF2C8A0)},
    {MeshShape::Capsule, {0.14f, 0.65f, 0.14f}, {0.3f, 1.1f, 0}, Color::hex(0xF2C8A0)},
    {MeshShape::Sphere, {0.3f, 0.3f, 0.3f}, {0, 1.68f, 0}, Color::hex(0xF2C8A0)},
};

inline const Color kPalette[] = {Color::hex(0xF4D35E), Color::hex(0xEE964B), Color::hex(0x7FB7BE),
                                 Color::hex(0xD3F8E2), Color::hex(0xE4C1F9), Color::hex(0xF694C1),
                                 Color::hex(0xA9DEF9), Color::hex(0xEDE7B1)};

// The position is the building's centre, not its base.
struct Placement {
    glm::vec3 position, size;
    Color color;
};

inline std::vector<Placement> buildings() {
    // The fixed seed repeats the same sizes on every call; an extra draw from it would change all
    // the buildings after it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    std::vector<Placement> out;
    for (int i = 0; i < kBuildings; ++i) {
        const int gx = i % 20, gz = i / 20;
        const glm::vec3 size(4.0f + 3.0f * u(rng), 3.0f + 12.0f * u(rng), 4.0f + 3.0f * u(rng));
        // Columns and rows are 9 apart, which leaves at least 2 between footprints of up to 7, and
        // the integer division adds a 6 wide street after every fifth. Column 7 gives x = -60 + 63
        // + 6 = 9. Half the height as y rests the base on the ground.
        const glm::vec3 pos(-60.0f + gx * 9.0f + (gx / 5) * 6.0f, size.y * 0.5f, 8.0f + gz * 9.0f + (gz / 5) * 6.0f);
        // The 8 must match the number of colours in kPalette.
        out.push_back({pos, size, kPalette[i % 8]});
    }
    return out;
}

// Figure 17 is the eighth in the second row, at x 6.2, z 5.2.
inline glm::vec3 figurePosition(int i) { return {-12.0f + (i % 10) * 2.6f, 0.0f, 3.0f + (i / 10) * 2.2f}; }

inline constexpr glm::vec3 kCameraPosition{0, 6, -12};
inline constexpr glm::vec3 kCameraTarget{0, 1.5f, 25};

// The town as scene objects: the main camera, a sun with fog, the ground, buildings and figures.
inline void buildScene(Scene& scene) {
    SceneObject* cam = scene.createObject("Camera");
    cam->setTag(std::string(kMainCameraTag));
    cam->transform().setPosition(kCameraPosition);
    cam->transform().lookAt(kCameraTarget);
    Camera* camera = cam->addComponent<Camera>();
    camera->farClipPlane = 400;
    camera->backgroundColor = Color::hex(0xBFD9F2).vec4();
    SceneObject* sun = scene.createObject("Sun");
    sun->transform().setEulerDegrees({50, -30, 0});
    SceneLighting* light = sun->addComponent<SceneLighting>();
    light->fogMode = FogMode::Linear;
    // Linear fog is half strength at 140. The farthest building is about 173 from the camera, so
    // it fades without vanishing and stays well inside the far plane of 400.
    light->fogStart = 60;
    light->fogEnd = 220;
    SceneObject* ground = scene.createObject("Ground");
    MeshRenderer* g = ground->addComponent<MeshRenderer>();
    g->shape = MeshShape::Plane;
    g->size = {400, 0, 400};
    g->color = {0.56f, 0.75f, 0.42f, 1};
    g->drawOrder = 1;
    for (const Placement& b : buildings()) {
        SceneObject* o = scene.createObject("Building");
        o->transform().setPosition(b.position);
        MeshRenderer* m = o->addComponent<MeshRenderer>();
        m->size = b.size;
        m->color = b.color.vec4();
    }
    for (int i = 0; i < kFigures; ++i) {
        SceneObject* figure = scene.createObject("Figure");
        figure->transform().setPosition(figurePosition(i));
        for (const Part& p : kFigureParts) {
            // Parts are children of the figure, so their offsets follow its position. With six
            // parts to a figure, the 30 figures add 180 mesh renderers to the 200 of the buildings
            // and the ground's one.
            SceneObject* o = scene.createObject("Part", figure);
            o->transform().setLocalPosition(p.offset);
            MeshRenderer* m = o->addComponent<MeshRenderer>();
            m->shape = p.shape;
            m->size = p.size;
            m->segments = kFigureSegments;
            m->color = p.color.vec4();
        }
    }
}

}  // namespace town
