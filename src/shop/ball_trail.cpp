/*
 * Makes one trail copy in onBegin and moves it in onLateTick for as long as the ball exists. Both
 * refs stay empty when a step of the set-up fails, and then onLateTick does nothing.
 */
#include "shop/ball_trail.hpp"

#include <string>

#include "ballgame/engine/components/particle_emitter.hpp"
#include "ballgame/engine/scene/engine.hpp"
#include "shop/player_look_manager.hpp"
#include "shop/save_manager.hpp"

namespace game {

namespace {
host::Entity* findBall(const host::Engine& game) {
    return game.findActive([](const host::Entity& e) { return e.compareTag(BallTrail::kBallTag); });
}
}  // namespace

void BallTrail::onBegin() {
    const SaveManager* save = SaveManager::Instance.get();
    const Manager* look = Manager::Instance.get();
    if (!save || !save->state || !look) return;
    host::Entity* ball = findBall(host());
    // Checked before the template, so a scene without a ball ends quietly instead of logging the
    // error below.
    if (!ball) return;
    const int32_t index = save->state->activeTrail;
    // With three templates, 0 to 2 are looked up; -1 and 3 give nullptr, as does an empty slot.
    const host::Entity* pattern =
        index >= 0 && static_cast<size_t>(index) < look->playerTrail.size()
            ? look->playerTrail[static_cast<size_t>(index)].get()
            : nullptr;
    if (!pattern) {
        host().log().error("BallTrail: the saved record's active trail " + std::to_string(index) +
                           " has no template in the Manager's playerTrail; the ball has no trail");
        return;
    }
    host::Entity* copy =
        host().copyEntity(*pattern, ball->position() + offset, host::Quat(1, 0, 0, 0));
    if (!copy) return;
    copy->setActive(true);
    ball_ = ball;
    trail_ = copy;
}

void BallTrail::onLateTick() {
    host::Entity* trail = trail_.get();
    if (!trail) return;
    if (host::Entity* ball = ball_.get()) {
        trail->setPosition(ball->position() + offset);
        return;
    }
    // The ball is gone: let the last particles fade where it was, rather than a fountain.
    host::stopEmitters(*trail);
    // Emptying the ref makes later ticks return at the top, so the emitters are stopped once.
    trail_ = nullptr;
}

}  // namespace game
