// Bullet's two-tree broadphase, with new objects taken in bulk: a tree built one box at a time
// degenerates into a list on lined-up boxes (a column of 20,000 took seconds to add), so new
// objects wait until the world is next used and a large batch is built top-down at once.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PHYSICS)
#error "a header of the engine's physics layer: no layer below it may include it"
#endif

#include <cstddef>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace host::physics {

class BulkBroadphase final : public btDbvtBroadphase {
  public:
    // Batches smaller than this go in one by one, as Bullet itself would, in the same order:
    // the pairs, and so the results, of every scene of the game stay what they were.
    static constexpr size_t kBulk = 1024;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                 btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                 const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void resetPool(btDispatcher* dispatcher) override;

    // Puts the waiting objects into the tree and finds their pairs. The world calls it before
    // anything that could see the tree or the pairs.
    void flush();
    size_t waiting() const { return pending_.size(); }

  private:
    void insertOneByOne();
    void insertInBulk();
    // Bullet moves the objects of a stage into the tree of still ones one by one on a later
    // step; a large stage goes over in bulk here first.
    void settleStageInBulk(int stage);
    void collideNew(btDbvtProxy* proxy);

    std::vector<btDbvtProxy*> pending_;
};

}  // namespace host::physics
