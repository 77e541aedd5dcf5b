// Camera maths: projection and aspect, the left-handed reading (+Z forward, +X right on screen),
// world to screen and back to a ray, view-volume tests, bad lens values.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/render/camera_math.h"
#include "platform/scene/transform.h"

using namespace platform;

namespace {

// These tests take points through the camera functions and check where they land. A position,
// rotation, lens and viewport become matrices; worldToScreen turns a world point into pixels plus
// depth, and screenPointToRay leads from a pixel back into the world. cameraAt aims by a target
// point, which must differ from the position to give a direction.
CameraMatrices cameraAt(glm::vec3 position, glm::vec3 lookAt, Viewport viewport = {}, CameraLens lens = {}) {
    return makeCameraMatrices(position, lookRotation(lookAt - position), lens, viewport);
}

// Taking away the part of v that runs along the ray leaves the sideways part, whose length is the
// distance. With the origin at 0, direction +Z and p = (3, 0, 10), the part along is 10 and the
// distance 3. The direction must have length 1. Points behind the origin count as on the line too,
// so callers check the side separately.
float distanceToRay(const Ray& ray, glm::vec3 p) {
    const glm::vec3 v = p - ray.origin;
    return glm::length(v - ray.direction * glm::dot(v, ray.direction));
}

}  // namespace

TEST(CameraMath, LooksAlongForwardWithPlusXOnTheRightAndPlusYUp) {
    const CameraMatrices cam = makeCameraMatrices({0, 0, 0}, glm::quat(1, 0, 0, 0), {}, {0, 0, 1280, 720});
    EXPECT_NEAR(cam.forward.z, 1.0f, 1e-6f);
    const glm::vec3 ahead = worldToScreen(cam, {0, 0, 10});
    // An identity rotation looks along +Z, so a point straight ahead lands in the middle of the
    // 1280 x 720 view, at 640, 360.
    EXPECT_NEAR(ahead.x, 640.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 360.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f) << "depth is the distance along forward";
    EXPECT_GT(worldToScreen(cam, {1, 0, 10}).x, 640.0f) << "+X is to the right";
    EXPECT_LT(worldToScreen(cam, {0, 1, 10}).y, 360.0f) << "+Y is up (smaller screen y)";
    EXPECT_LT(worldToScreen(cam, {0, 0, -10}).z, 0.0f) << "behind has negative depth";
    // The view mirrors Z: on-screen winding flips, which the GL back-end must know.
    EXPECT_LT(glm::determinant(glm::mat3(cam.view)), 0.0f);
}

TEST(CameraMath, FieldOfViewIsVerticalAndAspectWidensTheView) {
    const CameraLens lens{90.0f, 0.1f, 100.0f};
    for (Viewport vp : {Viewport{0, 0, 1280, 720}, Viewport{0, 0, 720, 1280}, Viewport{0, 0, 500, 500}}) {
        // The tangent of 45 degrees is 1, so at depth 5 the view reaches 5 up and 5 * aspect
        // sideways, about 8.89 for 1280 x 720. The tall and square viewports show that only the
        // width follows the shape.
        const CameraMatrices cam = makeCameraMatrices({0, 0, 0}, glm::quat(1, 0, 0, 0), lens, vp);
        // At 90 degrees vertical, a point at 45 degrees up sits on the top edge...
        EXPECT_NEAR(worldToScreen(cam, {0, 5, 5}).y, 0.0f, 1e-2f);
        // ...and the right edge is at aspect times that angle's tangent.
        EXPECT_NEAR(worldToScreen(cam, {5 * vp.aspect(), 0, 5}).x, vp.width, 1e-2f);
    }
}

TEST(CameraMath, WorldToScreenToRayRoundTrip) {
    // The second viewport does not start at 0, 0, so an offset applied in only one direction would
    // break the round trip.
    const Viewport viewports[] = {{0, 0, 1280, 720}, {100, 50, 400, 300}, {0, 0, 300, 900}};
    const glm::vec3 points[] = {{0, 1, 0}, {3, -2, 5}, {-7, 4, -3}, {0.5f, 0.5f, 20}};
    for (const Viewport& vp : viewports) {
        const CameraMatrices cam = cameraAt({2, 6, -12}, {0, 0, 0}, vp, {50.0f, 0.3f, 500.0f});
        for (const glm::vec3& p : points) {
            const glm::vec3 s = worldToScreen(cam, p);
            ASSERT_GT(s.z, 0.0f);
            const Ray ray = screenPointToRay(cam, {s.x, s.y});
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // The allowed miss grows with depth, since a small error in the pixel spreads out
            // along the ray.
            EXPECT_LT(distanceToRay(ray, p), 1e-3f * s.z) << "the ray passes through the point";
            EXPECT_GT(glm::dot(p - ray.origin, ray.direction), 0.0f) << "and runs towards it";
            // The ray starts on the near plane.
            EXPECT_NEAR(glm::dot(ray.origin - cam.position, cam.forward), 0.3f, 1e-3f);
        }
    }
}

TEST(CameraMath, ScreenCentreRayIsTheForwardAxis) {
    const CameraMatrices cam = cameraAt({0, 10, 0}, {10, 0, 10}, {0, 0, 800, 600});
    const Ray ray = screenPointToRay(cam, {400, 300});
    EXPECT_GT(glm::dot(ray.direction, cam.forward), 0.99999f);
}

TEST(CameraMath, SphereInViewCullsWhatIsBehindOrBeyond) {
    const CameraMatrices cam = makeCameraMatrices({0, 0, 0}, glm::quat(1, 0, 0, 0), {60, 0.3f, 100}, {0, 0, 1280, 720});
    EXPECT_TRUE(sphereInView(cam, {0, 0, 10}, 1.0f));
    EXPECT_FALSE(sphereInView(cam, {0, 0, -10}, 1.0f));
    // The sphere's near side is at 149, still past the far plane at 100.
    EXPECT_FALSE(sphereInView(cam, {0, 0, 150}, 1.0f));
    EXPECT_FALSE(sphereInView(cam, {100, 0, 10}, 1.0f));
    // The centre is behind the camera, but radius 2 reaches z = 1, past the near plane at 0.3.
    // Testing the centre alone would cull it.
    EXPECT_TRUE(sphereInView(cam, {0, 0, -1}, 2.0f)) << "a sphere around the camera is seen";
}

TEST(CameraMath, BadLensValuesStillGiveFiniteMatrices) {
    const CameraLens bad[] = {{NAN, 0.3f, 100}, {0.0f, -1.0f, -5.0f}, {500.0f, 10.0f, 1.0f}, {60.0f, INFINITY, NAN}};
    for (const CameraLens& lens : bad) {
        const CameraLens sane = saneLens(lens);
        // A comparison with NaN is false, so these range checks also fail if a NaN gets through.
        EXPECT_GE(sane.fieldOfViewDegrees, 1.0f);
        EXPECT_LE(sane.fieldOfViewDegrees, 179.0f);
        EXPECT_GT(sane.nearPlane, 0.0f);
        EXPECT_GT(sane.farPlane, sane.nearPlane);
        // The unrepaired lens goes in here together with an aspect of 0, so the matrix function
        // has to cope with both itself.
        const glm::mat4 p = perspectiveMatrix(lens, 0.0f);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(p[c][r]));
    }
}
