#include "scenery/scrolling_uvs_layers.hpp"

#include "host/core/host.hpp"
#include "host/core/scene_components.hpp"

namespace game {

void ScrollingUVs_Layers::onLateTick() {
    uvOffset += uvAnimationRate * host().time().frameDelta;
    auto* renderer = entity().getComponent<host::MeshRenderer>();
    if (!renderer || !renderer->enabled) return;
    if (host::Material* shared = renderer->sharedMaterial())
        shared->setTextureOffset(textureName, uvOffset);
}

}  // namespace game
