// The persistent holders of the saved record and the ball's look: a newcomer (the scene that holds
// them loaded again) takes over Instance and frees the holder it replaces, which would otherwise
// stay alive, idle, for the rest of the process.
#pragma once

#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/scene/entity.hpp"
#include "ballgame/engine/scene/ref.hpp"

namespace game {

template <class T>
void takeOver(host::Ref<T>& instance, T& newcomer) {
    T* replaced = instance.get();
    instance = &newcomer;
    if (replaced && replaced != &newcomer && &replaced->entity() != &newcomer.entity())
        newcomer.host().destroy(replaced->entity());
}

}  // namespace game
