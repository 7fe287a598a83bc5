// Times a level from its first frame until its completion panel shows, and keeps that finish as
// the level's best when it beats the stored one, with the ball's path of that run as the level's
// ghost. The panel's two labels then tell this finish and the best.
#pragma once

#include <string>

#include "progress/ghost_record.hpp"

#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "ballgame/engine/ui/ui_components.hpp"

namespace game {

class LevelBestKeeper : public host::EntityScript {
  public:
    static constexpr const char* kNewBestText = "New best!";

    static void describe(host::ClassBuilder<LevelBestKeeper>& b) {
        b.field("panel", &LevelBestKeeper::panel)
            .field("timeText", &LevelBestKeeper::timeText)
            .field("bestText", &LevelBestKeeper::bestText);
    }

    void onBegin() override;
    void onTick() override;

    host::Ref<host::Entity> panel;  // the completion panel: shown means the level is finished
    host::Ref<host::TextLabel> timeText;
    host::Ref<host::TextLabel> bestText;

  private:
    void finish();

    std::string scene_;
    host::Ref<host::Entity> ball_;
    GhostRecord path_;  // the ball's position on each frame so far
    double elapsed_ = 0;
    bool finished_ = false;
};

}  // namespace game
