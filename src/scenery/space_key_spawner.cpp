/*
 * Polls the keyboard each tick and, on a press, copies testObject and schedules the copy's
 * removal.
 */
#include "scenery/space_key_spawner.hpp"

#include "ballgame/engine/scene/engine.hpp"

namespace game {

void Test::onTick() {
    if (!host().keyboard().wentDown("Space")) return;
    host::Entity* original = testObject.get();
    if (!original) return;
    host::Random& random = host().random();
    // Drawn in this order: x, y, z.
    const int32_t x = random.range(-20, 20);
    // Separate statements fix the draw order; as arguments of one call it would be unspecified.
    const int32_t y = random.range(-15, 15);
    const int32_t z = random.range(0, 30);
    const host::Vec3 at(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    if (host::Entity* copy = host().copyEntity(*original, at, host::Quat(1, 0, 0, 0)))
        host().destroy(*copy, kCopyLifetime);
}

}  // namespace game
