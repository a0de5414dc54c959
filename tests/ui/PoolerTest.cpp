/*
 * Exercises the object pool from both ends: the poolers that hand objects out by index, set or
 * key, and the controller that parks returned objects under a pool key. Poolers built on the same
 * template share one entry in the controller, and the first to register fixes its settings. An
 * object goes out through Dequeue and comes back through Enqueue, with isPooled telling which side
 * it is on. Destroyed objects go away with the next frame, so tests run one before they count what
 * is left.
 */
#include "ToolkitFixture.h"
#include "ui/IndexedPooler.h"
#include "ui/ObjectPoolController.h"
#include "ui/SetPooler.h"

namespace uikit {
namespace {

class PoolerTest : public ToolkitTest {
protected:
    template <class P>
    P* MakePooler(const std::shared_ptr<engine::Prefab>& prefab, int prepopulate = 0, int maxCount = 2147483647,
                  std::string key = {}) {
        // The fields can only be filled in after AddComponent, so activation is held back until
        // they are set. Tests rely on the pooler having registered with these values when this
        // returns.
        engine::Engine::ActivationScope scope;
        Object* o = Object::Create("Pooler", canvas);
        auto* p = o->AddComponent<P>();
        p->template_ = prefab;
        p->prepopulate = prepopulate;
        p->maxCount = maxCount;
        p->key = std::move(key);
        return p;
    }
};

// All five objects are created, but only three fit the limit. The frame clears away the other two
// before the controller's children are counted.
TEST_F(PoolerTest, PrepopulateBeyondTheLimitParksOnlyTheLimit) {
    auto prefab = CellPrefab();
    MakePooler<IntKeyedPooler>(prefab, 5, 3);
    h.Frame();
    EXPECT_EQ(cellsCreated, 5);
    EXPECT_EQ(ObjectPoolController::ParkedCount("Cell"), 3u);
    EXPECT_EQ(ObjectPoolController::Instance()->GetObject()->ChildCount(), 3u);
}

// The pool is a queue: a went in first and comes out first. Two creations in total show that both
// later calls reused parked objects.
TEST_F(PoolerTest, ParkedObjectsComeBackOldestFirstAndInactive) {
    auto* p = MakePooler<IndexedPooler>(CellPrefab());
    Poolable* a = p->Dequeue();
    Poolable* b = p->Dequeue();
    ASSERT_TRUE(a && b && a != b);
    EXPECT_FALSE(a->isPooled);
    p->Enqueue(a);
    p->Enqueue(b);
    EXPECT_TRUE(a->isPooled);
    EXPECT_FALSE(a->GetObject()->ActiveSelf());
    EXPECT_EQ(p->Dequeue(), a);
    EXPECT_EQ(p->Dequeue(), b);
    EXPECT_EQ(cellsCreated, 2);
}

TEST_F(PoolerTest, GivingBackTwiceOrToAnUnknownKeyIsIgnored) {
    auto* p = MakePooler<SetPooler>(CellPrefab());
    Poolable* a = p->Dequeue();
    p->Enqueue(a);
    p->Enqueue(a);
    EXPECT_EQ(ObjectPoolController::ParkedCount("Cell"), 1u);
    // Clearing isPooled by hand gets past the guard against a second return, so it is the unknown
    // key that has to stop this one.
    a->key = "Nobody";
    a->isPooled = false;
    ObjectPoolController::Enqueue(a);
    EXPECT_EQ(ObjectPoolController::ParkedCount("Nobody"), 0u);
    EXPECT_EQ(ObjectPoolController::Dequeue("Nobody"), nullptr);
}

TEST_F(PoolerTest, OverTheLimitGivenBackObjectsAreDestroyed) {
    auto* p = MakePooler<IndexedPooler>(CellPrefab(), 0, 1);
    Poolable* a = p->Dequeue();
    Poolable* b = p->Dequeue();
    // The reference turns false once its object is destroyed, which makes it possible to ask about
    // b after the frame.
    engine::Ref<Poolable> rb(b);
    p->EnqueueAll();  // last index first: b is parked, a destroyed
    h.Frame();
    EXPECT_TRUE(rb);
    EXPECT_EQ(ObjectPoolController::ParkedCount("Cell"), 1u);
    (void)a;
}

TEST_F(PoolerTest, TwoPoolersOfOneTemplateShareAPoolUntilTheLastIsGone) {
    auto prefab = CellPrefab();
    auto* first = MakePooler<IndexedPooler>(prefab, 2, 10);
    // Had the limit of 1 been taken, two objects could not stay parked below; had the 7 been
    // taken, more than two cells would exist.
    auto* second = MakePooler<IndexedPooler>(prefab, 7, 1);  // settings ignored: the key is taken
    EXPECT_EQ(cellsCreated, 2);
    EXPECT_EQ(second->key, "Cell");
    Poolable* got = second->Dequeue();
    ASSERT_NE(got, nullptr);
    second->Enqueue(got);
    second->Enqueue(second->Dequeue());
    EXPECT_EQ(ObjectPoolController::ParkedCount("Cell"), 2u);

    // The first pooler going (with its autoClear) leaves the pool to the second.
    engine::Destroy(first->GetObject());
    h.Frame();
    EXPECT_TRUE(ObjectPoolController::HasEntry("Cell"));
    EXPECT_EQ(ObjectPoolController::ParkedCount("Cell"), 2u);
    Poolable* still = second->Dequeue();
    ASSERT_NE(still, nullptr);
    second->Enqueue(still);
    EXPECT_FALSE(still->GetObject()->ActiveSelf());

    // This was the last pooler using the key, so the entry goes along with it.
    engine::Destroy(second->GetObject());
    h.Frame();
    EXPECT_FALSE(ObjectPoolController::HasEntry("Cell"));
}

TEST_F(PoolerTest, ACellHandedOutBeforeItsPoolWasClearedIsNotLeftOnScreen) {
    auto* pooler = MakePooler<IndexedPooler>(CellPrefab(), 0, 10);
    Poolable* out = pooler->Dequeue();
    ASSERT_NE(out, nullptr);
    // Puts the cell where a list would, visible and outside the controller's own object.
    out->GetObject()->SetParent(canvas, false);
    out->GetObject()->SetActive(true);
    // Clearing reaches the parked objects, not this one, which is out. When it comes back there is
    // no entry to park it in, so it has to be destroyed.
    ObjectPoolController::ClearEntry("Cell");
    engine::Ref<Poolable> held(out);
    pooler->Enqueue(out);
    h.Frame();
    EXPECT_FALSE(held);
}

// A key stands for one live object: asking again returns it without touching the pool or raising
// the event. On return the keyed callback runs before the general one, while the key still means
// something to the listener.
TEST_F(PoolerTest, KeyedDequeueTwiceGivesTheSameObjectWithOneEvent) {
    auto* p = MakePooler<IntKeyedPooler>(CellPrefab());
    int events = 0;
    p->didDequeueForKey = [&](Poolable*, int key) {
        EXPECT_EQ(key, 3);
        ++events;
    };
    Poolable* a = p->DequeueByKey(3);
    EXPECT_EQ(p->DequeueByKey(3), a);
    EXPECT_EQ(events, 1);
    std::vector<std::string> order;
    p->willEnqueueForKey = [&](Poolable*, int) { order.push_back("key"); };
    p->willEnqueue = [&](Poolable*) { order.push_back("item"); };
    p->EnqueueByKey(3);
    EXPECT_EQ(order, (std::vector<std::string>{"key", "item"}));
    EXPECT_FALSE(p->HasKey(3));
    p->EnqueueByKey(3);  // absent: nothing
    EXPECT_EQ(order.size(), 2u);
}

// Without a pool entry the dequeue gives null, yet the key is still recorded. HasKey therefore
// doesn't promise an object, and EnqueueByKey must cope with the null and drop the key.
TEST_F(PoolerTest, KeyedPoolOfAnUnregisteredKeyRecordsNothingUsable) {
    auto* p = MakePooler<StringKeyedPooler>(CellPrefab());
    p->UnRegister();
    EXPECT_EQ(p->DequeueByKey("a"), nullptr);
    EXPECT_TRUE(p->HasKey("a"));
    p->EnqueueByKey("a");
    EXPECT_FALSE(p->HasKey("a"));
}

TEST_F(PoolerTest, IndexedPoolerReportsIndicesAndParksStrangersWithoutAnEvent) {
    auto* p = MakePooler<IndexedPooler>(CellPrefab());
    std::vector<int> dequeued, enqueued;
    p->didDequeueAtIndex = [&](Poolable*, int i) { dequeued.push_back(i); };
    p->willEnqueueAtIndex = [&](Poolable*, int i) { enqueued.push_back(i); };
    Poolable* a = p->Dequeue();
    Poolable* b = p->Dequeue();
    EXPECT_EQ(dequeued, (std::vector<int>{0, 1}));
    EXPECT_EQ(p->GetItem(1), b);
    EXPECT_EQ(p->GetItem(2), nullptr);
    // Returning index 0 closes the gap, so b moves down from 1 to 0. Indices are positions in the
    // current list, not lasting names.
    p->Enqueue(a);
    EXPECT_EQ(enqueued, (std::vector<int>{0}));
    EXPECT_EQ(p->GetItem(0), b);

    // Taken straight from the controller, so the pooler has no index for it and can report none.
    // It is parked all the same.
    Poolable* stranger = ObjectPoolController::Dequeue("Cell");
    p->Enqueue(stranger);
    EXPECT_TRUE(stranger->isPooled);
    EXPECT_EQ(enqueued.size(), 1u);
    // The pooler parks what it holds when the engine goes, after these locals are gone.
    p->didDequeueAtIndex = nullptr;
    p->willEnqueueAtIndex = nullptr;
}

TEST_F(PoolerTest, SecondControllerDestroysItself) {
    ObjectPoolController* first = ObjectPoolController::Instance();
    Object* other = Object::Create("Another");
    auto* second = other->AddComponent<ObjectPoolController>();
    // The duplicate gives itself up as soon as it is added, before any frame, and the first stays
    // the instance.
    EXPECT_TRUE(second->IsDestroying());
    EXPECT_EQ(ObjectPoolController::Instance(), first);
}

}  // namespace
}  // namespace uikit
