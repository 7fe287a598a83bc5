// View and projection for the left-handed, y-up world of render_frame.hpp, to GL clip space.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <glm/glm.hpp>

#include "host/render/render_frame.hpp"

namespace host::render {

struct CameraMatrices {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::mat4 viewProjection{1};
    glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};  // world directions
};

// `aspect` is width / height; a non-positive one is taken as 1. The camera's field of view spans
// the shorter side: the height of a wide frame, the width of a tall one.
CameraMatrices cameraMatrices(const Camera& camera, float aspect);

}  // namespace host::render
