// Which class a component is, as a small number given when it joins an entity, and a cheap "is a
// T" on it: dynamic_cast runs once per class and asked type, and its answer is kept.
#pragma once
#ifndef BALLGAME_LAYER_SCENE
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "ballgame/engine/scene/component.hpp"

namespace host {

// The number of a component class: the same for every component of it, counted from 1.
uint32_t componentTypeId(const std::type_info& type);

namespace detail {
enum class IsA : uint8_t { Unknown, No, Yes };
// The answers found so far for T, by class number.
template <class T>
std::vector<IsA>& isACache() {
    static std::vector<IsA> known;
    return known;
}
}  // namespace detail

// `c` as a T when its class is T or derives from it, else nullptr.
template <class T>
T* componentAs(Component* c) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Plain, Component>) {
        return c;
    } else if constexpr (!std::is_base_of_v<Component, Plain>) {
        return dynamic_cast<T*>(c);  // a side cast to an interface: rare, left to the language
    } else {
        auto& known = detail::isACache<Plain>();
        const uint32_t id = c->typeId();
        if (id < known.size() && known[id] != detail::IsA::Unknown)
            return known[id] == detail::IsA::Yes ? static_cast<T*>(c) : nullptr;
        T* t = dynamic_cast<T*>(c);
        if (id != 0) {
            if (id >= known.size()) known.resize(id + 1, detail::IsA::Unknown);
            known[id] = t ? detail::IsA::Yes : detail::IsA::No;
        }
        return t;
    }
}

}  // namespace host
