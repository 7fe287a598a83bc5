/*
 * Ties the scenery script classes to the names they are registered under. The name is a separate
 * string, so renaming a class in C++ leaves the registered name as it was until the string changes
 * too.
 */
#include "scenery/register_scenery.hpp"

#include "ballgame/engine/script/script_registry.hpp"
#include "scenery/demo_manager.hpp"
#include "scenery/demo_time_of_day.hpp"
#include "scenery/fairy_dust_random_position.hpp"
#include "scenery/fairy_meteor_add_force_demo.hpp"
#include "scenery/fireball.hpp"
#include "scenery/orbit.hpp"
#include "scenery/scroll_behaviour.hpp"
#include "scenery/scrolling_uvs_layers.hpp"
#include "scenery/space_key_spawner.hpp"
#include "scenery/spin.hpp"

namespace game {

void registerSceneryScripts(host::ScriptRegistry& registry) {
    registry.add<Spin>("Spin");
    registry.add<Orbit>("Orbit");
    registry.add<DemoTimeOfDay>("DemoTimeOfDay");
    registry.add<ScrollBehaviour>("ScrollBehaviour");
    registry.add<ScrollingUVs_Layers>("ScrollingUVs_Layers");
    registry.add<DemoManager>("DemoManager");
    registry.add<Fireball>("Fireball");
    registry.add<FairyDustRandomPosition>("FairyDustRandomPosition");
    registry.add<FairyMeteorAddForceDemo>("FairyMeteorAddForceDemo");
    // Declared in space_key_spawner.hpp, whose file name gives no hint of the class name.
    registry.add<Test>("Test");
}

}  // namespace game
