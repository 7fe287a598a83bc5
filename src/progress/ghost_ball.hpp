// A translucent ball that replays the level's best finish: on each frame it stands where the ball
// stood on that frame of the best run, and rests at the goal once that run ended. Without a
// stored ghost, or when the player hid it, it stays switched off.
#pragma once

#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "progress/ghost_record.hpp"

namespace game {

class GhostBall : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<GhostBall>&) {}

    void onBegin() override;
    void onTick() override;

  private:
    GhostRecord path_;
    size_t frame_ = 0;
};

}  // namespace game
