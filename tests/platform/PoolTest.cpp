// The object pool: hand-out, return, life numbers and delayed returns.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/ObjRef.h"
#include "platform/ObjectPool.h"

namespace hp {
namespace {

using test::EngineTest;

// Counts through pointers to integers held outside, so the calls to all copies add up in one pair
// of numbers that outlasts a return to the pool.
struct Counting : Component {
    int* spawned;
    int* despawned;
    Counting(int* s, int* d) : spawned(s), despawned(d) {}
    void onSpawned() override { ++*spawned; }
    void onDespawned() override { ++*despawned; }
};

class PoolTest : public EngineTest {
protected:
    // The base set-up and start() come first because the pool is itself a component on a
    // GameObject.
    void SetUp() override {
        EngineTest::SetUp();
        start();
        pool = GameObject::create("Pool")->addComponent<ObjectPool>();
        // The factory runs when the pool needs a new copy, and it gives each copy a part that
        // reports to this fixture's counters.
        pool->registerTemplate("Bubble", [this] {
            GameObject* o = GameObject::create("Bubble");
            o->addComponent<Counting>(&spawned, &despawned);
            return o;
        });
    }
    ObjectPool* pool = nullptr;
    // Totals over all "Bubble" copies, not per object.
    int spawned = 0, despawned = 0;
};

TEST_F(PoolTest, NeverHandsOutTheSameObjectTwice) {
    std::set<GameObject*> out;
    for (int i = 0; i < 20; ++i) {
        GameObject* o = pool->spawn("Bubble");
        ASSERT_NE(o, nullptr);
        // insert() reports false for a pointer already in the set, which is how a double hand-out
        // would show.
        EXPECT_TRUE(out.insert(o).second) << "handed out twice";
        EXPECT_TRUE(o->activeInHierarchy());
    }
    // Return half; the next hand-outs reuse exactly those, and still no object is out twice.
    std::vector<GameObject*> all(out.begin(), out.end());
    std::set<GameObject*> returned;
    // Takes every second of the 20 copies, so 10 become free. The set sorts by address, so this
    // choice doesn't depend on the order of hand-out.
    for (size_t i = 0; i < all.size(); i += 2) {
        EXPECT_TRUE(pool->despawn(all[i]));
        returned.insert(all[i]);
        // Must leave the set, or its rightful reuse below would look like a double hand-out.
        out.erase(all[i]);
    }
    // Asks for exactly as many as are free, so no new copy is justified and none is left over.
    for (int i = 0; i < 10; ++i) {
        GameObject* o = pool->spawn("Bubble");
        EXPECT_TRUE(returned.count(o)) << "a new copy while free ones were waiting";
        EXPECT_TRUE(out.insert(o).second);
    }
    EXPECT_EQ(pool->spawnedCount("Bubble"), 20);
    EXPECT_EQ(pool->freeCount("Bubble"), 0);
}

TEST_F(PoolTest, RepeatedReturnIsHarmless) {
    GameObject* a = pool->spawn("Bubble");
    EXPECT_TRUE(pool->despawn(a));
    EXPECT_FALSE(pool->despawn(a));
    EXPECT_FALSE(pool->despawn(a));
    // Had the repeated returns been queued too, b and c below could be the same object.
    EXPECT_EQ(pool->freeCount("Bubble"), 1);
    GameObject* b = pool->spawn("Bubble");
    GameObject* c = pool->spawn("Bubble");
    EXPECT_NE(b, c);
    // Refused returns must not reach the parts: one return counts once, while a, b and c make
    // three hand-outs.
    EXPECT_EQ(despawned, 1);
    EXPECT_EQ(spawned, 3);
    // An object the pool never made is refused with false, and so is a null pointer.
    GameObject* stranger = GameObject::create("NotPooled");
    EXPECT_FALSE(pool->despawn(stranger));
    EXPECT_FALSE(pool->despawn(nullptr));
}

TEST_F(PoolTest, LifeIdIsRenewedAndStaleReferencesNoticeIt) {
    GameObject* a = pool->spawn("Bubble");
    uint32_t life1 = a->lifeId();
    // The second argument ties the reference to the current life; without it, as in the last
    // check, only the object matters.
    ObjRef ref(a, true);
    pool->despawn(a);
    EXPECT_EQ(ref.get(), nullptr) << "returned: the old life is over";
    GameObject* again = pool->spawn("Bubble");
    // The reused copy has the same address, so only the life number can tell the old holder that
    // its object is gone.
    ASSERT_EQ(again, a);
    EXPECT_NE(a->lifeId(), life1);
    // Checked again after the hand-out, since a reference that tested only whether the object is
    // out would come back to life here.
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(ObjRef(a).get(), a) << "a reference without a life follows the object";
}

TEST_F(PoolTest, DelayedReturnOnlyActsOnTheLifeItWasScheduledFor) {
    GameObject* a = pool->spawn("Bubble");
    pool->despawnAfter(a, 0.5f);
    // Lets some time pass, but less than the delay, so the return is still pending when the copy
    // goes back early.
    engine->stepFrames(6);
    pool->despawn(a);                        // returned early ...
    GameObject* b = pool->spawn("Bubble");   // ... and handed out again in a new life
    ASSERT_EQ(b, a);
    engine->stepFrames(40);                  // the old delayed return comes due
    EXPECT_TRUE(pool->isSpawned(b)) << "the stale delayed return took back the new life";
    // A delayed return for the current life must still work; without this part, a despawnAfter()
    // that did nothing would pass the test.
    pool->despawnAfter(b, 0.1f);
    engine->stepFrames(7);
    EXPECT_FALSE(pool->isSpawned(b));
}

TEST_F(PoolTest, SpawnPlacesUnderTheParentAndCopiesDestroyedOutsideAreForgotten) {
    GameObject* field = GameObject::create("Field");
    field->transform().setPosition({5, 5});
    GameObject* a = pool->spawn("Bubble", Vec2{6, 7}, &field->transform());
    EXPECT_EQ(a->transform().parent(), &field->transform());
    // The parent is at (5, 5), so a position added to the parent's would read (11, 12).
    EXPECT_EQ(a->transform().position(), (Vec2{6, 7}));
    // Destroys the copy along with its parent, without despawn(). After a frame the pool must no
    // longer count it, and must still be able to supply another.
    GameObject::Destroy(field);
    engine->step();
    EXPECT_EQ(pool->spawnedCount("Bubble"), 0);
    EXPECT_NE(pool->spawn("Bubble"), nullptr);
    // An unknown template name gives null.
    EXPECT_EQ(pool->spawn("NoSuchTemplate"), nullptr);
}

TEST_F(PoolTest, PreloadBuildsInactiveCopies) {
    // The last argument asks for three copies up front, which go straight to the free list.
    pool->registerTemplate("Effect", [] { return GameObject::create("Effect"); }, 3);
    EXPECT_EQ(pool->freeCount("Effect"), 3);
    EXPECT_EQ(GameObject::find("Effect"), nullptr) << "waiting copies are inactive";
    GameObject* e = pool->spawn("Effect");
    // The same search succeeds once a copy is out, so the earlier miss was due to inactivity and
    // not to the name.
    EXPECT_EQ(GameObject::find("Effect"), e);
    EXPECT_EQ(pool->freeCount("Effect"), 2);
    EXPECT_EQ(pool->templateOf(e), "Effect");
}

// A part that logs its hand-outs and returns; the first one may fetch or return another copy from inside its call.
struct Telling : Component {
    std::vector<std::string>* log;
    std::string name;
    // Optional hooks, empty for most parts.
    std::function<void()> onOut, onBack;
    Telling(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void onSpawned() override {
        // Logs before running the hook, so the part's own entry stands ahead of whatever the hook
        // causes.
        log->push_back(name + ".out");
        // Calling an empty std::function throws, hence the test.
        if (onOut) onOut();
    }
    void onDespawned() override {
        log->push_back(name + ".back");
        if (onBack) onBack();
    }
};

TEST_F(PoolTest, HandOutsAndReturnsInsideOthersTellEveryPartOnceInOrder) {
    // A copy of three parts (the object and two children, one with a grandchild) whose first part fetches a
    // "Spark" while it is handed out and returns it while it is itself taken back: the outer call must still
    // tell each of its own parts once, in tree order, around the inner one.
    std::vector<std::string> log;
    // Holds only the latest spark; a second rocket overwrites it, which decides the counts at the
    // end.
    GameObject* spark = nullptr;
    // Numbers the rockets as they are built, so log entries tell r0 from r1.
    int made = 0;
    pool->registerTemplate("Spark", [&log] {
        GameObject* o = GameObject::create("Spark");
        o->addComponent<Telling>(&log, "spark");
        return o;
    });
    pool->registerTemplate("Rocket", [&, this] {
        std::string tag = "r";
        tag += std::to_string(made++);
        GameObject* o = GameObject::create("Rocket");
        auto* head = o->addComponent<Telling>(&log, tag + ".head");
        GameObject* wing = GameObject::create("Wing", &o->transform());
        wing->addComponent<Telling>(&log, tag + ".wing");
        GameObject* tip = GameObject::create("Tip", &wing->transform());
        tip->addComponent<Telling>(&log, tag + ".tip");
        GameObject* tail = GameObject::create("Tail", &o->transform());
        tail->addComponent<Telling>(&log, tag + ".tail");
        // Runs while the pool is still telling the rocket's parts, so this spawn() is nested in
        // the outer one. Working data shared between the two calls could skip or repeat the wing,
        // tip or tail.
        head->onOut = [&, this] { spark = pool->spawn("Spark"); };
        head->onBack = [&, this] { pool->despawn(spark); };
        return o;
    });
    GameObject* a = pool->spawn("Rocket");
    EXPECT_EQ(log, (std::vector<std::string>{"r0.head.out", "spark.out", "r0.wing.out", "r0.tip.out", "r0.tail.out"}));
    // Drops the first rocket's entries, so the next comparison covers just b's hand-out and a's
    // return.
    log.clear();
    GameObject* b = pool->spawn("Rocket");
    ASSERT_NE(a, b);
    // Returns the spark fetched by b, not a's own, because the variable was overwritten. That
    // leaves one spark out and one free.
    pool->despawn(a);
    EXPECT_EQ(log, (std::vector<std::string>{"r1.head.out", "spark.out", "r1.wing.out", "r1.tip.out", "r1.tail.out",
                                             "r0.head.back", "spark.back", "r0.wing.back", "r0.tip.back", "r0.tail.back"}));
    EXPECT_EQ(pool->spawnedCount("Spark"), 1) << "the first spark is still out";
    EXPECT_EQ(pool->freeCount("Spark"), 1);
}

}  // namespace
}  // namespace hp
