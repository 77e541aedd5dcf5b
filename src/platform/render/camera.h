// The camera component: lens, depth order, clearing, viewport and culling mask, and the maths
// that turn screen points into rays and world points into screen points.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "platform/render/camera_math.h"
#include "platform/render/renderer.h"
#include "platform/scene/component.h"

namespace platform {

// What the player chose for every camera: a wider or narrower view, and a calm camera for those
// who get motion sick (no field-of-view swell such as a sprint's, and sudden moves and turns eased
// out over a fraction of a second; a jump of many metres is still a cut).
struct CameraComfort {
    float fieldOfViewScale = 1.0f;  // times each camera's own field of view [Limit: 0.5..2]
    bool calm = false;
};

// The tag that makes a camera the scene's main one.
inline constexpr std::string_view kMainCameraTag = "MainCamera";

class Camera final : public Component {
    MALLDAY_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;   // vertical, degrees [Limit: 1..179]
    float nearClipPlane = 0.3f;  // metres [Limit: > 0]
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // lower draws first; a higher one draws over it
    CameraClear clearFlags = CameraClear::ColorAndDepth;
    glm::vec4 backgroundColor{0.557f, 0.773f, 0.918f, 1.0f};
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y (from the top), width, height; 0..1 of the screen
    int cullingMask = -1;                    // bit per layer the camera draws

    ~Camera() override;
    void describe(Describer& d) override;
    void onEnable() override;
    void onDisable() override;

    CameraLens lens() const;
    Viewport viewport(glm::ivec2 screenSize) const;
    CameraMatrices matrices(glm::ivec2 screenSize) const;
    CameraMatrices matrices() const;  // for the running render system's screen
    Ray screenPointToRay(glm::vec2 screenPoint) const;
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    bool drawsLayer(int layer) const;
    // Where the camera looks from this frame: its transform, or with a calm camera the eased pose.
    glm::vec3 viewPosition() const;
    glm::quat viewRotation() const;

    static void setComfort(CameraComfort comfort);
    static CameraComfort comfort();

    // Keeps `point` in sight for this frame: mesh renderers marked fadesInSightLine that stand
    // between the camera and the point are drawn see-through. Call it every frame it should hold
    // (after the frame's updates, once the camera has moved); it lapses by itself.
    void keepInSight(glm::vec3 point);
    // The point kept in sight this frame, if any.
    const glm::vec3* pointKeptInSight() const;

    // The enabled camera tagged MainCamera, else the first enabled one in depth order; null when
    // no camera is enabled.
    static Camera* main();
    // Enabled cameras on active objects, lowest depth first (ties: the one enabled first).
    static std::vector<Camera*> allEnabled();

private:
    glm::vec3 sightPoint_{0.0f};
    std::uint64_t sightFrame_ = ~std::uint64_t(0);  // the frame keepInSight was last called in
    void easeView() const;  // once a frame, with a calm camera

    float restFieldOfView_ = 60.0f;  // the field of view when enabled: a calm camera keeps it
    // The calm camera's eased pose, moved on once a frame (screen conversions and drawing agree).
    mutable glm::vec3 easedPosition_{0.0f};
    mutable glm::quat easedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable std::uint64_t easedFrame_ = 0;
    mutable double easedTime_ = 0.0;
    mutable bool eased_ = false;
};

}  // namespace platform
