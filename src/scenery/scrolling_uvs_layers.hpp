// Scrolls a texture of the shared material: every entity drawn with it scrolls together.
#pragma once

#include <string>

#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class ScrollingUVs_Layers : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<ScrollingUVs_Layers>& b) {
        b.field("uvAnimationRate", &ScrollingUVs_Layers::uvAnimationRate)
            .field("textureName", &ScrollingUVs_Layers::textureName);
    }

    void onLateTick() override;

    host::Vec2 uvAnimationRate{1, 0};
    std::string textureName = "_MainTex";

    host::Vec2 offset() const { return uvOffset; }

  private:
    host::Vec2 uvOffset{0};
};

}  // namespace game
