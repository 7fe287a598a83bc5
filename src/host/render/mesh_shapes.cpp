/*
 * Generates each unit mesh as vertices and 16-bit triangle indices. buildMesh picks a generator,
 * which feeds positions, normals and uvs to a Builder and takes the finished mesh from it. Sphere
 * and capsule share latitudeRows and differ only in their rows, while the gem is put together from
 * flat faces. Generators need not care about triangle order, since Builder compares each triangle
 * with its vertex normals and flips it when needed; the normals therefore have to point outward.
 */
#include "host/render/mesh_shapes.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <utility>

namespace host::render {

namespace {

// Each full turn has kSegments + 1 = 33 vertices: the last repeats the first position with u = 1,
// so the texture does not run backwards across the seam.
constexpr int kSegments = 32;  // around the y axis
constexpr int kRings = 16;     // pole to pole

class Builder {
  public:
    // Returns the index to use in triangle and quad. `n` may have any length but zero. Indices are
    // 16 bits, so a mesh can hold at most 65536 vertices; the sphere has 17 * 33 = 561.
    uint16_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        mesh_.vertices.push_back({p, glm::normalize(n), uv});
        return static_cast<uint16_t>(mesh_.vertices.size() - 1);
    }
    // Winds the triangle outward whatever order it was given in: the generators stay simple.
    void triangle(uint16_t a, uint16_t b, uint16_t c) {
        const auto& v = mesh_.vertices;
        const glm::vec3 face =
            glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        const glm::vec3 outward = v[a].normal + v[b].normal + v[c].normal;
        // Swapping two corners reverses the winding. A product of exactly 0 leaves the order as
        // given.
        if (glm::dot(face, outward) < 0) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    // Corners go around the edge in either direction; the split runs from a to c, so a crossed
    // order would fold the quad.
    void quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // A flat face with its own vertices, for hard edges.
    void flatFace(const std::vector<glm::vec3>& corners) {
        // The first three corners set the plane and must not lie on one line. Their order may give
        // either sign, which the centre test settles; the centre stays a plain sum because only
        // the sign of the product counts.
        glm::vec3 n = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
        glm::vec3 centre(0);
        for (const glm::vec3& c : corners) centre += c;
        if (glm::dot(n, centre) < 0) n = -n;  // faces of a shape around the origin look away
        const auto first = static_cast<uint16_t>(mesh_.vertices.size());
        for (const glm::vec3& c : corners) vertex(c, n, {c.x + 0.5f, c.z + 0.5f});
        // A fan from the first corner, right for convex faces only: the gem's eight-sided table
        // becomes 6 triangles.
        for (size_t i = 1; i + 1 < corners.size(); ++i) {
            triangle(first, static_cast<uint16_t>(first + i), static_cast<uint16_t>(first + i + 1));
        }
    }
    MeshData take() { return std::move(mesh_); }

  private:
    MeshData mesh_;
};

float angleAt(int segment) {
    return glm::two_pi<float>() * static_cast<float>(segment) / kSegments;
}

struct Row {
    float phi;      // from the +y pole
    float centreY;  // of the sphere this row lies on
};

// Rows of latitude joined by quads; two rows with the same angle make a straight band.
void latitudeRows(Builder& b, const std::vector<Row>& rows, float vScale, float vOffset) {
    const int columns = kSegments + 1;
    std::vector<uint16_t> ids;
    for (const Row& row : rows) {
        for (int s = 0; s <= kSegments; ++s) {
            const float theta = angleAt(s);
            const glm::vec3 n(std::sin(row.phi) * std::cos(theta), std::cos(row.phi),
                              std::sin(row.phi) * std::sin(theta));
            // The normal doubles as the direction from the row's own centre, at radius 0.5. Moving
            // centreY shifts the point and leaves the normal alone.
            const glm::vec3 p = n * 0.5f + glm::vec3(0, row.centreY, 0);
            const float u = static_cast<float>(s) / kSegments;
            // v runs from 0 at the top to 1 at the bottom. The capsule passes 0.5 and 0.25, so y =
            // 1 gives 0.25 - 0.25 = 0 and y = -1 gives 0.25 + 0.75 = 1.
            ids.push_back(b.vertex(p, n, {u, vOffset + vScale * (0.5f - p.y)}));
        }
    }
    // Index of the last band, one less than the number of bands: 17 sphere rows make 16 bands, 0
    // to 15.
    const int last = static_cast<int>(rows.size()) - 2;
    for (int r = 0; r <= last; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const int i = r * columns + s;
            const uint16_t a = ids[i], c = ids[i + 1], d = ids[i + columns],
                           e = ids[i + columns + 1];
            if (r != 0) b.triangle(a, d, c);  // the first row is the pole itself
            // In the last band d and e both sit on the lower pole, so this triangle would have no
            // area.
            if (r != last) b.triangle(c, d, e);
        }
    }
}

float ringAngle(int ring) {
    return glm::pi<float>() * static_cast<float>(ring) / kRings;
}

MeshData sphere() {
    std::vector<Row> rows;
    for (int ring = 0; ring <= kRings; ++ring) rows.push_back({ringAngle(ring), 0});
    Builder b;
    latitudeRows(b, rows, 1, 0);
    return b.take();
}

// Hemispheres centred at y = +-0.5; the equator row appears once for each.
MeshData capsule() {
    std::vector<Row> rows;
    // Both loops include ring 8, the equator at angle pi / 2. The band between the two copies
    // spans y = 0.5 to -0.5 and forms the straight wall.
    for (int ring = 0; ring <= kRings / 2; ++ring) rows.push_back({ringAngle(ring), 0.5f});
    for (int ring = kRings / 2; ring <= kRings; ++ring) rows.push_back({ringAngle(ring), -0.5f});
    Builder b;
    latitudeRows(b, rows, 0.5f, 0.25f);
    return b.take();
}

MeshData box() {
    Builder b;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0), u(0), v(0);
            n[axis] = sign;
            // The other two axes in cyclic order: for axis 1 (y), u is z and v is x. Each face has
            // four vertices of its own, 24 in all, so normals stay flat up to the edges.
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            const glm::vec3 c = n * 0.5f;
            const uint16_t p0 = b.vertex(c - 0.5f * u - 0.5f * v, n, {0, 0});
            const uint16_t p1 = b.vertex(c + 0.5f * u - 0.5f * v, n, {1, 0});
            const uint16_t p2 = b.vertex(c + 0.5f * u + 0.5f * v, n, {1, 1});
            const uint16_t p3 = b.vertex(c - 0.5f * u + 0.5f * v, n, {0, 1});
            b.quad(p0, p1, p2, p3);
        }
    }
    return b.take();
}

MeshData cylinder() {
    Builder b;
    std::vector<uint16_t> bottom, top;
    for (int s = 0; s <= kSegments; ++s) {
        const float t = angleAt(s);
        const glm::vec3 n(std::cos(t), 0, std::sin(t));
        const float u = static_cast<float>(s) / kSegments;
        bottom.push_back(b.vertex(n * 0.5f + glm::vec3(0, -0.5f, 0), n, {u, 1}));
        top.push_back(b.vertex(n * 0.5f + glm::vec3(0, 0.5f, 0), n, {u, 0}));
    }
    for (int s = 0; s < kSegments; ++s) b.quad(bottom[s], bottom[s + 1], top[s + 1], top[s]);
    // The caps repeat the rim positions with vertical normals; sharing the wall's vertices would
    // shade the edge as if it were round. y * 2 turns -0.5 and 0.5 into a unit normal.
    for (float y : {-0.5f, 0.5f}) {
        const glm::vec3 n(0, y * 2, 0);
        const uint16_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
        std::vector<uint16_t> rim;
        for (int s = 0; s <= kSegments; ++s) {
            const float t = angleAt(s);
            const glm::vec3 p(0.5f * std::cos(t), y, 0.5f * std::sin(t));
            rim.push_back(b.vertex(p, n, {p.x + 0.5f, p.z + 0.5f}));
        }
        for (int s = 0; s < kSegments; ++s) b.triangle(centre, rim[s], rim[s + 1]);
    }
    return b.take();
}

MeshData plane() {
    Builder b;
    const glm::vec3 up(0, 1, 0);
    // The arguments may be evaluated in any order, so the order of the stored vertices can vary,
    // but each index still reaches its own corner. There is no underside, and back-face culling
    // hides the plane from below.
    b.quad(b.vertex({-0.5f, 0, -0.5f}, up, {0, 0}), b.vertex({0.5f, 0, -0.5f}, up, {1, 0}),
           b.vertex({0.5f, 0, 0.5f}, up, {1, 1}), b.vertex({-0.5f, 0, 0.5f}, up, {0, 1}));
    return b.take();
}

// A brilliant-like cut standing on its point: octagonal table on top, crown down to the girdle,
// pavilion down to the point.
MeshData gem() {
    constexpr int kSides = 8;
    constexpr float kTableY = 0.5f, kTableR = 0.22f, kGirdleY = 0.2f, kGirdleR = 0.42f;
    const glm::vec3 point(0, -0.5f, 0);
    auto ring = [](float y, float r, float turn) {
        std::vector<glm::vec3> pts;
        for (int i = 0; i < kSides; ++i) {
            const float t = glm::two_pi<float>() * (static_cast<float>(i) + turn) / kSides;
            pts.emplace_back(r * std::cos(t), y, r * std::sin(t));
        }
        return pts;
    };
    // Both rings use the same turn, so corner i of the table lies over corner i of the girdle and
    // each four-cornered crown face is flat.
    const auto table = ring(kTableY, kTableR, 0);
    const auto girdle = ring(kGirdleY, kGirdleR, 0);
    Builder b;
    b.flatFace(table);
    for (int i = 0; i < kSides; ++i) {
        // Wraps the last side back to corner 0. The origin lies inside the shape, as flatFace
        // needs to turn the normals outward.
        const int j = (i + 1) % kSides;
        b.flatFace({table[i], girdle[i], girdle[j], table[j]});
        b.flatFace({girdle[i], point, girdle[j]});
    }
    return b.take();
}

}  // namespace

MeshData buildMesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Sphere:
            return sphere();
        case MeshKind::Box:
            return box();
        case MeshKind::Cylinder:
            return cylinder();
        case MeshKind::Plane:
            return plane();
        case MeshKind::Gem:
            return gem();
        case MeshKind::Capsule:
            return capsule();
    }
    // Reached only by a value that matches no case; it still yields a drawable mesh.
    return box();
}

}  // namespace host::render
