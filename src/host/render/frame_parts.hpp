// What each drawn class adds to a frame. The frame builder walks the scene and hands each part,
// in the order of the list, the entity's first component of the part's class (or every one, for
// a part that takes them all): a new drawn component is a new part, not a case in the builder.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <vector>

#include "ballgame/engine/scene/component_type.hpp"
#include "host/render/mesh_bounds.hpp"
#include "host/render/render_frame.hpp"
#include "host/ui/ui_system.hpp"

namespace host {

class Component;
class Host;
class Light;
class MeshRenderer;
class WalkStep;

// A mesh the walk found, before the culling says whether it is drawn.
struct MeshCandidate {
    const MeshRenderer* renderer;
    render::MeshDraw draw;  // material filled in only for the ones kept
    render::Bounds bounds;
    bool inView = false, kept = false, hasMaterial = false;
};

// The frame as the walk builds it.
struct FrameDraft {
    FrameDraft(Host& h, render::RenderFrame& f, std::vector<MeshCandidate>& m, float scale)
        : host(h), frame(f), meshes(m), uiScale(scale) {}
    Host& host;
    render::RenderFrame& frame;
    std::vector<MeshCandidate>& meshes;
    float uiScale = 1;
    bool hasCamera = false;
    const Light* light = nullptr;  // the first the walk found

    // The entity's UI box in pixels; nullptr when it is no UI element. Kept for the entity the
    // walk is at, which every UI part asks.
    const UiBox* uiBox(const Entity& e);

  private:
    const Entity* boxed_ = nullptr;
    bool hasBox_ = false;
    UiBox box_;
};

struct FramePart {
    bool (*holds)(Component&);  // whether the component is of the part's class
    void (*add)(const Component&, const WalkStep&, FrameDraft&);
    bool every = false;  // every such component of the entity, not only the first
};

template <class T, void (*Add)(const T&, const WalkStep&, FrameDraft&)>
FramePart framePart(bool every = false) {
    return FramePart{[](Component& c) { return componentAs<T>(&c) != nullptr; },
                     [](const Component& c, const WalkStep& at, FrameDraft& d) {
                         Add(static_cast<const T&>(c), at, d);
                     },
                     every};
}

// The drawn classes' parts, in the order they add to an entity's share of the frame.
const std::vector<FramePart>& frameParts();

}  // namespace host
