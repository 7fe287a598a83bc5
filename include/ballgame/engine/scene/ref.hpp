// A reference held by a script: set only while its target lives. It keeps the target's host as a
// weak id and its entity as a handle, so a reference that outlives either (a static) reads unset.
#pragma once
#ifndef BALLGAME_LAYER_SCENE
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <cstdint>
#include <type_traits>

#include "ballgame/engine/scene/entity.hpp"

namespace host {

uint32_t hostIdOf(const Entity& entity);
// The live entity of a handle in the host of that id; nullptr once either is gone.
Entity* resolveEntity(uint32_t hostId, EntityHandle handle);

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* target) { *this = target; }  // NOLINT: implicit on purpose, like a pointer
    Ref& operator=(T* target) {
        if (target) {
            const Entity& e = entityOf(*target);
            hostId_ = hostIdOf(e);
            handle_ = e.handle();
        } else {
            hostId_ = 0;
            handle_ = {};
        }
        if constexpr (!kIsEntity) component_ = target;
        return *this;
    }

    T* get() const {
        Entity* e = resolveEntity(hostId_, handle_);
        if constexpr (kIsEntity) {
            return e;
        } else {
            // A component leaves only with its entity, whose handle then goes stale.
            return e ? component_ : nullptr;
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    void reset() { *this = nullptr; }

  private:
    static constexpr bool kIsEntity = std::is_same_v<std::remove_const_t<T>, Entity>;
    static const Entity& entityOf(const T& t) {
        if constexpr (kIsEntity)
            return t;
        else
            return t.entity();
    }
    struct NoComponent {};
    uint32_t hostId_ = 0;
    EntityHandle handle_{};
    [[no_unique_address]] std::conditional_t<kIsEntity, NoComponent, T*> component_{};
};

}  // namespace host
