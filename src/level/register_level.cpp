#include "level/register_level.hpp"

#include <string>
#include <utility>

#include "host/core/script_registry.hpp"
#include "level/ball_controller.hpp"
#include "level/joybutton.hpp"
#include "level/level_goal.hpp"

namespace game {

namespace {
template <int... N>
void registerNumbered(host::ScriptRegistry& r, std::integer_sequence<int, N...>) {
    (r.add<BallController<N + 1>>("MyScript" + std::to_string(N + 1)), ...);
    (r.add<LevelGoal<N + 1>>("LevelComplete" + std::to_string(N + 1)), ...);
}
}  // namespace

void registerLevelScripts(host::ScriptRegistry& r) {
    r.add<MyScript>("MyScript");
    r.add<LevelComplete>("LevelComplete");
    r.add<Joybutton>("Joybutton");
    registerNumbered(r, std::make_integer_sequence<int, 30>{});
}

}  // namespace game
