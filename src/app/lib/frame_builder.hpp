// Describes the current scene as a frame for the renderer: meshes, light, camera, particles, UI.
#pragma once

#include "host/render/render_frame.hpp"

namespace host {
class Host;
}

namespace app {

class FrameBuilder {
  public:
    host::render::RenderFrame build(host::Host& host, int width, int height);

  private:
    int seenRefreshes_ = -1;
    float ambientFactor_ = 1;
};

}  // namespace app
