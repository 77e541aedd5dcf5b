// The segment count a round shape gets for its size on screen, and the size on screen itself.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

#include "platform/render/camera_math.h"
#include "platform/render/shape_detail.h"

using namespace platform;

namespace {

// The largest gap between a circle and its inscribed polygon, found at the middle of an edge,
// which lies radius * cos(pi / segments) from the centre. For 3 pixels and 6 segments that is 3 *
// (1 - 0.866) = 0.40 pixels; 5 segments would give 0.57.
float outlineError(float radiusPixels, int segments) {
    return radiusPixels * (1.0f - std::cos(glm::pi<float>() / float(segments)));
}

}  // namespace

TEST(ShapeDetail, TheFewestSegmentsThatKeepTheOutlineWithinHalfAPixel) {
    struct Case {
        float radiusPixels;
        int most, expected;
    };
    // The rows also fix the limits: three segments is the floor even when the cap is 2, a negative
    // radius gets that floor, and NaN or infinity gets the cap.
    const Case cases[] = {
        {0.2f, 12, 3},
        {1.0f, 12, 3},
        {1.5f, 12, 4},
        {3.0f, 12, 6},
        {5.0f, 12, 8},
        {20.0f, 12, 12},
        {20.0f, 6, 6},
        {400.0f, 12, 12},
        {400.0f, 128, 64},
        {0.0f, 2, 3},
        {-5.0f, 12, 3},
        {std::numeric_limits<float>::quiet_NaN(), 16, 16},
        {std::numeric_limits<float>::infinity(), 16, 16},
    };
    for (const Case& c : cases) {
        const int n = segmentsForScreenRadius(c.radiusPixels, c.most);
        EXPECT_EQ(n, c.expected) << "radius " << c.radiusPixels << " px, at most " << c.most;
        // The tolerance holds only where the cap did not cut the count short: 20 pixels with 12
        // segments is off by about 0.68.
        if (std::isfinite(c.radiusPixels) && n < c.most)
            EXPECT_LE(outlineError(c.radiusPixels, n), kShapeOutlineTolerancePixels) << c.radiusPixels;
    }
}

TEST(ShapeDetail, ScreenRadiusFollowsDepthAndTheLensAndClampsAtTheNearPlane) {
    const CameraMatrices camera =
        makeCameraMatrices({0, 0, 0}, glm::quat(1, 0, 0, 0), {.fieldOfViewDegrees = 90.0f}, {0, 0, 1280, 720});
    // 90 degrees: at 10 m the half height of the view is 10 m over 360 pixels.
    EXPECT_NEAR(screenRadius(camera, {0, 0, 10}, 0.0f, 1.0f), 36.0f, 1e-3f);
    EXPECT_NEAR(screenRadius(camera, {0, 0, 20}, 0.0f, 1.0f), 18.0f, 1e-3f);
    // The third argument is taken off the depth: 11 - 1 = 10, the same 36 pixels as above.
    EXPECT_NEAR(screenRadius(camera, {0, 0, 11}, 1.0f, 1.0f), 36.0f, 1e-3f) << "measured at its nearest side";
    // Here the nearest side is at 0.5 - 1 = -0.5, so without the clamp the division would give a
    // negative size.
    EXPECT_GT(screenRadius(camera, {0, 0, 0.5f}, 1.0f, 0.1f), 1000.0f) << "reaching the camera: as big as can be";
    EXPECT_GT(screenRadius(camera, {0, 0, -5}, 1.0f, 0.1f), 1000.0f) << "behind is never coarser than in front";
}
