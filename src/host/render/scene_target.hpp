// The offscreen picture the 3D scene is drawn into below full size, then scaled up into the
// window's framebuffer (render_scale.hpp).
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <glm/vec2.hpp>

#include "host/render/gl_handles.hpp"

namespace host::render {

class SceneTarget {
  public:
    // Makes a target of `size` pixels (anew only when the size changes) and draws into it from
    // now on. False, drawing into the window as before, when the driver cannot make one.
    bool bind(glm::ivec2 size);
    // Scales the picture up over the whole window, `window` pixels, and draws into the window
    // from now on.
    void blitToWindow(glm::ivec2 window) const;

  private:
    GlFramebuffer framebuffer_;
    GlRenderbuffer color_, depth_;
    glm::ivec2 size_{0, 0};
    bool complete_ = false;
};

}  // namespace host::render
