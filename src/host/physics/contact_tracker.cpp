#include "host/physics/contact_tracker.hpp"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "host/physics/bullet_convert.hpp"

namespace host::physics {

namespace {
// A manifold keeps its points until Bullet's broadphase drops the pair, which it does a few pairs
// a step: a body that jumped away can leave a point behind that still reads as deep. Touching
// bodies always have meeting bounds, so those points are the stale ones.
bool boundsMeet(const btCollisionObject& a, const btCollisionObject& b) {
    const btBroadphaseProxy* pa = a.getBroadphaseHandle();
    const btBroadphaseProxy* pb = b.getBroadphaseHandle();
    return pa && pb &&
           TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax);
}
}  // namespace

ContactTracker::ContactTracker() {
    touching_.reserve(kRoom);
    nextTouching_.reserve(kRoom);
    candidates_.reserve(kRoom);
    began_.reserve(kRoom);
}

const std::vector<ContactTracker::Began>& ContactTracker::update(const btDispatcher& dispatcher) {
    candidates_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        // getManifoldByIndexInternal is not const, but only reads here.
        const btPersistentManifold* m =
            const_cast<btDispatcher&>(dispatcher).getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0 || !boundsMeet(*m->getBody0(), *m->getBody1())) continue;
        int deepest = 0;
        for (int p = 1; p < n; ++p)
            if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance())
                deepest = p;
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        const btCollisionObject& body0 = *m->getBody0();
        const btCollisionObject& body1 = *m->getBody1();
        // Bullet's normal points from body1 towards body0.
        const bool flip = idOf(body1) < idOf(body0);
        const btCollisionObject& a = flip ? body1 : body0;
        const btCollisionObject& b = flip ? body0 : body1;
        Candidate c;
        c.pair = {idOf(a), idOf(b)};
        c.distance = pt.getDistance();
        c.began.a = c.pair.a;
        c.began.b = c.pair.b;
        c.began.aTrigger = isTrigger(a);
        c.began.bTrigger = isTrigger(b);
        c.began.point = toGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        c.began.normal = toGlm(flip ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
        candidates_.push_back(c);
    }
    // Deepest first within a pair, in case a pair ever has more than one manifold.
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& l, const Candidate& r) {
        if (l.pair != r.pair) return l.pair < r.pair;
        return l.distance < r.distance;
    });

    nextTouching_.clear();
    began_.clear();
    for (size_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& c = candidates_[i];
        if (i > 0 && candidates_[i - 1].pair == c.pair) continue;
        const bool was = std::binary_search(touching_.begin(), touching_.end(), c.pair);
        if (c.distance > (was ? kStaySlop : 0.0f)) continue;
        nextTouching_.push_back(c.pair);
        if (!was) began_.push_back(c.began);
    }
    touching_.swap(nextTouching_);
    return began_;
}

void ContactTracker::forget(ObjectId id) {
    std::erase_if(touching_, [id](const Pair& p) { return p.a == id || p.b == id; });
}

}  // namespace host::physics
