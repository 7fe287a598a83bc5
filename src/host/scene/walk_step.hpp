// One entity reached by a walk of the tree, with its world matrix worked out only when asked: a
// walk that draws few entities multiplies few matrices.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_SCENE)
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <glm/glm.hpp>

#include "ballgame/engine/scene/entity.hpp"

namespace host {

// Which entities a walk reaches.
enum class WalkOf {
    Active,  // live and switched on: the scene as it is drawn
    Alive,   // live, switched on or off
    Linked,  // every linked entity, also those destroyed but not yet freed
};

class WalkStep {
  public:
    WalkStep(Entity& entity, const WalkStep* up) : entity_(entity), up_(up) {}
    WalkStep(const WalkStep&) = delete;
    WalkStep& operator=(const WalkStep&) = delete;

    Entity& entity() const { return entity_; }
    // The step of the entity's parent; nullptr where the walk began.
    const WalkStep* up() const { return up_; }
    int depth() const { return up_ ? up_->depth() + 1 : 0; }
    // The same matrix as Entity::worldMatrix, to the last bit, from the parent's step.
    const glm::mat4& world() const {
        if (!known_) {
            if (up_) {
                world_ = entity_.worldMatrixUnder(&up_->world());
            } else if (const Entity* p = entity_.parent()) {
                const glm::mat4 above = p->worldMatrix();
                world_ = entity_.worldMatrixUnder(&above);
            } else {
                world_ = entity_.worldMatrixUnder(nullptr);
            }
            known_ = true;
        }
        return world_;
    }

  private:
    Entity& entity_;
    const WalkStep* up_;
    mutable glm::mat4 world_{1};
    mutable bool known_ = false;
};

}  // namespace host
