// Generation-checked ids over reusable slots: an id whose value is gone finds nothing in O(1),
// even once its slot holds another value. The tree, physics and audio all keep theirs here.
#pragma once
#ifndef BALLGAME_LAYER_IDS
#error "a header of the engine's ids layer: no layer below it may include it"
#endif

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
// on); its generation and whether it is live share one word after the value, so a slot of a
// pointer is 16 bytes and checking an id is one comparison.
template <class T, class Tag = T>
class SlotPool {
  public:
    using Id = SlotId<Tag>;

    SlotPool() = default;
    explicit SlotPool(size_t room) { reserve(room); }

    void reserve(size_t count) {
        slots_.reserve(count);
        free_.reserve(slots_.capacity());
    }

    // Builds the value from its own id (`make(id)` returns a T) in a free slot. Should make
    // throw, the pool is as it was.
    template <class Make>
    Id insertWith(Make&& make) {
        const bool fresh = free_.empty();
        const auto index = fresh ? static_cast<uint32_t>(slots_.size()) : free_.back();
        const Id id{index, fresh ? Slot{}.generation() : slots_[index].generation()};
        T value = make(id);
        if (fresh) {
            slots_.emplace_back();
            // A slot is free at most once: room for all of them keeps erase off the heap.
            if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
        } else {
            free_.pop_back();
        }
        Slot& s = slots_[index];
        s.value = std::move(value);
        s.stamp = kLive | id.generation;
        ++count_;
        return id;
    }
    Id insert(T value) {
        return insertWith([&](Id) -> T&& { return std::move(value); });
    }

    // nullptr for a stale, made-up or default id.
    T* find(Id id) {
        if (id.index >= slots_.size()) return nullptr;
        Slot& s = slots_[id.index];
        return s.stamp == (kLive | id.generation) ? &s.value : nullptr;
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
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].live()) release(i);
        free_.clear();
        for (uint32_t i = static_cast<uint32_t>(slots_.size()); i-- > 0;) free_.push_back(i);
    }

    // Live values.
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Slots made so far, live or free.
    size_t slotCount() const { return slots_.size(); }

    // Visits live values in slot order, which keeps what depends on it deterministic. `f(id,
    // value)` may erase any value; it must not insert.
    template <class F>
    void forEach(F&& f) {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].live()) f(Id{i, slots_[i].generation()}, slots_[i].value);
    }
    template <class F>
    void forEach(F&& f) const {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].live()) f(Id{i, slots_[i].generation()}, std::as_const(slots_[i].value));
    }

    // The first live value, in slot order, that `pred` accepts.
    template <class P>
    T* findFirst(P&& pred) {
        for (Slot& s : slots_)
            if (s.live() && pred(std::as_const(s.value))) return &s.value;
        return nullptr;
    }
    template <class P>
    const T* findFirst(P&& pred) const {
        return const_cast<SlotPool*>(this)->findFirst(pred);
    }

  private:
    static constexpr uint64_t kLive = uint64_t{1} << 32;
    struct Slot {
        T value{};
        uint64_t stamp = 1;  // the generation, with kLive while the slot holds a value
        uint32_t generation() const { return static_cast<uint32_t>(stamp); }
        bool live() const { return (stamp & kLive) != 0; }
    };

    // The id goes stale before the value goes, so what its destructor looks up no longer
    // finds it.
    void release(uint32_t index) {
        Slot& s = slots_[index];
        s.stamp = nextGeneration(s.generation());
        --count_;
        free_.push_back(index);
        // Destroyed here, after the slot is done with.
        [[maybe_unused]] const T gone = std::exchange(s.value, T{});
    }

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t count_ = 0;
};

}  // namespace host
