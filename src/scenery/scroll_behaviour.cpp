#include "scenery/scroll_behaviour.hpp"

#include "host/core/host.hpp"
#include "host/core/scene_components.hpp"

namespace game {

void ScrollBehaviour::onLateTick() {
    // Runs on while the renderer is hidden, so it shows the full offset when it comes back.
    uvOffset += uvAnimationRate * host().time().frameDelta;
    auto* renderer = entity().getComponent<host::MeshRenderer>();
    if (!renderer || !renderer->enabled) return;
    std::vector<host::Material>& own = renderer->materials();
    if (materialIndex < 0 || static_cast<size_t>(materialIndex) >= own.size()) return;
    own[static_cast<size_t>(materialIndex)].setTextureOffset(textureName, uvOffset);
}

}  // namespace game
