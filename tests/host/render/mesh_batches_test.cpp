/*
 * Lists of draws go through buildMeshBatches, and the resulting batches and the instance array
 * they index are checked for grouping, order and omissions. Opaque draws are grouped and come
 * first, near to far; blended ones follow, far to near, since blending depends on what is already
 * drawn. Positions serve as labels that survive in the model matrix, which lets a test trace an
 * instance back to its draw. The normal matrix used for lighting is checked at the end.
 */
#include "host/render/mesh_batches.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <limits>

namespace host_render_test {

using namespace host;
using namespace host::render;

namespace {

// An alpha below 1 makes the draw blended. The model is a plain translation, so its last column is
// the position the tests read back.
MeshDraw drawAt(MeshKind kind, glm::vec3 at, TextureKind texture = TextureKind::None,
                float alpha = 1) {
    MeshDraw d;
    d.mesh = kind;
    d.model = glm::translate(glm::mat4(1), at);
    d.material.texture = texture;
    d.material.color.a = alpha;
    return d;
}

TEST(MeshBatches, OpaqueDrawsShareABatchPerMeshAndTexture) {
    // Each z is the draw's index plus 1, which the loop below undoes: an instance at z = 3 came
    // from draws[2].
    const std::vector<MeshDraw> draws = {
        drawAt(MeshKind::Box, {0, 0, 1}),    drawAt(MeshKind::Sphere, {0, 0, 2}),
        drawAt(MeshKind::Box, {0, 0, 3}),    drawAt(MeshKind::Box, {0, 0, 4}, TextureKind::Grid),
        drawAt(MeshKind::Sphere, {0, 0, 5}),
    };
    const MeshBatches b = buildMeshBatches(draws, glm::vec3(0));
    ASSERT_EQ(b.instances.size(), 5u);
    // Plain boxes, plain spheres and the grid box: a different texture splits a mesh's draws.
    ASSERT_EQ(b.batches.size(), 3u);
    int total = 0;
    for (const MeshBatch& batch : b.batches) {
        EXPECT_FALSE(batch.blended);
        // A batch is a run of `count` instances starting at `first`, so its instances must be
        // contiguous.
        for (int i = batch.first; i < batch.first + batch.count; ++i) {
            // Each instance in a batch really is of that batch's mesh and texture.
            const glm::vec3 at(b.instances[static_cast<size_t>(i)].model[3]);
            const MeshDraw& source = draws[static_cast<size_t>(at.z) - 1];
            EXPECT_EQ(source.mesh, batch.mesh);
            EXPECT_EQ(source.material.texture, batch.texture);
        }
        total += batch.count;
    }
    // Together with the five instances above, this catches a batch that drops draws or counts them
    // twice.
    EXPECT_EQ(total, 5);
}

// Opaque draws near to far, batches by their nearest instance and the instances in each, so
// that the depth test spares what the near ones hide; their grouping stays as it was.
TEST(MeshBatches, OpaqueBatchesAndTheirInstancesComeNearToFar) {
    // Order goes by distance from the eye, not by z: the box at -3 is 3 away, so its batch comes
    // after the spheres, whose nearest is 2. The blended box is nearest of all at 1 and must still
    // come last.
    const std::vector<MeshDraw> draws = {
        drawAt(MeshKind::Box, {0, 0, 8}),
        drawAt(MeshKind::Sphere, {0, 0, 6}),
        drawAt(MeshKind::Box, {0, 0, -3}),
        drawAt(MeshKind::Box, {0, 0, 5}, TextureKind::Grid),
        drawAt(MeshKind::Sphere, {0, 0, 2}),
        drawAt(MeshKind::Box, {0, 0, 1}, TextureKind::None, 0.5f),
    };
    const MeshBatches b = buildMeshBatches(draws, glm::vec3(0));
    ASSERT_EQ(b.batches.size(), 4u);
    std::vector<std::vector<float>> order;
    for (const MeshBatch& batch : b.batches) {
        order.emplace_back();
        for (int i = batch.first; i < batch.first + batch.count; ++i)
            order.back().push_back(b.instances[static_cast<size_t>(i)].model[3].z);
    }
    // Spheres (2, 6), plain boxes (-3, 8), the grid box (5), then the blended box.
    EXPECT_EQ(order, (std::vector<std::vector<float>>{{2, 6}, {-3, 8}, {5}, {1}}));
    EXPECT_TRUE(b.batches.back().blended);
}

TEST(MeshBatches, BlendedDrawsComeLastFarToNear) {
    // The two blended boxes share mesh and texture, but the sphere at 5 lies between them at 9 and
    // 2. Joining them would break the far-to-near order, so there are three blended batches after
    // the opaque one.
    const std::vector<MeshDraw> draws = {
        drawAt(MeshKind::Box, {0, 0, 2}, TextureKind::None, 0.5f),
        drawAt(MeshKind::Box, {0, 0, 9}, TextureKind::None, 0.5f),
        drawAt(MeshKind::Sphere, {0, 0, 1}),
        drawAt(MeshKind::Sphere, {0, 0, 5}, TextureKind::None, 0.5f),
    };
    const MeshBatches b = buildMeshBatches(draws, glm::vec3(0));
    ASSERT_EQ(b.batches.size(), 4u);
    EXPECT_FALSE(b.batches[0].blended);
    std::vector<float> depths;
    for (size_t i = 1; i < b.batches.size(); ++i) {
        EXPECT_TRUE(b.batches[i].blended);
        depths.push_back(b.instances[static_cast<size_t>(b.batches[i].first)].model[3].z);
    }
    EXPECT_EQ(depths, (std::vector<float>{9, 5, 2}));
}

TEST(MeshBatches, MirroredModelsGetTheirOwnBatch) {
    MeshDraw mirrored = drawAt(MeshKind::Box, {0, 0, 1});
    // A negative scale on one axis reverses the winding of the triangles, so these instances
    // cannot share a face-culling state with ordinary ones.
    mirrored.model = glm::scale(mirrored.model, {-1, 1, 1});
    const MeshBatches b =
        buildMeshBatches({drawAt(MeshKind::Box, {0, 0, 2}), mirrored}, glm::vec3(0));
    ASSERT_EQ(b.batches.size(), 2u);
    EXPECT_NE(b.batches[0].mirrored, b.batches[1].mirrored);
}

TEST(MeshBatches, InvisibleAndBrokenDrawsAreLeftOut) {
    MeshDraw broken = drawAt(MeshKind::Box, {0, 0, 1});
    // A NaN position has no distance, and comparisons with it are false, which would upset the
    // sorting if the draw were kept.
    broken.model[3].x = std::numeric_limits<float>::quiet_NaN();
    MeshDraw unseen = drawAt(MeshKind::Box, {0, 0, 3});  // kept only for a shadow
    unseen.inView = false;
    // Three separate reasons to drop a draw: an alpha of 0, a broken matrix and being out of view.
    // With none left there must be no empty batch either.
    const MeshBatches b = buildMeshBatches(
        {drawAt(MeshKind::Box, {0, 0, 2}, TextureKind::None, 0), broken, unseen}, glm::vec3(0));
    EXPECT_TRUE(b.batches.empty());
    EXPECT_TRUE(b.instances.empty());
}

TEST(MeshBatches, ABatcherUsedAgainHoldsOnlyTheNewFrame) {
    MeshBatcher batcher;
    // The first frame is larger and has a mesh the second lacks, so leftovers would show up in the
    // counts or batches.
    batcher.build({drawAt(MeshKind::Box, {0, 0, 1}), drawAt(MeshKind::Sphere, {0, 0, 2}),
                   drawAt(MeshKind::Gem, {0, 0, 3}, TextureKind::None, 0.5f)},
                  glm::vec3(0));
    const std::vector<MeshDraw> next = {
        drawAt(MeshKind::Sphere, {0, 0, 4}, TextureKind::None, 0.5f),
        drawAt(MeshKind::Box, {0, 0, 5})};
    const MeshBatches& again = batcher.build(next, glm::vec3(0));
    // A one-off build of the same draws is the reference: reuse may save work but must not alter
    // the result.
    const MeshBatches fresh = buildMeshBatches(next, glm::vec3(0));
    ASSERT_EQ(again.batches.size(), fresh.batches.size());
    ASSERT_EQ(again.instances.size(), 2u);
    for (size_t i = 0; i < fresh.batches.size(); ++i) {
        EXPECT_EQ(again.batches[i].mesh, fresh.batches[i].mesh);
        EXPECT_EQ(again.batches[i].first, fresh.batches[i].first);
        EXPECT_EQ(again.batches[i].count, fresh.batches[i].count);
    }
    // Exact equality is fair here, as both builds copy the same matrices.
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(again.instances[i].model, fresh.instances[i].model);
}

TEST(NormalMatrix, KeepsNormalsPerpendicularUnderStretchAndFlattening) {
    // A box stretched along x: its slanted face normals must lean towards y, not x.
    const glm::mat4 stretched = glm::scale(glm::mat4(1), {4, 1, 1});
    // Normals need the inverse scale: (1, 1, 0) becomes (1/4, 1, 0), while the surface direction
    // (1, -1, 0) becomes (4, -1, 0). Their product is 1 - 1 = 0; using the model matrix itself
    // would give 16 - 1 = 15.
    const glm::vec3 slanted = glm::normalize(normalMatrix(stretched) * glm::vec3(1, 1, 0));
    const glm::vec3 surfaceDirection = glm::mat3(stretched) * glm::vec3(1, -1, 0);
    EXPECT_NEAR(glm::dot(slanted, surfaceDirection), 0, 1e-5f);
    // A plane squashed to nothing along y still faces up.
    const glm::mat4 flat = glm::scale(glm::rotate(glm::mat4(1), 0.3f, {0, 1, 0}), {20, 0, 20});
    // With a y scale of 0 the determinant is 0, so a plain inverse would yield infinities or NaN
    // in place of a usable normal.
    EXPECT_NEAR(glm::normalize(normalMatrix(flat) * glm::vec3(0, 1, 0)).y, 1, 1e-5f);
    // Mirrored, normals still point out of the surface the way the scale says.
    const glm::mat4 mirrored = glm::scale(glm::mat4(1), {-2, 1, 1});
    // The inverse scale is -1/2, which normalizes to -1. A bare cofactor matrix would lose that
    // sign, as it is also multiplied by the negative determinant.
    EXPECT_NEAR(glm::normalize(normalMatrix(mirrored) * glm::vec3(1, 0, 0)).x, -1, 1e-5f);
}

}  // namespace
}  // namespace host_render_test
