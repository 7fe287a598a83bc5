// Draws the UI over the frame in one call, in list order.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <string>
#include <vector>

#include "host/render/gl_handles.hpp"
#include "host/render/gl_program.hpp"
#include "host/render/glyph_atlas.hpp"
#include "host/render/streamed_vertices.hpp"
#include "host/render/ui_geometry.hpp"

namespace host::render {

class UiPass {
  public:
    // Before the frame's first draw.
    void nextFrame() { vertices_.nextFrame(); }
    bool init(const GlyphAtlas& atlas, std::string& error);
    // Returns the draw calls made.
    int draw(const std::vector<UiVertex>& vertices, int width, int height);

  private:
    GlProgram program_;
    StreamedVertices vertices_;
    GlTexture atlas_;
    GLint viewport_ = -1, atlasUniform_ = -1;
};

}  // namespace host::render
