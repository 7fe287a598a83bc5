// Groups a frame's mesh draws into instanced batches: opaque ones by mesh and texture, near to
// far (batches by their nearest instance, and the instances in each), then the blended ones far
// to near (neighbours that share a mesh and texture still share a batch).
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <glm/glm.hpp>
#include <vector>

#include "host/render/render_frame.hpp"

namespace host::render {

// One instance as the mesh shader reads it.
struct MeshInstance {
    glm::mat4 model;
    glm::vec3 normal0, normal1, normal2;  // columns of the normal matrix
    glm::vec4 color;
    glm::vec4 uvTransform;  // tiling xy, offset zw
    glm::vec3 params;       // emission, shininess, 1 when tiling is per metre
};

struct MeshBatch {
    MeshKind mesh;
    TextureKind texture;
    bool mirrored;  // negative determinant: the triangles wind the other way on screen
    bool blended;
    int first, count;  // into MeshBatches::instances
};

struct MeshBatches {
    std::vector<MeshInstance> instances;
    std::vector<MeshBatch> batches;
};

// Draws that cannot show (out of view, alpha 0, non-finite matrix) are left out.
MeshBatches buildMeshBatches(const std::vector<MeshDraw>& draws, glm::vec3 cameraPosition);

// The same frame after frame into the room of the frames before.
class MeshBatcher {
  public:
    // Valid until the next build.
    const MeshBatches& build(const std::vector<MeshDraw>& draws, glm::vec3 cameraPosition);

  private:
    struct Pending {
        const MeshDraw* draw;
        bool mirrored;
        bool blended;
        float distance;
    };
    std::vector<Pending> opaque_, blended_;
    std::vector<float> nearest_;  // of each opaque batch
    std::vector<size_t> order_;
    std::vector<MeshBatch> sorted_;
    MeshBatches out_;
};

// Transforms normals; unlike the inverse transpose it stays usable when a scale is 0 (a plane
// flattened to nothing along y still faces up).
glm::mat3 normalMatrix(const glm::mat4& model);

}  // namespace host::render
