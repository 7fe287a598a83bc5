// One frame of a scrolling texture, shared by the scripts that scroll a shared or an own material.
#pragma once

#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace host {
class MeshRenderer;
}

namespace game {

// Moves `offset` on by a frame at `rate`, shown or not, so a renderer that comes back shows the
// full offset; then the entity's renderer to show it on, or nullptr while there is none to show.
host::MeshRenderer* scrollOneFrame(host::EntityScript& script, host::Vec2 rate, host::Vec2& offset);

}  // namespace game
