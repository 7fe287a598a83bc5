// Generation-checked ids over reusable slots: an id whose value is gone finds nothing in O(1),
// even once its slot holds another value. The tree, physics and audio all keep theirs here.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace host {

// Slot index plus generation. The tag keeps the ids of different pools apart, so an entity's id
// cannot be handed to physics. Generation 0 is never handed out: the default id names nothing.
template <class Tag>
struct SlotId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool valid() const { return generation != 0; }
    bool operator==(const SlotId&) const = default;
    // Index first, so sorting by id is sorting by slot.
    auto operator<=>(const SlotId&) const = default;

    // One number, for code that carries a plain 64-bit value (physics user data).
    uint64_t bits() const { return (static_cast<uint64_t>(generation) << 32) | index; }
    static SlotId fromBits(uint64_t bits) {
        return {static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
    }
};

// The generation a slot moves to when its value goes. 0 is skipped; after the wrap an id four
// billion reuses of one slot old could match again, which no game keeps that long.
constexpr uint32_t nextGeneration(uint32_t generation) {
    return generation == UINT32_MAX ? 1 : generation + 1;
}

// Values in slots named by SlotId<Tag>. A freed slot is reused, last freed first; the free list
// has room for every slot, so erasing never allocates, and after reserve(n) neither does
// inserting while at most n values live. A free slot holds a default T (nothing it owns lives
// on), and the generations sit apart from the values, so checking an id reads four bytes.
template <class T, class Tag = T>
class SlotPool {
  public:
    using Id = SlotId<Tag>;

    SlotPool() = default;
    explicit SlotPool(size_t room) { reserve(room); }

    void reserve(size_t count) {
        values_.reserve(count);
        states_.reserve(values_.capacity());
        free_.reserve(values_.capacity());
    }

    // Builds the value from its own id (`make(id)` returns a T) in a free slot. Should make
    // throw, the pool is as it was.
    template <class Make>
    Id insertWith(Make&& make) {
        const bool fresh = free_.empty();
        const auto index = fresh ? static_cast<uint32_t>(values_.size()) : free_.back();
        const Id id{index, fresh ? State{}.generation : states_[index].generation};
        T value = make(id);
        if (fresh) {
            // Room for one more in all three lists first, so nothing below is left half done.
            if (values_.size() == values_.capacity()) reserve(values_.size() * 2 + 8);
            values_.push_back(std::move(value));
            states_.push_back(State{});
        } else {
            free_.pop_back();
            values_[index] = std::move(value);
        }
        states_[index].live = true;
        ++count_;
        return id;
    }
    Id insert(T value) {
        return insertWith([&](Id) -> T&& { return std::move(value); });
    }

    // nullptr for a stale, made-up or default id.
    T* find(Id id) {
        if (id.index >= states_.size()) return nullptr;
        const State s = states_[id.index];
        return s.generation == id.generation && s.live ? &values_[id.index] : nullptr;
    }
    const T* find(Id id) const { return const_cast<SlotPool*>(this)->find(id); }
    bool contains(Id id) const { return find(id) != nullptr; }

    // Destroys the value and moves the slot to its next generation; false when there was none.
    bool erase(Id id) {
        if (!find(id)) return false;
        release(id.index);
        return true;
    }

    // Every value goes and every id goes stale; new values take the slots from the first on.
    void clear() {
        for (uint32_t i = 0; i < states_.size(); ++i)
            if (states_[i].live) release(i);
        free_.clear();
        for (uint32_t i = static_cast<uint32_t>(states_.size()); i-- > 0;) free_.push_back(i);
    }

    // Live values.
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Slots made so far, live or free.
    size_t slotCount() const { return states_.size(); }

    // Visits live values in slot order, which keeps what depends on it deterministic. `f(id,
    // value)` may erase any value; it must not insert.
    template <class F>
    void forEach(F&& f) {
        for (uint32_t i = 0; i < states_.size(); ++i)
            if (states_[i].live) f(Id{i, states_[i].generation}, values_[i]);
    }
    template <class F>
    void forEach(F&& f) const {
        for (uint32_t i = 0; i < states_.size(); ++i)
            if (states_[i].live) f(Id{i, states_[i].generation}, values_[i]);
    }

    // The first live value, in slot order, that `pred` accepts.
    template <class P>
    T* findFirst(P&& pred) {
        for (uint32_t i = 0; i < states_.size(); ++i)
            if (states_[i].live && pred(std::as_const(values_[i]))) return &values_[i];
        return nullptr;
    }
    template <class P>
    const T* findFirst(P&& pred) const {
        return const_cast<SlotPool*>(this)->findFirst(pred);
    }

  private:
    struct State {
        uint32_t generation = 1;
        bool live = false;
    };

    // The id goes stale before the value goes, so what its destructor looks up no longer
    // finds it.
    void release(uint32_t index) {
        State& s = states_[index];
        s.generation = nextGeneration(s.generation);
        s.live = false;
        --count_;
        free_.push_back(index);
        // Destroyed here, after the slot is done with.
        [[maybe_unused]] const T gone = std::exchange(values_[index], T{});
    }

    std::vector<T> values_;
    std::vector<State> states_;
    std::vector<uint32_t> free_;
    size_t count_ = 0;
};

}  // namespace host
