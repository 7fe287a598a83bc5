// The sky: one screen-filling triangle behind everything, coloured by how far up each pixel's
// view ray points.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <string>

#include "host/render/camera_matrices.hpp"
#include "host/render/gl_handles.hpp"
#include "host/render/gl_program.hpp"
#include "host/render/render_frame.hpp"

namespace host::render {

class SkyPass {
  public:
    bool init(std::string& error);
    // Draws on the far plane where nothing nearer was drawn, without writing depth; below the
    // horizon it is the fog's colour (without fog, the horizon's). Returns the draw calls made.
    int draw(const Sky& sky, const Fog& fog, const CameraMatrices& camera);

  private:
    GlProgram program_;
    GlVertexArray vao_;  // core profiles draw nothing without one
    GLint inverseViewProjection_ = -1, top_ = -1, horizon_ = -1, haze_ = -1;
};

}  // namespace host::render
