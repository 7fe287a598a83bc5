/*
 * The scroll step is rate times frame time: at rate (1, 0), a 0.02 s frame adds (0.02, 0) to the
 * caller's offset.
 */
#include "scenery/uv_scroll.hpp"

#include "ballgame/engine/components/mesh_renderer.hpp"
#include "ballgame/engine/scene/engine.hpp"

namespace game {

host::MeshRenderer* scrollOneFrame(host::EntityScript& script, host::Vec2 rate,
                                   host::Vec2& offset) {
    offset += rate * script.host().time().frameDelta;
    auto* renderer = script.entity().getComponent<host::MeshRenderer>();
    return renderer && renderer->enabled ? renderer : nullptr;
}

}  // namespace game
