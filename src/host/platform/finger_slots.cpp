/*
 * Maps each pair of touch and finger ids to the lowest number from 1 not in use.
 */
#include "host/platform/finger_slots.hpp"

#include <set>

namespace host::platform {

int FingerSlots::acquire(int64_t touchId, int64_t fingerId) {
    const auto key = std::make_pair(touchId, fingerId);
    if (const auto it = slots_.find(key); it != slots_.end()) return it->second;
    std::set<int> taken;
    for (const auto& [finger, slot] : slots_) taken.insert(slot);
    // With 1 and 3 taken, the new finger gets 2.
    int slot = 1;
    while (taken.count(slot)) ++slot;
    slots_.emplace(key, slot);
    return slot;
}

int FingerSlots::release(int64_t touchId, int64_t fingerId) {
    // Also gives a number to a finger that has none.
    const int slot = acquire(touchId, fingerId);
    slots_.erase(std::make_pair(touchId, fingerId));
    return slot;
}

}  // namespace host::platform
