// Camera projection, view and screen conversions.
#include "platform/render/camera_math.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace platform {

// Builds a camera's matrices from its pose, lens and viewport, then uses them to convert between
// world and screen points and to cull spheres. Lens values are repaired before they reach the
// projection, so the division by its depth range stays finite. makeCameraMatrices gathers the
// results, and the conversions and the view volume read that one bundle, so they agree with each
// other. A volume can be kept and tested against many spheres.
CameraLens saneLens(const CameraLens& lens) {
    CameraLens out = lens;
    if (!std::isfinite(out.fieldOfViewDegrees)) out.fieldOfViewDegrees = 60.0f;
    out.fieldOfViewDegrees = std::clamp(out.fieldOfViewDegrees, 1.0f, 179.0f);
    if (!std::isfinite(out.nearPlane) || out.nearPlane <= 0.0f) out.nearPlane = 0.01f;
    // Tested after the near plane, since both the test and the substitute use its repaired value:
    // near 0.3 with far 0.3 gives far 300.
    if (!std::isfinite(out.farPlane) || out.farPlane <= out.nearPlane * 1.001f) out.farPlane = out.nearPlane * 1000.0f;
    return out;
}

glm::mat4 perspectiveMatrix(const CameraLens& lensIn, float aspect) {
    const CameraLens lens = saneLens(lensIn);
    if (!std::isfinite(aspect) || aspect <= 0.0f) aspect = 1.0f;
    return glm::perspective(glm::radians(lens.fieldOfViewDegrees), aspect, lens.nearPlane, lens.farPlane);
}

glm::vec3 cameraForward(const glm::quat& rotation) { return glm::normalize(rotation * glm::vec3(0.0f, 0.0f, 1.0f)); }

glm::mat4 viewMatrix(const glm::vec3& position, const glm::quat& rotation) {
    // The inverse of the camera's own placement (undo the move, then the unit rotation), then
    // forward (+Z) turned into GL's eye-space -Z. The mirror flips on-screen winding; the GL
    // back-end accounts for it.
    const glm::quat r = glm::normalize(rotation);
    const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    // The rightmost factor applies first: move, rotate, mirror. The conjugate is the inverse only
    // for a unit quaternion, hence the normalising above.
    return mirrorZ * glm::mat4_cast(glm::conjugate(r)) * glm::translate(glm::mat4(1.0f), -position);
}

CameraMatrices makeCameraMatrices(const glm::vec3& position, const glm::quat& rotation, const CameraLens& lens,
                                  const Viewport& viewport) {
    CameraMatrices m;
    m.viewport = viewport;
    m.position = position;
    m.forward = cameraForward(rotation);
    m.view = viewMatrix(position, rotation);
    m.projection = perspectiveMatrix(lens, viewport.aspect());
    m.viewProjection = m.projection * m.view;
    return m;
}

glm::vec3 worldToScreen(const CameraMatrices& camera, const glm::vec3& world) {
    const glm::vec4 clip = camera.viewProjection * glm::vec4(world, 1.0f);
    // Eye space looks along -Z, so a point 5 units ahead has z = -5 and depth 5.
    const float depth = -(camera.view * glm::vec4(world, 1.0f)).z;
    // A point in the camera's own plane has w near 0; the substitute keeps the division finite.
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    const Viewport& vp = camera.viewport;
    return {vp.x + (ndc.x * 0.5f + 0.5f) * vp.width, vp.y + (0.5f - ndc.y * 0.5f) * vp.height, depth};
}

Ray screenPointToRay(const CameraMatrices& camera, const glm::vec2& screenPoint) {
    const Viewport& vp = camera.viewport;
    const float w = vp.width > 0.0f ? vp.width : 1.0f;
    const float h = vp.height > 0.0f ? vp.height : 1.0f;
    // Undoes worldToScreen's mapping, y flip included: (640, 360) in a 1280 by 720 viewport at the
    // origin gives (0, 0).
    const glm::vec2 ndc((screenPoint.x - vp.x) / w * 2.0f - 1.0f, 1.0f - (screenPoint.y - vp.y) / h * 2.0f);
    const glm::mat4 inv = glm::inverse(camera.viewProjection);
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.origin = glm::vec3(nearPoint);
    const glm::vec3 d = glm::vec3(farPoint) - ray.origin;
    const float len = glm::length(d);
    // If the two points coincide there is no direction to normalise, so the camera's forward
    // stands in.
    ray.direction = len > 1e-12f ? d / len : camera.forward;
    return ray;
}

}  // namespace platform

namespace platform {

ViewVolume viewVolume(const CameraMatrices& camera) {
    // Planes from the rows of the view-projection matrix (Gribb and Hartmann).
    const glm::mat4 m = glm::transpose(camera.viewProjection);
    // After the transpose m[i] is row i. A clip point is inside when -w <= x <= w, and likewise
    // for y and z, so each sum or difference is positive on the inner side.
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    ViewVolume v;
    for (int i = 0; i < 6; ++i) {
        v.planes[i] = planes[i];
        v.lengths[i] = glm::length(glm::vec3(planes[i]));
    }
    return v;
}

bool sphereInView(const ViewVolume& volume, const glm::vec3& center, float radius) {
    // Each distance is normalised by its plane's length, so it can be compared with the radius.
    for (int i = 0; i < 6; ++i) {
        const glm::vec4& p = volume.planes[i];
        const float length = volume.lengths[i];
        if (length < 1e-12f) continue;
        // Negative distances lie outside. A sphere is refused only when one plane has it wholly
        // outside, so one near a corner may pass although it is out of view.
        if ((glm::dot(glm::vec3(p), center) + p.w) / length < -radius) return false;
    }
    return true;
}

bool sphereInView(const CameraMatrices& camera, const glm::vec3& center, float radius) {
    return sphereInView(viewVolume(camera), center, radius);
}

}  // namespace platform
