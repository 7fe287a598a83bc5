// Draws soft discs (disc_geometry.hpp) blended over the scene in one call.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <string>
#include <vector>

#include "host/render/disc_geometry.hpp"
#include "host/render/fog_uniforms.hpp"
#include "host/render/gl_program.hpp"
#include "host/render/streamed_vertices.hpp"

namespace host::render {

class DiscPass {
  public:
    // Before the frame's first draw.
    void nextFrame() { vertices_.nextFrame(); }
    bool init(std::string& error);
    // `onSurface` nudges the discs towards the camera in depth so ground shadows never fight
    // the surface they lie on; far discs fade into the fog as the surfaces do. Returns the draw
    // calls made.
    int draw(const std::vector<DiscVertex>& vertices, const glm::mat4& viewProjection,
             const Fog& fog, glm::vec3 eye, bool onSurface);

  private:
    GlProgram program_;
    StreamedVertices vertices_;
    GLint viewProjection_ = -1;
    FogUniforms fog_;
};

}  // namespace host::render
