// Scrolls a texture of this renderer only: the offset goes into the renderer's own copy of the
// material, so other entities drawn with the same material stay put.
#pragma once

#include <string>

#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class ScrollBehaviour : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<ScrollBehaviour>& b) {
        b.field("materialIndex", &ScrollBehaviour::materialIndex)
            .field("uvAnimationRate", &ScrollBehaviour::uvAnimationRate)
            .field("textureName", &ScrollBehaviour::textureName);
    }

    void onLateTick() override;

    int32_t materialIndex = 0;
    host::Vec2 uvAnimationRate{1, 0};
    std::string textureName = "_MainTex";

    host::Vec2 offset() const { return uvOffset; }

  private:
    host::Vec2 uvOffset{0};
};

}  // namespace game
