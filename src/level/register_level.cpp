#include "level/register_level.hpp"

#include "ballgame/engine/script/script_registry.hpp"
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

void registerLevelScripts(host::ScriptRegistry& r) {
    // Each level N names its own copies: MyScriptN, LevelCompleteN and (from level 2)
    // CountDownTimerN, so a new level's scene file needs nothing registered here.
    r.add<MyScript>("MyScript");
    r.addCopies<BallController>("MyScript", 1);
    r.add<LevelComplete>("LevelComplete");
    r.addCopies<LevelGoal>("LevelComplete", 1);
    r.add<Joybutton>("Joybutton");
    r.add<CountDownTimer>("CountDownTimer");
    r.addCopies<CountDown>("CountDownTimer", 2);
    r.add<Respawn>("Respawn");
    r.add<FollowPlayer>("FollowPlayer");
    r.add<LevelTitle>("LevelTitle");
    r.addCopies<TurningPlatform>("RotateGround", 1);
    r.add<Rotate2Ground18>("Rotate2Ground18");
}

}  // namespace game
