/*
 * Cameras are turned into matrices by cameraMatrices, and known world points are projected through
 * the result to see where they land in the frame. This pins the conventions the rest of the
 * rendering relies on: +z ahead, +x right, +y up, and depth growing with distance. The closing
 * test feeds in settings that have no sensible projection.
 */
#include "host/render/camera_matrices.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace host_render_test {

using namespace host;
using namespace host::render;

namespace {

glm::vec3 toNdc(const CameraMatrices& m, glm::vec3 world) {
    const glm::vec4 clip = m.viewProjection * glm::vec4(world, 1);
    // Dividing by w gives the frame's -1 to 1 range. The point must not lie in the camera's own
    // plane, where w is 0.
    return glm::vec3(clip) / clip.w;
}

// The default rotation lists w first, so it is the identity.
Camera cameraAt(glm::vec3 position, glm::quat rotation = {1, 0, 0, 0}) {
    Camera c;
    c.position = position;
    c.rotation = rotation;
    return c;
}

TEST(CameraMatrices, LooksAlongPlusZWithPlusXOnTheRight) {
    const CameraMatrices m = cameraMatrices(cameraAt({0, 0, -10}), 16.0f / 9);
    const glm::vec3 ahead = toNdc(m, {0, 0, 0});
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_NEAR(ahead.y, 0, 1e-5f);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    EXPECT_GT(toNdc(m, {1, 0, 0}).x, 0);
    EXPECT_GT(toNdc(m, {0, 1, 0}).y, 0);
    // Nearer points get smaller depth.
    EXPECT_LT(toNdc(m, {0, 0, -5}).z, ahead.z);
}

TEST(CameraMatrices, PositivePitchLooksDownAndYawTurnsRight) {
    // Turning +z by +30 degrees about x gives y = -sin 30 = -0.5, hence down.
    const glm::quat pitch = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    const CameraMatrices down = cameraMatrices(cameraAt({0, 0, 0}, pitch), 1);
    EXPECT_LT(down.forward.y, 0);
    EXPECT_NEAR(toNdc(down, down.forward * 5.0f).y, 0, 1e-5f);

    const glm::quat yaw = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const CameraMatrices turned = cameraMatrices(cameraAt({0, 0, 0}, yaw), 1);
    EXPECT_NEAR(turned.forward.x, 1, 1e-5f);
}

// `wide` says that the height is the shorter side, or equal to the width; it picks the axis to
// measure.
struct FrameCase {
    float aspect;
    bool wide;
};

// A point half the field of view off the axis, towards the shorter side, lies on the frame's edge.
TEST(CameraMatrices, FieldOfViewSpansTheShorterSide) {
    for (const FrameCase c : {FrameCase{16.0f / 9, true}, FrameCase{1, true},
                              FrameCase{9.0f / 16, false}, FrameCase{0.25f, false}}) {
        SCOPED_TRACE(c.aspect);
        Camera camera = cameraAt({0, 0, 0});
        camera.fovYDegrees = 60;
        const CameraMatrices m = cameraMatrices(camera, c.aspect);
        // Half of 60 degrees at a distance of 10: tan 30 * 10 is about 5.77. In a narrow frame
        // that offset goes sideways, so fovYDegrees then spans the width.
        const float off = std::tan(glm::radians(30.0f)) * 10;
        const glm::vec3 edge = toNdc(m, c.wide ? glm::vec3(0, off, 10) : glm::vec3(off, 0, 10));
        EXPECT_NEAR(c.wide ? edge.y : edge.x, 1, 1e-4f);
    }
}

TEST(CameraMatrices, SurvivesDegenerateSettings) {
    // A zero quaternion has no direction, and the zero planes, angle and aspect invite divisions
    // by zero. One NaN in the matrix would spoil every projected point, so the entries must stay
    // finite.
    Camera c = cameraAt({0, 0, -10}, glm::quat(0, 0, 0, 0));
    c.nearPlane = 0;
    c.farPlane = -1;
    c.fovYDegrees = 0;
    const CameraMatrices m = cameraMatrices(c, 0);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(m.viewProjection[i][j]));
    }
}

}  // namespace
}  // namespace host_render_test
