// Opens the calls of the public types that only the engine makes (an entity's authored state,
// a component joining it, the physics step's pose, a script's steps of life): game code has
// no way to make one.
#pragma once
#ifndef BALLGAME_LAYER_SCENE
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

namespace host {

class EngineKey {
  private:
    EngineKey() = default;
    friend struct EngineKeyMaker;
};

}  // namespace host
