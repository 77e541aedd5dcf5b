// Lighting component: fields and the environment it hands the renderer.
#include "platform/render/scene_lighting.h"

#include <algorithm>
#include <cmath>

#include "platform/render/component_list.h"
#include "platform/scene/transform.h"

namespace platform {

namespace {
// Turns a component's lighting and fog fields into the Environment the renderer takes. Components
// join a shared list when enabled and leave it when disabled or destroyed; active() picks one from
// that list, and environment() builds a cleaned-up copy of its values.
ComponentList<SceneLighting>& enabledLighting() {
    static ComponentList<SceneLighting> list;
    return list;
}
// Negative values become 0; NaN and infinity become the fallback.
float nonNegative(float v, float fallback) { return std::isfinite(v) ? std::max(v, 0.0f) : fallback; }
}  // namespace

// Keeps the list from holding a pointer to a destroyed component.
SceneLighting::~SceneLighting() { enabledLighting().remove(this); }

void SceneLighting::describe(Describer& d) {
    MALLDAY_FIELDS(d, sunColor, sunIntensity, ambientSkyColor, ambientGroundColor, ambientIntensity);
    MALLDAY_FIELDS(d, fogMode);  // 0 none, 1 linear, 2 exponential
    MALLDAY_FIELDS(d, fogColor, fogStart, fogEnd, fogDensity);
}

void SceneLighting::onEnable() { enabledLighting().add(this); }
void SceneLighting::onDisable() { enabledLighting().remove(this); }

Environment SceneLighting::environment() const {
    Environment e;
    // The light's direction comes from the transform, so turning the object turns the sun.
    e.sunDirection = transform().forward();
    e.sunColor = Color::from(sunColor);
    e.sunIntensity = nonNegative(sunIntensity, 1.0f);
    e.ambientSky = Color::from(ambientSkyColor);
    e.ambientGround = Color::from(ambientGroundColor);
    e.ambientIntensity = nonNegative(ambientIntensity, 0.55f);
    const int mode = static_cast<int>(fogMode);
    // A mode outside 0..2, such as 7, means no fog.
    e.fog.mode = mode >= 0 && mode <= 2 ? fogMode : FogMode::None;
    e.fog.color = Color::from(fogColor);
    e.fog.start = std::isfinite(fogStart) ? fogStart : 40.0f;
    e.fog.end = std::isfinite(fogEnd) ? fogEnd : 250.0f;
    e.fog.density = nonNegative(fogDensity, 0.01f);
    return e;
}

// The first active entry in list order wins; null when there is none, which callers must handle.
SceneLighting* SceneLighting::active() {
    for (SceneLighting* l : enabledLighting().items())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace platform
