// Describes the current scene as a frame for the renderer: meshes, light, camera, particles, UI.
// Meshes and particles outside the camera's view are left out, but for the draws a blob shadow in
// view needs, which stay in marked as out of view.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "host/render/frame_parts.hpp"
#include "host/render/render_frame.hpp"

namespace host {

class Entity;
class Component;
class Host;

class FrameBuilder {
  public:
    // `parts`: what each drawn class adds, in order; it must outlive the builder.
    explicit FrameBuilder(const std::vector<FramePart>& parts = frameParts());
    render::RenderFrame build(Host& host, int width, int height);
    // The same into `frame`, whose lists keep their room from frame to frame.
    void build(Host& host, int width, int height, render::RenderFrame& frame);

  private:
    void walk(Host& host, render::RenderFrame& frame);
    void cull(Host& host, render::RenderFrame& frame);
    void material(Host& host, MeshCandidate& c) const;
    // The parts a component's class takes, one bit each, kept by class number.
    uint32_t partsOf(Component& c);

    const std::vector<FramePart>* parts_;
    std::vector<uint32_t> partsOf_;
    int seenRefreshes_ = -1;
    std::optional<float> sunUp_;  // the light's strength at the last refresh, 0..1
    // Scratch kept between frames so a steady frame does not grow them again.
    std::vector<MeshCandidate> candidates_;
    std::vector<render::Bounds> drops_;
};

}  // namespace host
