// The street builder: the object turns to lie along its ends; everything is built along local Z.
#include "ambient/world/street_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"

using namespace world;

namespace {

// The parts of [0, length] left after cutting out the gaps (pairs of start, end).
std::vector<std::pair<float, float>> runsBetween(float length, const std::vector<float>& gaps) {
    std::vector<std::pair<float, float>> cuts;
    for (size_t i = 0; i + 1 < gaps.size(); i += 2)
        cuts.push_back({std::min(gaps[i], gaps[i + 1]), std::max(gaps[i], gaps[i + 1])});
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::pair<float, float>> runs;
    float at = 0.0f;
    for (auto [a, b] : cuts) {
        if (a > at) runs.push_back({at, std::min(a, length)});
        at = std::max(at, b);
    }
    if (at < length) runs.push_back({at, length});
    return runs;
}

bool inAny(float z, float halfLength, const std::vector<std::pair<float, float>>& spans) {
    for (auto [a, b] : spans)
        if (z + halfLength > a && z - halfLength < b) return true;
    return false;
}

}  // namespace

float StreetBuilder::length() const {
    const glm::vec2 d(to.x - from.x, to.z - from.z);
    return std::sqrt(d.x * d.x + d.y * d.y);
}

void StreetBuilder::onWake() {
    if (!std::isfinite(length())) from = to = glm::vec3(0.0f);
    const glm::vec3 mid((from.x + to.x) * 0.5f, 0.0f, (from.z + to.z) * 0.5f);
    transform().setPosition(mid);
    transform().setEulerDegrees({0.0f, glm::degrees(std::atan2(to.x - from.x, to.z - from.z)), 0.0f});
    WorldBuilder::onWake();
}

void StreetBuilder::build(WorldPieces& p) {
    // Numbers that are not numbers mark no gap and no crossing.
    std::erase_if(gaps, [](float g) { return !std::isfinite(g); });
    std::erase_if(crossings, [](float c) { return !std::isfinite(c); });
    const float pavement = std::isfinite(this->pavement) ? std::clamp(this->pavement, 0.0f, 20.0f) : 0.0f;
    const float len = atLeast(length(), 0.1f), half = len * 0.5f, w = atLeast(width, 1.0f) * 0.5f;
    // Local z runs from -half (the `from` end) to +half; distances along are z + half.
    const float lift = std::clamp(surfaceLift, 0.0f, 0.05f);
    p.flat(-w, -half, w, half, 0.02f + lift, palette::kAsphalt, true);

    std::vector<std::pair<float, float>> busy;  // where paint must not go: gaps and crossings
    for (size_t i = 0; i + 1 < gaps.size(); i += 2) busy.push_back({gaps[i] - half, gaps[i + 1] - half});
    for (float c : crossings) busy.push_back({c - half - 2.0f, c - half + 2.0f});

    if (pavement > 0.0f) {
        const float kh = atLeast(kerbHeight, 0.02f, 1.0f);
        for (auto [a, b] : runsBetween(len, gaps)) {
            const float za = a - half, zb = b - half, zl = zb - za, zm = (za + zb) * 0.5f;
            if (zl < 0.05f) continue;
            for (float side : {-1.0f, 1.0f}) {
                p.box({side * (w + pavement * 0.5f), kh * 0.5f, zm}, {pavement, kh, zl}, palette::kPavement,
                      WorldPieces::Kind::Walkable);
                p.box({side * (w + 0.12f), kh * 0.5f + 0.005f, zm}, {0.24f, kh + 0.01f, zl}, palette::kKerb,
                      WorldPieces::Kind::Visual);
            }
        }
    }
    // Edge lines along both sides, dashed centre line, both broken where the street is busy.
    for (float z = -half; z < half; z += 6.0f) {
        const float zc = z + 1.5f;
        if (zc + 1.5f > half || inAny(zc, 1.5f, busy)) continue;
        if (centreLine) p.flat(-0.08f, zc - 1.5f, 0.08f, zc + 1.5f, 0.035f + lift, palette::kPaint, false);
    }
    for (auto [a, b] : runsBetween(len, gaps)) {
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (w - 0.35f);
            p.flat(x - 0.06f, a - half, x + 0.06f, b - half, 0.035f + lift, palette::kPaint, false);
        }
    }
    // Zebra crossings: stripes across the road, a metre apart.
    for (float c : crossings) {
        const float z = c - half;
        for (float x = -w + 0.4f; x + 0.5f <= w - 0.2f; x += 1.0f)
            p.flat(x, z - 1.5f, x + 0.5f, z + 1.5f, 0.04f + lift, palette::kPaint, false);
    }
}

void StreetBuilder::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, from, to, width, pavement, kerbHeight, gaps, crossings, centreLine, surfaceLift);
}
