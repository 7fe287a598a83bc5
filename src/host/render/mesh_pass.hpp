// Lit, textured meshes drawn instanced, one draw call per batch.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <array>
#include <string>

#include "host/render/camera_matrices.hpp"
#include "host/render/fog_uniforms.hpp"
#include "host/render/gl_handles.hpp"
#include "host/render/gl_program.hpp"
#include "host/render/mesh_batches.hpp"
#include "host/render/mesh_shapes.hpp"
#include "host/render/procedural_texture.hpp"
#include "host/render/render_frame.hpp"
#include "host/render/stream_buffer.hpp"

namespace host::render {

class MeshPass {
  public:
    bool init(std::string& error);
    // Uploads the frame's instances, lighting and fog, for the two draws that follow.
    void setFrame(const MeshBatches& batches, const CameraMatrices& camera, const Light& light,
                  const Fog& fog, glm::vec3 eye);
    // The opaque or the blended batches of what setFrame uploaded. Returns the draw calls made.
    int draw(const MeshBatches& batches, bool blended);
    // Before each large batch, hands the driver what came before it. A software rasteriser
    // then draws that on its own threads while this one transforms the batch; a tiling GPU
    // would store and load the whole frame for it, so it is off by default.
    void setFlushBeforeLargeBatches(bool on) { flushBeforeLarge_ = on; }

  private:
    struct GpuMesh {
        GlVertexArray vao;
        GlBuffer vertices, indices;
        GLsizei indexCount = 0;
    };
    void pointInstances(int first) const;

    GlProgram program_;
    std::array<GpuMesh, std::size(kAllMeshKinds)> meshes_;
    std::array<GlTexture, std::size(kAllTextureKinds)> textures_;
    StreamBuffer instances_;
    size_t instancesAt_ = 0;  // this frame's first instance in the buffer
    GLint viewProjection_ = -1, lightDir_ = -1, lightColor_ = -1, ambient_ = -1, pattern_ = -1;
    FogUniforms fog_;
    bool flushBeforeLarge_ = false;
};

}  // namespace host::render
