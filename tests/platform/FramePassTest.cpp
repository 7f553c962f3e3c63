// The frame loop's per-frame passes: which components each pass calls, in
// which order, and what happens to components added, switched on or removed
// while a pass is under way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"

namespace hp {
namespace {

using test::EngineTest;
using Log_ = std::vector<std::string>;

// Records its per-frame hooks; `onUpdate` runs once, inside its next update.
struct Hooked : Component {
    Log_* log;
    std::string name;
    std::function<void()> onUpdate;
    Hooked(Log_* l, std::string n) : log(l), name(std::move(n)) {}
    void fixedUpdate(float) override { log->push_back(name + ".fixed"); }
    void update(float) override {
        log->push_back(name + ".update");
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void lateUpdate(float) override { log->push_back(name + ".late"); }
};

struct UpdateOnly : Component {
    Log_* log;
    std::string name;
    UpdateOnly(Log_* l, std::string n) : log(l), name(std::move(n)) {}
    void update(float) override { log->push_back(name + ".update"); }
};

struct LateOnly : Component {
    Log_* log;
    std::string name;
    LateOnly(Log_* l, std::string n) : log(l), name(std::move(n)) {}
    void lateUpdate(float) override { log->push_back(name + ".late"); }
};

// The hook lives in an in-between class: the leaf still counts as overriding it.
struct MidUpdate : Component {
    Log_* log = nullptr;
    void update(float) override { log->push_back("mid.update"); }
};
struct LeafOfMid : MidUpdate {
    explicit LeafOfMid(Log_* l) { log = l; }
};

struct Plain : Component {};

static_assert(frameHooksOf<Plain>() == 0);
static_assert(frameHooksOf<UpdateOnly>() == kUpdateHook);
static_assert(frameHooksOf<LateOnly>() == kLateUpdateHook);
static_assert(frameHooksOf<LeafOfMid>() == kUpdateHook);
static_assert(frameHooksOf<Hooked>() == kAllFrameHooks);

class FramePassTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        start(50);  // one fixed step per frame
    }
    Log_ log;
};

TEST_F(FramePassTest, EachPassCallsItsComponentsInTheOrderAdded) {
    GameObject* o = GameObject::create("O");
    o->addComponent<LateOnly>(&log, "a");
    o->addComponent<Plain>();
    GameObject::create("P")->addComponent<Hooked>(&log, "b");
    o->addComponent<UpdateOnly>(&log, "c");
    o->addComponent<LeafOfMid>(&log);
    engine->step();
    EXPECT_EQ(log, (Log_{"b.update", "c.update", "mid.update", "a.late", "b.late"}))
        << "components start on their first frame, after its fixed steps";
    log.clear();
    engine->step();
    EXPECT_EQ(log, (Log_{"b.fixed", "b.update", "c.update", "mid.update", "a.late", "b.late"}));
}

TEST_F(FramePassTest, ComponentsAddedSwitchedOnOrRemovedDuringAPass) {
    GameObject* o = GameObject::create("O");
    auto* first = o->addComponent<Hooked>(&log, "first");
    auto* later = o->addComponent<UpdateOnly>(&log, "later");
    auto* gone = o->addComponent<UpdateOnly>(&log, "gone");
    GameObject* victim = GameObject::create("V");
    victim->addComponent<LateOnly>(&log, "victim");
    engine->step();
    later->setEnabled(false);
    log.clear();

    // During the update pass: switch a later component on, remove another,
    // add a new one and destroy a whole object now.
    first->onUpdate = [&] {
        later->setEnabled(true);
        GameObject::Destroy(gone);
        o->addComponent<UpdateOnly>(&log, "added");
        GameObject::DestroyImmediate(victim);
    };
    engine->step();
    EXPECT_EQ(log, (Log_{"first.fixed", "first.update", "later.update", "first.late"}))
        << "switched on: called in the same pass; removed: skipped; added: waits for its start";
    log.clear();
    engine->step();
    EXPECT_EQ(log, (Log_{"first.fixed", "first.update", "later.update", "added.update", "first.late"}));
}

TEST_F(FramePassTest, InactiveAndSwitchedOffComponentsAreSkippedUntilBack) {
    GameObject* o = GameObject::create("O");
    auto* a = o->addComponent<Hooked>(&log, "a");
    GameObject* p = GameObject::create("P");
    p->addComponent<UpdateOnly>(&log, "p");
    engine->step();
    log.clear();
    a->setEnabled(false);
    p->setActive(false);
    engine->step();
    EXPECT_TRUE(log.empty());
    p->setActive(true);
    a->setEnabled(true);
    engine->step();
    EXPECT_EQ(log, (Log_{"a.fixed", "a.update", "p.update", "a.late"}));
}

// A component resting from some passes is passed over there alone, keeps its
// turn when it comes back (also woken by an earlier component in the same pass),
// and rests on through being switched off and on.
TEST_F(FramePassTest, AResterLeavesItsPassesAndComesBackInItsPlace) {
    GameObject* o = GameObject::create("O");
    auto* first = o->addComponent<Hooked>(&log, "first");
    auto* rester = o->addComponent<Hooked>(&log, "rester");
    o->addComponent<UpdateOnly>(&log, "last");
    engine->step();
    log.clear();
    rester->restHooks(kFixedUpdateHook | kLateUpdateHook, true);
    engine->step();
    EXPECT_EQ(log, (Log_{"first.fixed", "first.update", "rester.update", "last.update", "first.late"}));
    log.clear();
    rester->setEnabled(false);
    rester->setEnabled(true);
    engine->step();
    EXPECT_EQ(log, (Log_{"first.fixed", "first.update", "rester.update", "last.update", "first.late"}))
        << "switched off and on, it still rests";
    log.clear();
    first->onUpdate = [&] { rester->restHooks(kLateUpdateHook, false); };
    engine->step();
    EXPECT_EQ(log, (Log_{"first.fixed", "first.update", "rester.update", "last.update", "first.late", "rester.late"}))
        << "woken during the update pass: back in the late pass of that frame, in its place";
    log.clear();
    rester->restHooks(kFixedUpdateHook, false);
    engine->step();
    EXPECT_EQ(log, (Log_{"first.fixed", "rester.fixed", "first.update", "rester.update", "last.update", "first.late",
                         "rester.late"}));
}

// A pooled object sleeps inactive with its components started; woken during a
// pass it runs in that same pass, and the lists stay right after many
// components have gone and the lists were packed.
TEST_F(FramePassTest, WokenDuringAPassAndAfterTheListsArePacked) {
    GameObject* o = GameObject::create("O");
    auto* waker = o->addComponent<Hooked>(&log, "waker");
    std::vector<GameObject*> gone;
    for (int i = 0; i < 40; ++i) {
        gone.push_back(GameObject::create("Gone"));
        gone.back()->addComponent<UpdateOnly>(&log, "g");
    }
    GameObject* pooled = GameObject::create("Pooled");
    GameObject* child = GameObject::create("Child", &pooled->transform());
    child->addComponent<UpdateOnly>(&log, "child");
    GameObject::create("After")->addComponent<UpdateOnly>(&log, "after");
    engine->step();
    pooled->setActive(false);
    for (GameObject* g : gone) GameObject::Destroy(g);
    engine->step();  // the destroyed go at the end of the frame; the lists are packed
    log.clear();
    engine->step();
    EXPECT_EQ(log, (Log_{"waker.fixed", "waker.update", "after.update", "waker.late"}));

    log.clear();
    waker->onUpdate = [&] { pooled->setActive(true); };
    engine->step();
    EXPECT_EQ(log, (Log_{"waker.fixed", "waker.update", "child.update", "after.update", "waker.late"}))
        << "woken by an earlier component: called in the same pass";
    log.clear();
    waker->onUpdate = [&] { GameObject::Destroy(child->getComponent<UpdateOnly>()); };
    engine->step();
    EXPECT_EQ(log, (Log_{"waker.fixed", "waker.update", "after.update", "waker.late"})) << "destroyed: skipped at once";
}

// The pass reads whether a place may run 64 places at a time: a component
// switched on or off by an earlier one, in the same group of places or a later
// one, on either side of a group's edge, is called or skipped in that pass as
// if each were looked at on reaching it.
TEST_F(FramePassTest, SwitchedDuringAPassAcrossGroupsOfPlaces) {
    GameObject* o = GameObject::create("O");
    auto* first = o->addComponent<Hooked>(&log, "first");  // place 0
    std::vector<UpdateOnly*> comps;
    for (int i = 1; i < 200; ++i) comps.push_back(o->addComponent<UpdateOnly>(&log, std::to_string(i)));
    auto at = [&](int place) { return comps[size_t(place - 1)]; };
    const std::vector<int> off = {5, 62, 63, 64, 65, 127, 128, 190};
    engine->step();  // every one started
    for (int p : off) at(p)->setEnabled(false);
    engine->step();
    // Place 63 switches 64 on and 65 off; place 64 switches 128 on.
    struct Switcher : UpdateOnly {
        std::function<void()> then;
        using UpdateOnly::UpdateOnly;
        void update(float dt) override {
            UpdateOnly::update(dt);
            if (then) then();
        }
    };
    log.clear();
    first->onUpdate = [&] {
        at(5)->setEnabled(true);    // same group, later
        at(6)->setEnabled(false);   // same group, later
        at(63)->setEnabled(true);   // last place of the first group
        at(64)->setEnabled(true);   // first place of the next
        at(66)->setEnabled(false);
        at(190)->setEnabled(true);  // a group further on
        at(199)->setEnabled(false); // the very last place
    };
    engine->step();
    std::vector<std::string> want = {"first.fixed", "first.update"};
    for (int i = 1; i < 200; ++i) {
        const bool offNow = (std::find(off.begin(), off.end(), i) != off.end() && i != 5 && i != 63 && i != 64 &&
                             i != 190) ||
                            i == 6 || i == 66 || i == 199;
        if (!offNow) want.push_back(std::to_string(i) + ".update");
    }
    want.push_back("first.late");
    EXPECT_EQ(log, want);

    // An object switched off by an earlier component, and one switched off and
    // on again: skipped, and called.
    GameObject* q = GameObject::create("Q");
    q->addComponent<UpdateOnly>(&log, "q");
    GameObject* r = GameObject::create("R");
    r->addComponent<UpdateOnly>(&log, "r");
    engine->step();
    log.clear();
    first->onUpdate = [&] {
        q->setActive(false);
        r->setActive(false);
        r->setActive(true);
    };
    engine->step();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), (Log_{"r.update", "first.late"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "q.update"), 0);
    q->setActive(true);

    // Later: a component woken, and one put to sleep, by the one just before
    // them (the same group, a later frame).
    log.clear();
    auto* waker = o->addComponent<Switcher>(&log, "waker");  // place 200: the fourth group
    engine->step();
    log.clear();
    GameObject* p = GameObject::create("P");
    auto* late = p->addComponent<UpdateOnly>(&log, "late");  // place 201
    auto* later = p->addComponent<UpdateOnly>(&log, "later");  // place 202
    engine->step();
    log.clear();
    late->setEnabled(false);
    waker->then = [&] {
        late->setEnabled(true);
        later->setEnabled(false);
    };
    engine->step();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()), (Log_{"waker.update", "late.update", "first.late"}));
}

// Lookups by type answer what dynamic_cast answers, also for a class seen
// through its second base (a pointer that is not the object's own address)
// and for the hundredth object of a class as for the first.
struct Listener {
    virtual ~Listener() = default;
    virtual int heard() const = 0;
};
struct Base : Component {
    int base = 1;
};
struct Derived : Base, Listener {
    int value;
    explicit Derived(int v) : value(v) {}
    int heard() const override { return value; }
};
struct Other : Component, Listener {
    int heard() const override { return -1; }
};

TEST_F(FramePassTest, LookupsByTypeMatchDynamicCast) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 100; ++i) {
        GameObject* g = GameObject::create("Looked");
        g->addComponent<Plain>();
        if (i % 3 == 0) g->addComponent<Other>();
        g->addComponent<Derived>(i);
        objects.push_back(g);
    }
    for (int i = 0; i < 100; ++i) {
        GameObject* g = objects[size_t(i)];
        auto* d = g->getComponent<Derived>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->value, i);
        EXPECT_EQ(g->getComponent<Base>(), static_cast<Base*>(d));
        const Listener* l = g->getComponent<Listener>();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->heard(), i % 3 == 0 ? -1 : i) << "the first listener in the order added";
        EXPECT_EQ(g->getComponents<Listener>().size(), i % 3 == 0 ? 2u : 1u);
        for (const auto& c : g->components()) {
            EXPECT_EQ(ComponentClass::cast<Listener>(c.get()), dynamic_cast<Listener*>(c.get()));
            EXPECT_EQ(ComponentClass::cast<Base>(c.get()), dynamic_cast<Base*>(c.get()));
        }
        EXPECT_EQ(g->getComponent<UpdateOnly>(), nullptr);
    }
}

}  // namespace
}  // namespace hp
