// The six planes bounding what a camera shows, for leaving out what cannot appear on screen.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <array>
#include <glm/glm.hpp>

#include "host/render/mesh_bounds.hpp"

namespace host::render {

class ViewFrustum {
  public:
    // From a GL view-projection matrix (clip z from -w to w).
    explicit ViewFrustum(const glm::mat4& viewProjection);
    // False only when the box lies wholly outside one of the planes; one touching the edge of
    // the view is seen.
    bool sees(const Bounds& b) const;

  private:
    std::array<glm::vec4, 6> planes_;  // xyz inward normal, w offset
};

}  // namespace host::render
