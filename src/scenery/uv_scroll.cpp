/*
 * Adds rate times frame length to the caller's offset, then looks up the renderer; a missing or
 * disabled one gives null, after the offset has moved.
 */
#include "scenery/uv_scroll.hpp"

#include "host/components/mesh_renderer.hpp"
#include "host/core/engine.hpp"

namespace game {

host::MeshRenderer* scrollOneFrame(host::EntityScript& script, host::Vec2 rate,
                                   host::Vec2& offset) {
    offset += rate * script.host().time().frameDelta;
    auto* renderer = script.entity().getComponent<host::MeshRenderer>();
    return renderer && renderer->enabled ? renderer : nullptr;
}

}  // namespace game
