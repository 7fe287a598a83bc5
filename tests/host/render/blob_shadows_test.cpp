/*
 * Small scenes of a surface and a caster go through findBlobShadows, and the discs that come back
 * are checked for place, normal, size and opacity. The shapes are unit meshes placed by their
 * model matrix, so the expected heights follow from position and scale. The last test ties the
 * result to blobShadowReach, whose bounds are worked out from the caster alone and must hold what
 * findBlobShadows later finds.
 */
#include "host/render/blob_shadows.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace host_render_test {

using namespace host;
using namespace host::render;

namespace {

MeshDraw shape(MeshKind kind, glm::vec3 at, glm::vec3 scale, float tiltZ = 0) {
    MeshDraw d;
    d.mesh = kind;
    // Read from the right: the shape is scaled along its own axes, then tilted about z, then
    // moved. A tilted box therefore keeps its proportions and stays centred on `at`.
    d.model = glm::scale(glm::rotate(glm::translate(glm::mat4(1), at), tiltZ, {0, 0, 1}), scale);
    return d;
}

MeshDraw ball(glm::vec3 at, float diameter = 1) {
    return shape(MeshKind::Sphere, at, glm::vec3(diameter));
}

TEST(BlobShadows, LieOnTheNearestSurfaceBelowTheBall) {
    const std::vector<MeshDraw> scene = {
        shape(MeshKind::Plane, {0, 0, 0}, {20, 1, 20}),
        shape(MeshKind::Box, {0, 1, 0}, {2, 2, 2}),  // top at y = 2, above the plane
        ball({0, 2.5f, 0}),
    };
    // Both surfaces lie under the ball, whose lowest point is 2.5 - 0.5 = 2. The box top there
    // must win over the plane at 0.
    const auto shadows = findBlobShadows(scene);
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_NEAR(shadows[0].centre.y, 2, 0.02f);
    EXPECT_NEAR(shadows[0].normal.y, 1, 1e-5f);
    EXPECT_GT(shadows[0].opacity, 0.4f);  // resting on it: dark
}

TEST(BlobShadows, FollowTiltedSurfacesAndCylinderTops) {
    const float tilt = 0.3f;
    const auto onRamp =
        findBlobShadows({shape(MeshKind::Box, {0, 0, 0}, {10, 1, 10}, tilt), ball({1, 3, 0})});
    ASSERT_EQ(onRamp.size(), 1u);
    // Turning the up vector by 0.3 about z gives (-sin 0.3, cos 0.3), about (-0.296, 0.955).
    EXPECT_NEAR(onRamp[0].normal.x, -std::sin(tilt), 1e-4f);
    EXPECT_NEAR(onRamp[0].normal.y, std::cos(tilt), 1e-4f);

    // The pillar's top is at 4 / 2 = 2 and its radius is 1, so a ball 0.5 off the axis is still
    // over it.
    const auto onPillar =
        findBlobShadows({shape(MeshKind::Cylinder, {5, 0, 0}, {2, 4, 2}), ball({5, 2.6f, 0.5f})});
    ASSERT_EQ(onPillar.size(), 1u);
    EXPECT_NEAR(onPillar[0].centre.y, 2, 0.02f);
}

TEST(BlobShadows, FadeWithHeightAndVanishHighUp) {
    const MeshDraw ground = shape(MeshKind::Plane, {0, 0, 0}, {20, 1, 20});
    // The low ball touches the ground; the high one has 1.5 of air below it, which makes its
    // shadow fainter and wider.
    const auto low = findBlobShadows({ground, ball({0, 0.5f, 0})});
    const auto high = findBlobShadows({ground, ball({0, 2, 0})});
    ASSERT_EQ(low.size(), 1u);
    ASSERT_EQ(high.size(), 1u);
    EXPECT_LT(high[0].opacity, low[0].opacity);
    EXPECT_GT(high[0].radius, low[0].radius);
    EXPECT_TRUE(findBlobShadows({ground, ball({0, 50, 0})}).empty());
}

TEST(BlobShadows, NoneWithoutGroundBelowOrForNonCasters) {
    // Reaches from -1 to 1 in x and z, which puts the ball at x = 5 past its edge.
    const MeshDraw ground = shape(MeshKind::Plane, {0, 0, 0}, {2, 1, 2});
    EXPECT_TRUE(findBlobShadows({ground, ball({5, 1, 0})}).empty());   // off the edge
    EXPECT_TRUE(findBlobShadows({ground, ball({0, -1, 0})}).empty());  // below it
    EXPECT_TRUE(findBlobShadows({shape(MeshKind::Box, {0, 0, 0}, glm::vec3(4)), ball({0, 0, 0})})
                    .empty());  // inside a solid
    MeshDraw quiet = ball({0, 1, 0});
    quiet.castsShadow = false;
    EXPECT_TRUE(findBlobShadows({ground, quiet}).empty());
    EXPECT_TRUE(findBlobShadows({ground, shape(MeshKind::Box, {0, 1, 0}, glm::vec3(1))}).empty());
}

TEST(BlobShadows, FlattenedPlaneStillReceives) {
    // A y scale of 0 leaves a matrix without an inverse, so a search that relied on inverting the
    // model would lose this ground.
    const auto shadows =
        findBlobShadows({shape(MeshKind::Plane, {0, -1, 0}, {10, 0, 10}), ball({0, 0, 0})});
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_NEAR(shadows[0].centre.y, -1, 0.02f);
}

// The frame builder keeps out-of-view draws by these bounds: a shadow outside them would be lost.
TEST(BlobShadows, ReachHoldsEveryShadowAndItsGround) {
    const struct {
        const char* name;
        MeshDraw ground, caster;
    } cases[] = {
        {"resting", shape(MeshKind::Plane, {0, 0, 0}, {20, 1, 20}), ball({0, 0.5f, 0})},
        {"high", shape(MeshKind::Plane, {0, 0, 0}, {20, 1, 20}), ball({0, 3.4f, 0})},
        {"big gem", shape(MeshKind::Box, {3, -1, 2}, {10, 2, 10}),
         shape(MeshKind::Gem, {3, 4, 2}, glm::vec3(3))},
        {"ramp", shape(MeshKind::Box, {0, 0, 0}, {10, 1, 10}, 0.6f), ball({2, 3, 0})},
        {"pillar", shape(MeshKind::Cylinder, {5, 0, 0}, {2, 4, 2}), ball({5, 2.6f, 0.9f})},
        {"box edge", shape(MeshKind::Box, {0, 0, 0}, glm::vec3(2)), ball({1, 2, 1})},
    };
    for (const auto& c : cases) {
        const auto shadows = findBlobShadows({c.ground, c.caster});
        // Stops before shadows[0] is read; the assertion on reach does the same for the optional.
        ASSERT_EQ(shadows.size(), 1u) << c.name;
        const auto reach = blobShadowReach(c.caster);
        ASSERT_TRUE(reach) << c.name;
        const ShadowDisc& d = shadows[0];
        // On each axis: the distance between the centres, plus the disc's radius, less the half
        // size of the bounds. With 0.2 apart, radius 0.5 and half 0.8 it is -0.1, inside; above 0
        // the disc would stick out.
        const glm::vec3 outside =
            glm::abs(d.centre - reach->disc.centre) + d.radius - reach->disc.half;
        EXPECT_LE(std::max({outside.x, outside.y, outside.z}), 0) << c.name;
        // The surface must meet the drop bounds too, or the ground that receives the shadow could
        // be discarded.
        EXPECT_TRUE(overlaps(reach->drop, meshBounds(c.ground.mesh, c.ground.model))) << c.name;
    }
    MeshDraw quiet = ball({0, 1, 0});
    quiet.castsShadow = false;
    // What casts no shadow has no reach at all, rather than an empty box.
    EXPECT_FALSE(blobShadowReach(quiet));
    EXPECT_FALSE(blobShadowReach(shape(MeshKind::Box, {0, 1, 0}, glm::vec3(1))));
}

}  // namespace
}  // namespace host_render_test
