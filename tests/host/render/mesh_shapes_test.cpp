/*
 * Checks the geometry buildMesh returns for the mesh kinds listed in the table at the end. Each
 * row feeds both parameterised tests, which build the mesh afresh: one measures its bounding box,
 * the other walks the index list three at a time to check winding and normals. A kind is covered
 * only once it has a row in that table.
 */
#include "host/render/mesh_shapes.hpp"

#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

namespace host_render_test {

using namespace host;
using namespace host::render;

namespace {

struct ShapeCase {
    MeshKind kind;
    const char* name;
    glm::vec3 min, max;
    // GoogleTest finds this by argument-dependent lookup and prints the name in failures instead
    // of the raw bytes of the struct.
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class MeshShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShape, HasItsUnitSize) {
    const MeshData mesh = buildMesh(GetParam().kind);
    ASSERT_FALSE(mesh.vertices.empty());
    // Start inside out so that the first vertex replaces both bounds.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lo[axis], GetParam().min[axis], 0.02f) << glm::to_string(lo);
        EXPECT_NEAR(hi[axis], GetParam().max[axis], 0.02f) << glm::to_string(hi);
    }
}

// Culling relies on this: every triangle winds outward and agrees with its vertex normals.
TEST_P(MeshShape, TrianglesWindOutwardAndNormalsAreUnit) {
    const MeshData mesh = buildMesh(GetParam().kind);
    // A whole number of triangles keeps i + 2 within the index list in the loop below.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_FALSE(mesh.indices.empty());
    for (const MeshVertex& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // This length is twice the triangle's area, so a repeated corner stops the test before the
        // sign checks below lose their meaning.
        ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << i / 3;
        const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        // Every shape is convex around its centre, so outward is away from the origin
        // (the plane faces +y).
        const glm::vec3 out = GetParam().kind == MeshKind::Plane ? glm::vec3(0, 1, 0) : centroid;
        EXPECT_GT(glm::dot(face, out), 0) << "triangle " << i / 3;
        // Summing the corner normals compares the face with their average direction, so smooth
        // shading may tilt single normals away from it.
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
    }
}

// Bounds are those of the unscaled mesh: the capsule is 1 wide but 2 tall, and the plane has no
// height. The names become test name suffixes, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MeshShape,
    ::testing::Values(ShapeCase{MeshKind::Sphere, "Sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{MeshKind::Box, "Box", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{MeshKind::Cylinder, "Cylinder", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      ShapeCase{MeshKind::Plane, "Plane", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
                      ShapeCase{
                          MeshKind::Gem, "Gem", {-0.42f, -0.5f, -0.42f}, {0.42f, 0.5f, 0.42f}},
                      ShapeCase{MeshKind::Capsule, "Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host_render_test
