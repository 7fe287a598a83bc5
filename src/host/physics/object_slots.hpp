// Generation-checked slots: a removed id never resolves again, even once its slot is reused.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PHYSICS)
#error "a header of the engine's physics layer: no layer below it may include it"
#endif

#include <cstdint>
#include <memory>
#include <vector>

#include "ballgame/engine/physics/physics_types.hpp"

namespace host::physics {

template <class T>
class ObjectSlots {
  public:
    ObjectId insert(std::unique_ptr<T> value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
            // A slot is free at most once: room for all of them keeps erase off the heap.
            if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
        }
        slots_[index].value = std::move(value);
        ++count_;
        return {index, slots_[index].generation};
    }

    T* find(ObjectId id) {
        if (!id.valid() || id.index >= slots_.size()) return nullptr;
        Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.value.get() : nullptr;
    }
    const T* find(ObjectId id) const { return const_cast<ObjectSlots*>(this)->find(id); }

    // The value is destroyed; the slot's next id gets a new generation.
    void erase(ObjectId id) {
        if (!find(id)) return;
        Slot& s = slots_[id.index];
        s.value.reset();
        if (++s.generation == 0) s.generation = 1;  // 0 is the never-valid generation
        free_.push_back(id.index);
        --count_;
    }

    size_t size() const { return count_; }

    // Visits live values in slot order, which keeps the simulation deterministic.
    template <class F>
    void forEach(F&& f) {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value) f(ObjectId{i, slots_[i].generation}, *slots_[i].value);
    }

  private:
    struct Slot {
        uint32_t generation = 1;
        std::unique_ptr<T> value;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t count_ = 0;
};

}  // namespace host::physics
