// Finds the pairs that began touching during a step by comparing the dispatcher's contact
// manifolds with those seen after the previous step. Bounding-box overlap alone fires
// early, so a pair counts only once a contact point reaches distance <= 0.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PHYSICS)
#error "a header of the engine's physics layer: no layer below it may include it"
#endif

#include <compare>
#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "ballgame/engine/physics/physics_types.hpp"

class btDispatcher;

namespace host::physics {

class ContactTracker {
  public:
    struct Began {
        ObjectId a;  // a < b
        ObjectId b;
        bool aTrigger = false;
        bool bTrigger = false;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // from b towards a
    };

    // A touching pair stays touching while its deepest point is within this distance, so
    // resting contacts that jitter around zero do not fire again every few steps.
    static constexpr float kStaySlop = 0.01f;
    // Room for more pairs touching at once than a level holds, so that a new most late in a run
    // does not take from the heap.
    static constexpr size_t kRoom = 64;

    ContactTracker();

    // Reads every manifold of the dispatcher; the result is sorted by (a, b).
    const std::vector<Began>& update(const btDispatcher& dispatcher);

    // Drops the history of every pair holding id: its next touch is a new one.
    void forget(ObjectId id);

    size_t touchingPairs() const { return touching_.size(); }

  private:
    struct Pair {
        ObjectId a;
        ObjectId b;
        auto operator<=>(const Pair&) const = default;
    };
    struct Candidate {
        Pair pair;
        float distance = 0.0f;
        Began began;
    };

    std::vector<Pair> touching_;  // sorted
    std::vector<Pair> nextTouching_;
    std::vector<Candidate> candidates_;
    std::vector<Began> began_;
};

}  // namespace host::physics
