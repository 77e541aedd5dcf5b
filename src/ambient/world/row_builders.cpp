// Tree and lamp rows.
#include "ambient/world/row_builders.h"

#include <algorithm>
#include <cmath>

using namespace world;

std::vector<glm::vec3> RowPlan::positions() const {
    std::vector<glm::vec3> out;
    const glm::vec3 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.z * d.z);
    if (!std::isfinite(len)) return out;
    const int gaps = len < 0.01f ? 0 : std::max(1, int(std::round(len / atLeast(spacing, 1.0f))));
    for (int i = 0; i <= gaps && out.size() < 200; ++i) out.push_back(from + d * (gaps ? float(i) / gaps : 0.0f));
    return out;
}

void TreeRowBuilder::build(WorldPieces& p) {
    const Color crown = toColor(crownColor);
    int k = 0;
    for (const glm::vec3& at : row.positions()) {
        const float h = world::atLeast(height, 1.0f, 30.0f) * (0.85f + 0.3f * float((k * 37) % 10) / 10.0f);
        p.cylinder(at, 0.18f, h * 0.55f, palette::kTrunk, 6, WorldPieces::Kind::Solid);
        const Color c = shade(crown, (k % 3 - 1) * 0.12f);
        p.sphere(at + glm::vec3(0, h * 0.62f, 0), h * 0.3f, c, 7);
        p.sphere(at + glm::vec3(0.25f, h * 0.85f, -0.1f), h * 0.2f, shade(c, 0.12f), 6);
        p.sightBlocker(at + glm::vec3(0, h * 0.7f, 0), h * 0.38f);
        p.sightBlocker(at + glm::vec3(0, h * 0.2f, 0), 0.35f);
        ++k;
    }
}

void TreeRowBuilder::describe(platform::Describer& d) {
    MALLDAY_FIELDS_OF(d, row, from, to, spacing);
    MALLDAY_FIELDS(d, height, crownColor);
}

void LampRowBuilder::build(WorldPieces& p) {
    const float a = glm::radians(std::isfinite(armYaw) ? armYaw : 0.0f),
                height = world::atLeast(this->height, 1.0f, 30.0f);
    const glm::vec3 reach(std::sin(a), 0, std::cos(a));
    for (const glm::vec3& at : row.positions()) {
        p.cylinder(at, 0.09f, height, palette::kDarkMetal, 6, WorldPieces::Kind::Solid);
        p.turnedBox(at + reach * 0.6f + glm::vec3(0, height - 0.05f, 0), {0.08f, 0.08f, 1.2f}, armYaw,
                    palette::kDarkMetal);
        p.turnedBox(at + reach * 1.15f + glm::vec3(0, height - 0.1f, 0), {0.4f, 0.1f, 0.7f}, armYaw,
                    palette::kDarkMetal);
        p.glow(at + reach * 1.15f + glm::vec3(0, height - 0.2f, 0), {0.3f, 0.1f, 0.5f}, Color::hex(0xFFF1B5));
        for (float up : {0.3f, 0.6f}) p.sightBlocker(at + glm::vec3(0, height * up, 0), 0.3f);
        p.sightBlocker(at + reach * 0.9f + glm::vec3(0, height - 0.1f, 0), 0.7f);
    }
}

void LampRowBuilder::describe(platform::Describer& d) {
    MALLDAY_FIELDS_OF(d, row, from, to, spacing);
    MALLDAY_FIELDS(d, height, armYaw);
}

void BollardRowBuilder::build(WorldPieces& p) {
    const float h = world::atLeast(height, 0.3f, 3.0f), r = world::atLeast(radius, 0.05f, 0.5f);
    for (const glm::vec3& at : row.positions()) {
        p.cylinder(at, r, h, palette::kDarkMetal, 8);
        // Solid for what drives on the row's layer only (the scene's layer matrix says which), so
        // walkers and their carts brush past. The post is still cut out of the walking mesh: a
        // way laid through it would point the arrow, and send the crowd, straight into it.
        p.collider(at + glm::vec3(0, h * 0.5f, 0), {r * 2.0f, h, r * 2.0f});
        // A yellow band and cap: seen from a driver's seat, and from a phone's distance.
        p.cylinder(at + glm::vec3(0, h * 0.55f, 0), r + 0.01f, h * 0.2f, Color::hex(0xF2C230), 8);
        p.cylinder(at + glm::vec3(0, h, 0), r + 0.01f, 0.06f, Color::hex(0xF2C230), 8);
    }
}

void BollardRowBuilder::describe(platform::Describer& d) {
    MALLDAY_FIELDS_OF(d, row, from, to, spacing);
    MALLDAY_FIELDS(d, height, radius);
}
