// What the entities of a tree tell the engine that runs them. The engine implements it out of its
// public face, so games see none of it.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_SCENE)
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

namespace host {

class Entity;

class SceneEvents {
  public:
    // `e` became active or inactive in the hierarchy.
    virtual void activeChanged(Entity& e, bool nowActive) = 0;

  protected:
    ~SceneEvents() = default;
};

}  // namespace host
