// Puts a small picture of each trail on its shop button: a dark window with a comet of dots in
// the trail's particle colours, from the head's start colour fading towards its end colour.
// The button's own image keeps the shop's owned or not-owned look around the window.
#pragma once

#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class TrailPreviews : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<TrailPreviews>& b) {
        b.field("trailPanel", &TrailPreviews::trailPanel);
    }

    // Builds the pictures under the buttons, which are the panel's children in trail order.
    void onBegin() override;

    host::Ref<host::Entity> trailPanel;
};

}  // namespace game
