// The menu's switch for the ghost of the best run: a click shows or hides it in every level, and
// the button's label tells which.
#pragma once

#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "ballgame/engine/ui/ui_components.hpp"

namespace game {

class GhostToggle : public host::EntityScript {
  public:
    static constexpr const char* kShownText = "Ghost: on";
    static constexpr const char* kHiddenText = "Ghost: off";

    static void describe(host::ClassBuilder<GhostToggle>& b) {
        b.field("label", &GhostToggle::label).op("Toggle", &GhostToggle::Toggle);
    }

    void onBegin() override { show(); }
    void Toggle();

    host::Ref<host::TextLabel> label;

  private:
    void show();
};

}  // namespace game
