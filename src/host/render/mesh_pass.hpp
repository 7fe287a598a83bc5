// Lit, textured meshes drawn instanced, one draw call per batch.
#pragma once

#include <array>
#include <string>

#include "host/render/camera_matrices.hpp"
#include "host/render/gl_handles.hpp"
#include "host/render/gl_program.hpp"
#include "host/render/mesh_batches.hpp"
#include "host/render/render_frame.hpp"

namespace host::render {

class MeshPass {
public:
    bool init(std::string& error);
    // Uploads the frame's instances and lighting; then draw the opaque and the blended batches.
    void setFrame(const MeshBatches& batches, const CameraMatrices& camera, const Light& light,
                  glm::vec3 eye);
    // Returns the draw calls made.
    int draw(bool blended);

private:
    struct GpuMesh {
        GlVertexArray vao;
        GlBuffer vertices, indices;
        GLsizei indexCount = 0;
    };
    void pointInstances(int first) const;

    GlProgram program_;
    std::array<GpuMesh, 6> meshes_;
    std::array<GlTexture, 6> textures_;
    GlBuffer instances_;
    const MeshBatches* batches_ = nullptr;
    GLint viewProjection_ = -1, lightDir_ = -1, lightColor_ = -1, ambient_ = -1, eye_ = -1,
          pattern_ = -1;
};

}  // namespace host::render
