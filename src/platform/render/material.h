// How a mesh looks (colour, texture, lit or not) and the light it is seen in (one sun, ambient,
// fog).
#pragma once

#include <glm/vec3.hpp>

#include "platform/render/image.h"

namespace platform {

struct Material {
    Color color = Color::white();  // alpha < 1 draws blended, after the opaque meshes
    TextureRef texture{};          // optional; multiplies the colour
    bool lit = true;               // unlit ignores sun, ambient and specular (fog still applies)
    float specular = 0.12f;        // strength of the sun's highlight, 0..1
    float shininess = 24.0f;       // highlight tightness
    // Opaque meshes draw in ascending order, nearest first within one order. Ground, roads and
    // floors take 1 so what stands on them hides them before they are shaded.
    int drawOrder = 0;
};

enum class FogMode { None, Linear, Exponential };

struct Fog {
    FogMode mode = FogMode::None;
    Color color = Color::hex(0xBFD9F2);
    float start = 40.0f;    // Linear: distance where fog begins
    float end = 250.0f;     // Linear: distance where it is complete
    float density = 0.01f;  // Exponential: 1 - exp(-density * distance)
};

struct Environment {
    // The way the sunlight travels (from the sun towards the ground); need not be normalised.
    glm::vec3 sunDirection{0.35f, -1.0f, 0.5f};  // from above, behind and left of a camera looking +Z
    Color sunColor = Color::hex(0xFFF4E0);
    float sunIntensity = 1.0f;
    // Ambient light blends from ground (surfaces facing down) to sky (facing up).
    Color ambientSky = Color::hex(0x9CB8D9);
    Color ambientGround = Color::hex(0x8A8070);
    float ambientIntensity = 0.55f;
    Fog fog;
};

}  // namespace platform
