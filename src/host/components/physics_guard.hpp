// The world refuses values that would poison the simulation (NaN, negative drag); a bad value from
// a scene or a script is logged and dropped instead of ending the game.
#pragma once

#include <stdexcept>
#include <string>

#include "host/core/services.hpp"
#include "host/scene/entity.hpp"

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
