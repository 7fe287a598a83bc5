/*
 * Loads the level's stored path once at begin, then steps the entity along it by one position per
 * tick.
 */
#include "progress/ghost_ball.hpp"

#include <algorithm>

#include "ballgame/engine/scene/engine.hpp"
#include "progress/ghost_store.hpp"

namespace game {

void GhostBall::onBegin() {
    std::optional<GhostRecord> stored;
    if (ghostShown(host())) stored = readGhost(host(), host().sceneName()).ghost;
    if (!stored) {
        entity().setActive(false);
        return;
    }
    // front() and the size() - 1 in onTick need at least one position; decodeGhost refuses a count
    // below 1.
    path_ = std::move(*stored);
    entity().setPosition(path_.positions.front());
}

void GhostBall::onTick() {
    // With 3 positions the index runs 0, 1, 2, 2 and so on, so the ball rests at the last one.
    entity().setPosition(path_.positions[std::min(frame_, path_.positions.size() - 1)]);
    ++frame_;
}

}  // namespace game
