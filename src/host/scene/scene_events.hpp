// What the entities of a tree tell the engine that runs them. The engine implements it out of its
// public face, so games see none of it.
#pragma once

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
