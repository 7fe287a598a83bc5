// Makes the engine's keys; internal to the engine, so game code cannot include it.
#pragma once

#include "host/scene/engine_key.hpp"

namespace host {

struct EngineKeyMaker {
    static EngineKey key() { return {}; }
};

}  // namespace host
