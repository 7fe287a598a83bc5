// Describes the current scene as a frame for the renderer: meshes, light, camera, particles, UI.
#pragma once

#include "host/render/render_frame.hpp"

namespace host {

class Host;

class FrameBuilder {
  public:
    render::RenderFrame build(Host& host, int width, int height);

  private:
    int seenRefreshes_ = -1;
    float ambientFactor_ = 1;
};

}  // namespace host
