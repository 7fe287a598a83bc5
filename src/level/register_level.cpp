/*
 * Binds script classes to the string names the registry knows them by. Numbered copies come from
 * fold expressions over integer sequences, so a class's template argument and the number in its
 * name are computed from the same N and cannot drift apart. Classes without copies are added one
 * by one.
 */
#include "level/register_level.hpp"

#include <string>
#include <utility>

#include "host/script/script_registry.hpp"
#include "level/ball_controller.hpp"
#include "level/countdown_timer.hpp"
#include "level/flipping_platform.hpp"
#include "level/follow_player.hpp"
#include "level/joybutton.hpp"
#include "level/level_goal.hpp"
#include "level/level_title.hpp"
#include "level/respawn_zone.hpp"
#include "level/turning_platform.hpp"

namespace game {

namespace {
// N counts from 0, so a sequence of 30 gives MyScript1 to MyScript30 and the goals that refer to
// them.
template <int... N>
void registerNumbered(host::ScriptRegistry& r, std::integer_sequence<int, N...>) {
    (r.add<BallController<N + 1>>("MyScript" + std::to_string(N + 1)), ...);
    (r.add<LevelGoal<N + 1>>("LevelComplete" + std::to_string(N + 1)), ...);
}

// The timer copies start at 2.
template <int... N>
void registerTimers(host::ScriptRegistry& r, std::integer_sequence<int, N...>) {
    (r.add<CountDown<N + 2>>("CountDownTimer" + std::to_string(N + 2)), ...);
}

// N appears in no parameter, so the caller has to spell the numbers out.
template <int... N>
void registerPlatforms(host::ScriptRegistry& r) {
    (r.add<TurningPlatform<N>>("RotateGround" + std::to_string(N)), ...);
}
}  // namespace

void registerLevelScripts(host::ScriptRegistry& r) {
    r.add<MyScript>("MyScript");
    r.add<LevelComplete>("LevelComplete");
    r.add<Joybutton>("Joybutton");
    registerNumbered(r, std::make_integer_sequence<int, 30>{});
    r.add<CountDownTimer>("CountDownTimer");
    // 29 values, 0 to 28, give copies 2 to 30.
    registerTimers(r, std::make_integer_sequence<int, 29>{});
    r.add<Respawn>("Respawn");
    r.add<FollowPlayer>("FollowPlayer");
    r.add<LevelTitle>("LevelTitle");
    registerPlatforms<10, 16, 17, 18, 20, 21, 22, 23, 24, 25>(r);
    r.add<Rotate2Ground18>("Rotate2Ground18");
}

}  // namespace game
