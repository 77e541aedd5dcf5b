// The lane builder: each stretch between two points is painted as turned boxes a hair above the floor.
#include "ambient/world/lane_builder.h"

#include <cmath>

using namespace world;

void LaneBuilder::build(WorldPieces& p) {
    const Color paint = toColor(color), fill = shade(paint, 0.75f);
    const size_t n = points.size();
    const float width = atLeast(this->width, 0.3f, 50.0f);
    if (n < 2) return;
    const size_t stretches = closed ? n : n - 1;
    for (size_t i = 0; i < stretches; ++i) {
        glm::vec3 a = points[i], b = points[(i + 1) % n];
        a.y = b.y = 0.0f;
        const glm::vec3 d = b - a;
        const float len = std::sqrt(d.x * d.x + d.z * d.z);
        if (len < 0.1f) continue;
        const glm::vec3 dir = d / len, side(dir.z, 0, -dir.x);
        const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
        p.turnedBox((a + b) * 0.5f + glm::vec3(0, 0.03f, 0), {width, 0.01f, len}, yaw, fill);
        // Dashed edges: 2 m of paint, 1 m of floor.
        for (float at = 0.0f; at + 2.0f <= len; at += 3.0f)
            for (float s : {-1.0f, 1.0f})
                p.turnedBox(a + dir * (at + 1.0f) + side * (s * width * 0.5f) + glm::vec3(0, 0.04f, 0),
                            {0.15f, 0.01f, 2.0f}, yaw, paint);
        // An arrow every 10 m: a shaft and two barbs.
        for (float at = 4.0f; at + 1.0f <= len; at += 10.0f) {
            const glm::vec3 c = a + dir * at + glm::vec3(0, 0.045f, 0);
            p.turnedBox(c, {0.25f, 0.01f, 1.6f}, yaw, paint);
            p.turnedBox(c + dir * 0.55f + side * 0.25f, {0.22f, 0.01f, 0.8f}, yaw + 45.0f, paint);
            p.turnedBox(c + dir * 0.55f - side * 0.25f, {0.22f, 0.01f, 0.8f}, yaw - 45.0f, paint);
        }
    }
}

void LaneBuilder::describe(platform::Describer& d) { MALLDAY_FIELDS(d, points, width, closed, color); }
