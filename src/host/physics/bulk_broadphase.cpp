/*
 * Lets new proxies wait in a list and puts them into Bullet's trees just before something needs
 * them. Overrides that touch a proxy, a tree or the pairs flush first and then hand over to
 * Bullet. A small batch is inserted one by one; a large one is built into a balanced tree and
 * joined to the tree of new and moving objects. The same builder later moves a large stage into
 * the tree of still objects. Bullet's stage lists, leaf counts and leaf pointers must agree with
 * the trees after each of these steps.
 */
#include "host/physics/bulk_broadphase.hpp"

#include <algorithm>
#include <cstdint>
#include <new>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <LinearMath/btAlignedAllocator.h>

namespace host::physics {
namespace {

// Bullet's own stage lists: the newest first.
void listAppend(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

// An item without a previous link is the head, so the list itself must move on. The item's own
// links are left as they were until it is appended elsewhere.
void listRemove(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0])
        item->links[0]->links[1] = item->links[1];
    else
        list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

btDbvtVolume volumeOf(const btDbvtProxy& p) {
    return btDbvtVolume::FromMM(p.m_aabbMin, p.m_aabbMax);
}

// Builds a batch into a tree of its own, top down: each node splits its boxes at the median of
// their centres along the longest side, so the tree is log n deep whatever the layout.
class TopDownBuild {
  public:
    // A binary tree with n leaves has 2n - 1 nodes, so 1024 boxes take 2047. Writing the test as i
    // + 1 < 2n keeps an empty batch from wrapping below zero.
    explicit TopDownBuild(const std::vector<btDbvtProxy*>& batch) {
        items_.reserve(batch.size());
        for (btDbvtProxy* p : batch)
            items_.push_back({p, (p->m_aabbMin + p->m_aabbMax) * btScalar(0.5)});
        // Every node at once, so that running out of memory leaves nothing behind.
        nodes_.reserve(2 * batch.size());
        try {
            for (size_t i = 0; i + 1 < 2 * batch.size(); ++i) {
                // Bullet's allocator, because the tree that receives the nodes frees them through
                // it.
                void* memory = btAlignedAlloc(sizeof(btDbvtNode), 16);
                if (!memory) throw std::bad_alloc();
                // The parentheses zero the node: Bullet tells a leaf by its null second child, and
                // build never sets that on leaves.
                nodes_.push_back(new (memory) btDbvtNode());
            }
        } catch (...) {
            for (btDbvtNode* n : nodes_) btAlignedFree(n);
            throw;
        }
    }

    // Hangs the built tree beside what `tree` holds; the leaves' proxies learn their leaves.
    void into(btDbvt& tree) {
        if (items_.empty()) return;
        btDbvtNode* built = build(items_.data(), items_.data() + items_.size(), nullptr);
        if (tree.m_root) {
            void* memory = btAlignedAlloc(sizeof(btDbvtNode), 16);
            if (!memory) throw std::bad_alloc();
            btDbvtNode* top = new (memory) btDbvtNode();
            // The old tree stays whole under a new root, so each of its leaves ends up just one
            // level deeper.
            top->childs[0] = tree.m_root;
            top->childs[1] = built;
            tree.m_root->parent = top;
            built->parent = top;
            Merge(top->childs[0]->volume, top->childs[1]->volume, top->volume);
            built = top;
        }
        tree.m_root = built;
        // Bullet counts leaves only in its own insert and remove. settleStageInBulk relies on this
        // count to see whether a stage is the whole tree.
        tree.m_leaves += static_cast<int>(items_.size());
    }

  private:
    struct Item {
        btDbvtProxy* proxy;
        btVector3 centre;
    };

    // Takes nodes in the order they are reached, parent before children, and sorts items_ in place
    // as it goes. The range must hold at least one item. Volumes are merged on the way back up,
    // once both children have theirs.
    btDbvtNode* build(Item* first, Item* last, btDbvtNode* parent) {
        btDbvtNode* node = nodes_[next_++];
        node->parent = parent;
        if (last - first == 1) {
            node->volume = volumeOf(*first->proxy);
            node->data = first->proxy;
            first->proxy->leaf = node;
            return node;
        }
        // The spread of the centres, not of the boxes, picks the axis, so one huge box does not
        // decide the split.
        btVector3 lo = first->centre, hi = first->centre;
        for (const Item* i = first; i != last; ++i) {
            lo.setMin(i->centre);
            hi.setMax(i->centre);
        }
        const int axis = (hi - lo).maxAxis();
        // Splitting by count makes both halves non-empty from two items up (3 gives 1 and 2), so
        // the recursion ends even when all centres coincide. A column of 20,000 boxes comes out 15
        // levels deep.
        Item* middle = first + (last - first) / 2;
        std::nth_element(first, middle, last, [axis](const Item& a, const Item& b) {
            return a.centre[axis] < b.centre[axis];
        });
        node->childs[0] = build(first, middle, node);
        node->childs[1] = build(middle, last, node);
        Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
        return node;
    }

    std::vector<Item> items_;
    std::vector<btDbvtNode*> nodes_;
    size_t next_ = 0;
};

// As Bullet's collider for a new object: every leaf it overlaps but its own makes a pair.
struct NewPairs final : btDbvt::ICollide {
    NewPairs(btDbvtBroadphase& broadphase, btDbvtProxy& proxy)
        : broadphase(broadphase), proxy(proxy) {}
    void Process(const btDbvtNode* n) override {
        // The proxy is already in the tree when it looks for neighbours, so it meets its own leaf.
        if (n == proxy.leaf) return;
        broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(n->data), &proxy);
        ++broadphase.m_newpairs;
    }
    btDbvtBroadphase& broadphase;
    btDbvtProxy& proxy;
};

}  // namespace

// The id and stage are given here, so ids follow the order of creation however long the proxy
// waits. Until flush its leaf is null and it is in no tree or stage list.
btBroadphaseProxy* BulkBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                               int, void* userPtr, int collisionFilterGroup,
                                               int collisionFilterMask, btDispatcher*) {
    // Room first, so the proxy is never lost to a failed push.
    if (pending_.size() == pending_.capacity())
        pending_.reserve(std::max<size_t>(64, 2 * pending_.capacity()));
    void* memory = btAlignedAlloc(sizeof(btDbvtProxy), 16);
    if (!memory) throw std::bad_alloc();
    auto* proxy = new (memory)
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    // What Bullet gives a new object at once; its place in the tree waits.
    proxy->stage = m_stageCurrent;
    proxy->m_uniqueId = ++m_gid;
    proxy->leaf = nullptr;
    pending_.push_back(proxy);
    return proxy;
}

void BulkBroadphase::flush() {
    if (pending_.empty()) return;
    // 1023 waiting proxies still go in singly; 1024 are built as one tree.
    if (pending_.size() < kBulk)
        insertOneByOne();
    else
        insertInBulk();
    pending_.clear();
}

void BulkBroadphase::collideNew(btDbvtProxy* proxy) {
    // With deferred collision Bullet looks for the pairs itself during its next collide.
    if (m_deferedcollide) return;
    NewPairs pairs(*this, *proxy);
    const btDbvtVolume volume = volumeOf(*proxy);
    // New and moving objects are in the first tree and settled ones in the second; a new object
    // can touch either.
    m_sets[0].collideTV(m_sets[0].m_root, volume, pairs);
    m_sets[1].collideTV(m_sets[1].m_root, volume, pairs);
}

void BulkBroadphase::insertOneByOne() {
    for (btDbvtProxy* p : pending_) {
        // The leaf must be set before collideNew, which knows the proxy's own leaf by it. Each
        // proxy meets only those inserted before it, so a pair within the batch is found once.
        p->leaf = m_sets[0].insert(volumeOf(*p), p);
        listAppend(p, m_stageRoots[p->stage]);
        collideNew(p);
    }
}

void BulkBroadphase::insertInBulk() {
    TopDownBuild(pending_).into(m_sets[0]);
    for (btDbvtProxy* p : pending_) listAppend(p, m_stageRoots[p->stage]);
    // Runs after the whole batch is in the tree, so two overlapping new boxes find each other
    // twice; Bullet's hashed pair cache keeps one pair for them.
    for (btDbvtProxy* p : pending_) collideNew(p);
}

void BulkBroadphase::settleStageInBulk(int stage) {
    size_t count = 0;
    // Stops counting at kBulk, so the check stays cheap on a long list.
    for (const btDbvtProxy* p = m_stageRoots[stage]; p && count < kBulk; p = p->links[1]) ++count;
    if (count < kBulk) return;
    std::vector<btDbvtProxy*> moving;
    // Copied out because the loop below relinks the proxies into another list.
    for (btDbvtProxy* p = m_stageRoots[stage]; p; p = p->links[1]) moving.push_back(p);
    // Allocates its nodes before any list or tree is changed.
    TopDownBuild build(moving);
    // Most often the whole tree of new objects goes over, and goes at once.
    const bool whole = static_cast<int>(moving.size()) == m_sets[0].m_leaves;
    for (btDbvtProxy* p : moving) {
        listRemove(p, m_stageRoots[stage]);
        listAppend(p, m_stageRoots[STAGECOUNT]);
        // Must use the old leaf, so it comes before into, which points the proxy at its new one.
        if (!whole) m_sets[0].remove(p->leaf);
        // Bullet takes this stage to mean that the leaf is in the second tree.
        p->stage = STAGECOUNT;
    }
    if (whole) m_sets[0].clear();
    build.into(m_sets[1]);
    // The state Bullet's own move of a stage leaves: the second tree is due for incremental
    // optimising and the pairs for a cleanup.
    m_fixedleft = m_sets[1].m_leaves;
    m_needcleanup = true;
}

void BulkBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // The proxy may itself still be waiting, and Bullet needs its leaf to take it out of the tree.
    flush();
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void BulkBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                             const btVector3& aabbMax, btDispatcher* dispatcher) {
    // Bullet updates the box through the leaf, which a waiting proxy does not have yet.
    flush();
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

void BulkBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                             btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                             const btVector3& aabbMax) {
    // A waiting proxy is in neither tree, so the ray would pass through it.
    flush();
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void BulkBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                              btBroadphaseAabbCallback& callback) {
    flush();
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
}

void BulkBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Comes before Bullet advances the current stage, so waiting proxies join the list of the
    // stage they were created in.
    flush();
    // The stage Bullet's collide() moves over next.
    settleStageInBulk((m_stageCurrent + 1) % STAGECOUNT);
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void BulkBroadphase::resetPool(btDispatcher* dispatcher) {
    // Bullet resets its ids and stages only when both trees are empty, so waiting proxies must be
    // counted first.
    flush();
    btDbvtBroadphase::resetPool(dispatcher);
}

}  // namespace host::physics
