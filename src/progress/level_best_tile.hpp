// A level-select tile's record: a mark once the level has been finished, and its best time.
#pragma once

#include <string>

#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "ballgame/engine/ui/ui_components.hpp"

namespace game {

class LevelBestTile : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<LevelBestTile>& b) {
        b.field("scene", &LevelBestTile::scene)
            .field("mark", &LevelBestTile::mark)
            .field("bestText", &LevelBestTile::bestText);
    }

    // Bests change only in a level, so the screen reads them once.
    void onBegin() override;

    std::string scene;  // the level's scene name, as its best is stored
    host::Ref<host::Entity> mark;
    host::Ref<host::TextLabel> bestText;
};

}  // namespace game
