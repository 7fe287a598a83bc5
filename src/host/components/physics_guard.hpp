// The world refuses values that would poison the simulation (NaN, negative drag); a bad value from
// a scene or a script is logged and dropped instead of ending the game.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_COMPONENTS)
#error "a header of the engine's components layer: no layer below it may include it"
#endif

#include <stdexcept>
#include <string>

#include "ballgame/engine/base/services.hpp"
#include "ballgame/engine/scene/entity.hpp"

namespace host {

template <class F>
void guarded(Log& log, const Entity& e, const char* what, F&& f) {
    try {
        f();
    } catch (const std::invalid_argument& ex) {
        log.error(std::string(what) + " on '" + e.name() + "': " + ex.what());
    }
}

}  // namespace host
