// Camera maths as pure functions (projection, view, world to screen, screen point to ray), shared
// by the GL and null renderers and by game code. Screen points are pixels from the top-left
// corner of the screen, y down. Like the scene's transforms, a camera looks along +Z of its
// rotation (its forward) with +Y up and +X to the right of the screen: the world is read
// left-handed, so the view matrix mirrors Z into GL's right-handed eye space.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

// A rectangle of the screen in pixels, top-left origin.
struct Viewport {
    float x = 0.0f, y = 0.0f, width = 1280.0f, height = 720.0f;
    float aspect() const { return height > 0.0f ? width / height : 1.0f; }
};

struct CameraLens {
    float fieldOfViewDegrees = 60.0f;  // vertical  [Limit: 1..179]
    float nearPlane = 0.3f;            // [Limit: > 0]
    float farPlane = 1000.0f;          // [Limit: > nearPlane]
};

// Out-of-range lens values are pulled into range, so a bad scene value never makes NaNs.
CameraLens saneLens(const CameraLens& lens);

glm::mat4 perspectiveMatrix(const CameraLens& lens, float aspect);
glm::mat4 viewMatrix(const glm::vec3& position, const glm::quat& rotation);
glm::vec3 cameraForward(const glm::quat& rotation);

struct CameraMatrices {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    Viewport viewport;
};

CameraMatrices makeCameraMatrices(const glm::vec3& position, const glm::quat& rotation, const CameraLens& lens,
                                  const Viewport& viewport);

// x, y: screen pixels; z: distance in front of the camera along its forward (negative behind,
// where x and y are mirrored and meaningless for placing things on screen).
glm::vec3 worldToScreen(const CameraMatrices& camera, const glm::vec3& world);

// The ray from the camera's near plane through a screen point, into the scene.
Ray screenPointToRay(const CameraMatrices& camera, const glm::vec2& screenPoint);

// False when a sphere lies wholly outside the camera's view volume (used to skip far meshes).
bool sphereInView(const CameraMatrices& camera, const glm::vec3& center, float radius);

// The six planes of a camera's view volume, worked out once for testing many spheres.
struct ViewVolume {
    glm::vec4 planes[6];
    float lengths[6];  // of each plane's normal, to compare distances with a radius
};
ViewVolume viewVolume(const CameraMatrices& camera);
bool sphereInView(const ViewVolume& volume, const glm::vec3& center, float radius);

}  // namespace platform
