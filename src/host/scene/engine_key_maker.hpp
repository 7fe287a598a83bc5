// Makes the engine's keys; internal to the engine, so game code cannot include it.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_SCENE)
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include "ballgame/engine/scene/engine_key.hpp"

namespace host {

struct EngineKeyMaker {
    static EngineKey key() { return {}; }
};

}  // namespace host
