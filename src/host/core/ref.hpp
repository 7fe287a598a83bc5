// A reference held by a script: set only while its target lives.
#pragma once

#include <type_traits>

#include "host/core/entity.hpp"

namespace host {

bool entityAlive(const Host& host, EntityHandle handle);

// Keeps the raw pointer together with its entity's handle, because the pointer alone can't tell
// whether the target is gone. Each read goes through get(), which checks the handle first.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* target) { *this = target; }  // NOLINT: implicit on purpose, like a pointer
    Ref& operator=(T* target) {
        target_ = target;
        if (target) {
            Entity& e = entityOf(*target);
            // Copied while the target is alive, so get() never has to touch a dead object to ask
            // about it.
            host_ = &e.host();
            handle_ = e.handle();
        } else {
            host_ = nullptr;
            handle_ = {};
        }
        return *this;
    }

    // Null once the entity is gone, so test the reference before using -> or *.
    T* get() const { return target_ && entityAlive(*host_, handle_) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Two references whose targets are gone compare equal, both being null.
    bool operator==(const Ref& o) const { return get() == o.get(); }
    void reset() { *this = nullptr; }

  private:
    static Entity& entityOf(T& t) {
        if constexpr (std::is_same_v<std::remove_const_t<T>, Entity>)
            return t;
        else
            return t.entity();
    }
    T* target_ = nullptr;
    Host* host_ = nullptr;
    EntityHandle handle_{};
};

}  // namespace host
