/*
 * Takes the advanced offset from scrollOneFrame and writes it to one material slot, if that slot
 * exists.
 */
#include "scenery/scroll_behaviour.hpp"

#include "ballgame/engine/components/mesh_renderer.hpp"
#include "scenery/uv_scroll.hpp"

namespace game {

void ScrollBehaviour::onLateTick() {
    host::MeshRenderer* renderer = scrollOneFrame(*this, uvAnimationRate, uvOffset);
    if (!renderer) return;
    std::vector<host::Material>& own = renderer->materials();
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (materialIndex < 0 || static_cast<size_t>(materialIndex) >= own.size()) return;
    own[static_cast<size_t>(materialIndex)].setTextureOffset(textureName, uvOffset);
}

}  // namespace game
