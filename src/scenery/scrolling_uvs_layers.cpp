/*
 * Advances this script's offset every late tick, then writes it to the shared material if a shown
 * renderer has one.
 */
#include "scenery/scrolling_uvs_layers.hpp"

#include "ballgame/engine/components/mesh_renderer.hpp"
#include "scenery/uv_scroll.hpp"

namespace game {

void ScrollingUVs_Layers::onLateTick() {
    host::MeshRenderer* renderer = scrollOneFrame(*this, uvAnimationRate, uvOffset);
    if (!renderer) return;
    if (host::Material* shared = renderer->sharedMaterial())
        shared->setTextureOffset(textureName, uvOffset);
}

}  // namespace game
