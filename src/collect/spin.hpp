// Pickups turn about the world vertical through their own position, so a tilted one keeps its tilt.
#pragma once

#include <cstdint>

#include "ballgame/engine/scene/entity.hpp"

namespace game {

inline void turnAboutWorldUp(host::Entity& e, int32_t degrees) {
    e.rotate(host::Vec3(0, 1, 0), static_cast<float>(degrees), host::Space::World);
}

}  // namespace game
