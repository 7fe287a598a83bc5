/*
 * Particles and blob shadows become quads of six vertices, and these tests check how the quads are
 * oriented, sized and ordered. Particle quads are turned to the camera and sorted for blending,
 * while shadow quads lie in the plane of their surface.
 */
#include "host/render/disc_geometry.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace host_render_test {

using namespace host;
using namespace host::render;

namespace {

TEST(ParticleVertices, FaceTheCameraAndBlendFarToNear) {
    Camera camera;
    camera.position = {0, 0, 0};
    // A turned camera tells quads that face it from quads that merely face along a world axis.
    camera.rotation = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0));
    const CameraMatrices m = cameraMatrices(camera, 1);
    const std::vector<Particle> particles = {
        {m.forward * 2.0f, 0.5f, {1, 0, 0, 1}},
        {m.forward * 9.0f, 0.5f, {0, 1, 0, 1}},
        {m.forward * 5.0f, 0.0f, {0, 0, 1, 1}},  // no size: left out
        {m.forward * 5.0f, 0.5f, {0, 0, 1, 1}},
    };
    const auto v = particleVertices(particles, m, camera.position);
    // Three particles have a size, so 3 * 6 vertices; the colours at 0, 6 and 12 then show the
    // order 9, 5, 2 in distance.
    ASSERT_EQ(v.size(), 18u);
    EXPECT_EQ(v[0].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(v[6].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(v[12].color, glm::vec4(1, 0, 0, 1));
    for (size_t i = 0; i < v.size(); i += 6) {
        // Vertices 1 and 5 are the neighbours of corner 0, so these are two sides of the quad.
        const glm::vec3 across = v[i + 1].position - v[i].position;
        const glm::vec3 up = v[i + 5].position - v[i].position;
        EXPECT_NEAR(glm::dot(glm::cross(across, up), m.right), 0, 1e-5f);
        EXPECT_NEAR(glm::length(across), 0.5f, 1e-5f);
        EXPECT_NEAR(glm::dot(up, m.forward), 0, 1e-5f);
    }
}

TEST(ShadowVertices, LieFlatOnTheirSurface) {
    const glm::vec3 n = glm::normalize(glm::vec3(0.3f, 1, 0));
    const auto v = shadowVertices({{{1, 2, 3}, n, 0.8f, 0.5f}});
    ASSERT_EQ(v.size(), 6u);
    for (const DiscVertex& d : v) {
        EXPECT_NEAR(glm::dot(d.position - glm::vec3(1, 2, 3), n), 0, 1e-5f);
        EXPECT_FLOAT_EQ(d.color.a, 0.5f);
    }
    // A shadow is given by its radius, so a side is 2 * 0.8 = 1.6; a particle's size is the whole
    // side.
    EXPECT_NEAR(glm::length(v[1].position - v[0].position), 1.6f, 1e-4f);
}

}  // namespace
}  // namespace host_render_test
