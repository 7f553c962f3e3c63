// Scenes, object lifetimes and the order of component callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace hp {
namespace {

using test::EngineTest;

// Writes one "name.callback" entry to a shared log for each lifecycle call, so a test can compare
// the whole sequence with one vector. The log is held as a plain pointer and must outlive the
// component, because onDisable and onDestroy still write to it when the object goes.
struct Recorder : Component {
    std::vector<std::string>* log;
    std::string name;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void awake() override { log->push_back(name + ".awake"); }
    void onEnable() override { log->push_back(name + ".onEnable"); }
    void start() override { log->push_back(name + ".start"); }
    void update(float) override {
        // Only the first update is logged. The expected logs then do not depend on how many frames
        // a test steps, and a component that keeps running adds nothing after a log.clear().
        if (!updated) log->push_back(name + ".update");
        updated = true;
    }
    void onDisable() override { log->push_back(name + ".onDisable"); }
    void onDestroy() override { log->push_back(name + ".onDestroy"); }
    bool updated = false;
};

class SceneTest : public EngineTest {
protected:
    // The registry is emptied before the engine starts, so the two scenes below are the only ones
    // the fixture adds to. One is registered with the "Scenes/" prefix and one without, which lets
    // the tests ask for each by its other form. Both builders capture this, so they must not be
    // run once the fixture is gone.
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::clearRegistry();
        start();
        SceneManager::registerScene("Scenes/Home", [this] {
            built.push_back("Home");
            GameObject::create("HomeThing");
        });
        SceneManager::registerScene("MapLevel", [this] {
            built.push_back("MapLevel");
            GameObject::create("MapThing");
        });
    }
    // The engine goes first, then the registry: the builders left in it point to this fixture and
    // must not stay registered for the next test.
    void TearDown() override {
        EngineTest::TearDown();
        SceneManager::clearRegistry();
    }
    // Names of the scenes in the order their builders ran; a scene that is merely looked up or
    // asked for adds nothing until it is built.
    std::vector<std::string> built;
    std::vector<std::string> log;  // outlives the engine, which may still call the recorders at shutdown
};

TEST_F(SceneTest, PrefixedAndPlainNamesAreTheSameScene) {
    EXPECT_TRUE(SceneManager::hasScene("Home"));
    EXPECT_TRUE(SceneManager::hasScene("Scenes/MapLevel"));
    // A true result means the name is known and the switch is accepted. The scene is built during
    // the next step, and the active name is then the plain one even though the prefixed one was
    // passed.
    EXPECT_TRUE(SceneManager::loadScene("Scenes/MapLevel"));
    engine->step();
    EXPECT_EQ(SceneManager::activeSceneName(), "MapLevel");
    EXPECT_TRUE(SceneManager::loadScene("Home"));
    engine->step();
    EXPECT_EQ(built, (std::vector<std::string>{"MapLevel", "Home"}));
    // An unknown name is refused at once with false, without waiting for a frame.
    EXPECT_FALSE(SceneManager::loadScene("Nowhere"));
}

TEST_F(SceneTest, SwitchDestroysTheSceneButKeepsSurvivors) {
    SceneManager::loadScene("Home");
    engine->step();
    GameObject* keeper = GameObject::create("SoundController");
    GameObject* keeperChild = GameObject::create("Child", &keeper->transform());
    GameObject::dontDestroyOnLoad(keeperChild);  // marks the whole hierarchy from its root
    keeper->addComponent<Recorder>(&log, "keeper");
    GameObject* local = GameObject::create("Local");
    local->addComponent<Recorder>(&log, "local");
    // The ids are taken while both objects exist. After the switch the pointer to local dangles,
    // so only the id may be used to ask whether it is alive.
    uint64_t keeperId = keeper->instanceId(), localId = local->instanceId();
    // This frame gets the start and first update entries out of both recorders. With the log
    // cleared after it, what remains at the end comes from the scene switch alone.
    engine->step();
    log.clear();

    SceneManager::loadScene("Scenes/MapLevel");
    EXPECT_NE(GameObject::find("HomeThing"), nullptr) << "the switch waits for the end of the frame";
    engine->step();
    EXPECT_TRUE(GameObject::alive(keeperId));
    EXPECT_FALSE(GameObject::alive(localId));
    EXPECT_EQ(GameObject::find("HomeThing"), nullptr);
    EXPECT_NE(GameObject::find("MapThing"), nullptr);
    EXPECT_NE(GameObject::find("Child"), nullptr);
    // The keeper has no entry at all: a survivor is neither disabled nor enabled again by the
    // switch. The destroyed object gets onDisable before onDestroy.
    EXPECT_EQ(log, (std::vector<std::string>{"local.onDisable", "local.onDestroy"}));
}

TEST_F(SceneTest, AsyncLoadCompletesOverFrames) {
    SceneManager::loadScene("Home");
    engine->step();
    auto op = SceneManager::loadSceneAsync("Scenes/MapLevel");
    ASSERT_NE(op, nullptr);
    std::vector<float> progress;
    int frames = 0;
    bool completed = false;
    op->completed = [&] { completed = true; };
    // The limit of 20 frames turns a load that never finishes into a failed check instead of a
    // hang. Progress is sampled before each step, so the list holds only values seen while the
    // load was running; the final 1.0 is checked on its own below.
    while (!op->isDone() && frames < 20) {
        // The old scene stays the active one for as long as the operation is not done.
        EXPECT_EQ(SceneManager::activeSceneName(), "Home");
        progress.push_back(op->progress());
        engine->step();
        ++frames;
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_GT(frames, 1) << "an async load takes more than one frame";
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(SceneManager::activeSceneName(), "MapLevel");
    EXPECT_EQ(SceneManager::loadSceneAsync("Nowhere"), nullptr);
}

// With allowSceneActivation off, the load stops at 0.9 and stays there however many frames pass.
// Once it is allowed again, a single step covers the remaining part and marks the operation done.
TEST_F(SceneTest, AsyncLoadWaitsWhileActivationIsHeld) {
    auto op = SceneManager::loadSceneAsync("Home");
    op->allowSceneActivation = false;
    engine->stepFrames(10);
    EXPECT_FALSE(op->isDone());
    EXPECT_NEAR(op->progress(), 0.9f, 1e-6f);
    op->allowSceneActivation = true;
    engine->step();
    EXPECT_TRUE(op->isDone());
}

// Shows which callbacks run inside the call and which wait for a frame. awake and onEnable come
// from within addComponent, and setActive calls onDisable and onEnable directly; start, the first
// update and the callbacks of Destroy need a step.
TEST_F(SceneTest, ComponentCallbacksInOrder) {
    GameObject* o = GameObject::create("O");
    o->addComponent<Recorder>(&log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.onEnable"}));
    engine->step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.onEnable", "a.start", "a.update"}));
    log.clear();
    o->setActive(false);
    o->setActive(true);
    // Switching off and on again repeats onEnable but not awake, which runs once in a component's
    // life.
    EXPECT_EQ(log, (std::vector<std::string>{"a.onDisable", "a.onEnable"}));
    log.clear();
    GameObject::Destroy(o);
    // A second Destroy in the same frame must change nothing: the log below has one onDisable and
    // one onDestroy, not two of each. start is missing there as well, since enabling the component
    // again does not start it a second time.
    GameObject::Destroy(o);
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    engine->step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.onDisable", "a.onDestroy"}));
}

// A child can be active itself while an inactive parent keeps it inactive in the hierarchy. Its
// component then gets no callback, not even awake, until the parent is activated; from there the
// usual order follows in full.
TEST_F(SceneTest, AwakeWaitsUntilTheObjectIsActive) {
    GameObject* parent = GameObject::create("P");
    parent->setActive(false);
    GameObject* child = GameObject::create("C", &parent->transform());
    child->addComponent<Recorder>(&log, "c");
    engine->step();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->setActive(true);
    engine->step();
    EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.onEnable", "c.start", "c.update"}));
}

// Runs a callback from its onEnable, once.
struct OnEnableHook : Component {
    std::function<void()> fn;
    explicit OnEnableHook(std::function<void()> f) : fn(std::move(f)) {}
    void onEnable() override {
        // The callback is moved to a local before it is called, so it runs from there and not from
        // the member. A moved-from std::function has unspecified contents, so the reset on the
        // next line is what makes a second onEnable do nothing.
        if (auto f = std::move(fn)) f();
        fn = nullptr;
    }
};

TEST_F(SceneTest, ActivationWalksTheChildrenItFoundAndSkipsThoseMovedAway) {
    // root (inactive) -> a -> a1, a2 (a2 -> a2x); b; c. a's onEnable moves c under an inactive holder and gives
    // root a new child d: the walk goes depth-first through the children root had, passes over c (no longer
    // root's) and does not walk d (made active at once under an active root).
    GameObject* root = GameObject::create("Root");
    root->setActive(false);
    GameObject* holder = GameObject::create("Holder");
    holder->setActive(false);
    // Each object gets a Recorder with its own name. Under the inactive root this logs nothing
    // yet, but when the hook calls make for d, root is already active, so d.awake and d.onEnable
    // are logged inside that call.
    auto make = [&](const char* name, GameObject* parent) {
        GameObject* o = GameObject::create(name, &parent->transform());
        o->addComponent<Recorder>(&log, name);
        return o;
    };
    GameObject* a = make("a", root);
    make("a1", a);
    GameObject* a2 = make("a2", a);
    make("a2x", a2);
    make("b", root);
    GameObject* c = make("c", root);
    // Added after a's Recorder, so "hook" follows a.onEnable in the log. The lambda refers to
    // locals of this test, which is fine because it runs inside the setActive call below.
    a->addComponent<OnEnableHook>([&] {
        log.push_back("hook");
        c->transform().setParent(&holder->transform(), false);
        make("d", root);
    });
    log.clear();
    root->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.onEnable", "hook", "d.awake", "d.onEnable", "a1.awake",
                                             "a1.onEnable", "a2.awake", "a2.onEnable", "a2x.awake", "a2x.onEnable",
                                             "b.awake", "b.onEnable"}));
    EXPECT_FALSE(c->activeInHierarchy());
    log.clear();
    root->setActive(false);
    // Deactivation also goes from parent to children, through the children root has now. d was
    // appended last and so comes after b; c is absent because it left root before it was ever
    // enabled.
    EXPECT_EQ(log, (std::vector<std::string>{"a.onDisable", "a1.onDisable", "a2.onDisable", "a2x.onDisable",
                                             "b.onDisable", "d.onDisable"}));
}

TEST_F(SceneTest, ComponentsInChildrenInTreeOrderAndDestroyedChildrenLeaveTheirSiblingsInOrder) {
    GameObject* root = GameObject::create("Root");
    GameObject* a = GameObject::create("A", &root->transform());
    GameObject* b = GameObject::create("B", &root->transform());
    GameObject* c = GameObject::create("C", &root->transform());
    GameObject* a1 = GameObject::create("A1", &a->transform());
    auto* r1 = root->addComponent<Recorder>(&log, "r1");
    auto* r2 = root->addComponent<Recorder>(&log, "r2");
    auto* a1r = a1->addComponent<Recorder>(&log, "a1");
    auto* br1 = b->addComponent<Recorder>(&log, "b1");
    auto* br2 = b->addComponent<Recorder>(&log, "b2");
    auto* cr = c->addComponent<Recorder>(&log, "c");
    // Tree order means an object's own components in the order they were added, then each child's
    // subtree in turn: r1 and r2 on root, a1 from below A, then b1 and b2, then c.
    EXPECT_EQ(root->getComponentsInChildren<Recorder>(), (std::vector<Recorder*>{r1, r2, a1r, br1, br2, cr}));
    EXPECT_EQ(a1r->transform(), &a1->transform());
    EXPECT_EQ(r2->transform(), &root->transform());
    Recorder loose(&log, "loose");
    EXPECT_EQ(loose.transform(), nullptr) << "not attached to an object";
    // Destroying a component removes just that one. B and its other recorder b2 stay, and b2 keeps
    // its place in the results.
    GameObject::Destroy(br1);
    engine->step();
    EXPECT_EQ(root->getComponentsInChildren<Recorder>(), (std::vector<Recorder*>{r1, r2, a1r, br2, cr}));
    // DestroyImmediate takes effect before it returns, so the child list is checked without a
    // step. Destroy on a further down needs one.
    GameObject::DestroyImmediate(b);
    EXPECT_EQ(root->transform().children(), (std::vector<Transform*>{&a->transform(), &c->transform()}));
    GameObject* d = GameObject::create("D", &root->transform());
    GameObject::Destroy(a);
    engine->step();
    // A was the first child, and removing it must close the gap without reordering: C stays ahead
    // of D, which was added later. A removal that moved the last child into the free place would
    // give D, C here.
    EXPECT_EQ(root->transform().children(), (std::vector<Transform*>{&c->transform(), &d->transform()}));
    GameObject::DestroyImmediate(d);
    EXPECT_EQ(root->transform().children(), (std::vector<Transform*>{&c->transform()}));
}

TEST_F(SceneTest, FindByNameTagAndComponentsInChildren) {
    GameObject* root = GameObject::create("Root");
    GameObject* a = GameObject::create("A", &root->transform());
    GameObject* b = GameObject::create("B", &a->transform());
    b->setTag("Bubble");
    auto* rb = b->addComponent<Recorder>(&log, "b");
    auto* rr = root->addComponent<Recorder>(&log, "r");
    EXPECT_EQ(GameObject::find("B"), b);
    EXPECT_EQ(GameObject::findWithTag("Bubble"), b);
    EXPECT_EQ(root->getComponentInChildren<Recorder>(), rr);
    // a has no Recorder of its own, so the search goes down to b. For root above, its own
    // component wins over the one deeper in the tree.
    EXPECT_EQ(a->getComponentInChildren<Recorder>(), rb);
    EXPECT_EQ(root->getComponentsInChildren<Recorder>().size(), 2u);
    // The search upwards starts at the object itself, so b finds its own recorder and not root's.
    EXPECT_EQ(b->getComponentInParent<Recorder>(), rb);
    a->setActive(false);
    // b is still active itself, but its parent a is not, and find passes over objects that are
    // inactive in the hierarchy. The component search does the same unless it is given true.
    EXPECT_EQ(GameObject::find("B"), nullptr);
    EXPECT_EQ(root->getComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->getComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST_F(SceneTest, ShutdownHooksRunBeforeTheObjectsGoAndOnceOnly) {
    int flushes = 0;
    bool objectAliveAtFlush = false;
    GameObject* o = GameObject::create("Store");
    uint64_t id = o->instanceId();
    // The hook writes to locals of this test, so the shutdown must happen in the test body while
    // they still exist, not be left to the teardown.
    Engine::addShutdownHook([&] {
        ++flushes;
        objectAliveAtFlush = GameObject::alive(id);
    });
    engine->step();
    // quit only records the request; the hooks run in shutdown. The second shutdown must find
    // nothing left to do, which the count of 1 checks.
    Engine::quit();
    EXPECT_TRUE(engine->quitRequested());
    engine->shutdown();
    engine->shutdown();
    EXPECT_EQ(flushes, 1);
    EXPECT_TRUE(objectAliveAtFlush);
}

// End-of-frame hooks run in their order (then the order added); one may
// remove itself or a later one (that one is skipped) or add one (that one
// waits for the next frame, wherever its order puts it).
TEST_F(SceneTest, EndOfFrameHooksAddedAndRemovedWhileTheyRun) {
    std::vector<std::string> ran;
    // Both ids are read through references when the hook runs, not when it is added, so they can
    // be filled in later. late is only known once its hook has been added further down.
    int late = -1, self = -1;
    Engine::addEndOfFrameHook([&] { ran.push_back("b"); }, 5);
    self = Engine::addEndOfFrameHook(
        [&] {
            ran.push_back("a");
            Engine::removeHook(self);  // runs on from its copy
            Engine::removeHook(late);
            Engine::addEndOfFrameHook([&] { ran.push_back("new"); }, -10);
            ran.push_back("a.end");
        },
        0);
    Engine::addEndOfFrameHook([&] { ran.push_back("c"); }, 5);
    late = Engine::addEndOfFrameHook([&] { ran.push_back("late"); }, 9);
    Engine::addEndOfFrameHook([&] { ran.push_back("first"); }, -1);
    engine->step();
    // By order the list is first (-1), a (0), b and c (both 5, in the order added), late (9). Hook
    // a removes late before its turn, and "a.end" shows that a runs to its end after removing
    // itself. "new" has order -10 but appears only in the next frame, at the front.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "a", "a.end", "b", "c"}));
    ran.clear();
    engine->step();
    EXPECT_EQ(ran, (std::vector<std::string>{"new", "first", "b", "c"}));
}

TEST_F(SceneTest, HookPresenceFollowsEveryAddAndRemove) {
    // The answer for the hook asked last is kept until the list changes: each change must show.
    const int a = Engine::addEndOfFrameHook([] {});
    EXPECT_TRUE(Engine::hasHook(a));
    EXPECT_TRUE(Engine::hasHook(a));
    const int b = Engine::addFixedStepHook([](float) {});
    // The last hook asked about was also a, and b has been added since. The kept answer must not
    // be lost or mixed up with b's.
    EXPECT_TRUE(Engine::hasHook(a));
    EXPECT_TRUE(Engine::hasHook(b));
    Engine::removeHook(b);
    EXPECT_FALSE(Engine::hasHook(b));
    EXPECT_TRUE(Engine::hasHook(a));
    Engine::removeHook(a);
    EXPECT_FALSE(Engine::hasHook(a)) << "asked just before its removal";
    EXPECT_FALSE(Engine::hasHook(0));
    const int c = Engine::addEndOfFrameHook([] {});
    EXPECT_TRUE(Engine::hasHook(c));
    engine->shutdown();
    EXPECT_FALSE(Engine::hasHook(c)) << "shutdown drops every hook";
}

// Hooks of several kinds and orders mixed in one list: each kind runs its own in order, once each, also
// when a hook removes one before it (the search then starts again from the front).
TEST_F(SceneTest, HooksOfOneKindRunInOrderAmongOthers) {
    std::vector<std::string>& ran = log;  // the fixture's log outlives the engine (the shutdown hook runs at teardown)
    int first = -1;
    Engine::addFixedStepHook([&](float) { ran.push_back("fixed"); }, 0);
    Engine::addEndOfFrameHook([&] { ran.push_back("e3"); }, 3);
    first = Engine::addEndOfFrameHook([&] { ran.push_back("e1"); }, 1);
    Engine::addShutdownHook([&] { ran.push_back("shutdown"); }, 2);
    Engine::addEndOfFrameHook(
        [&] {
            ran.push_back("e2");
            // e1 has already run in this frame when it is removed, and taking it out shifts the
            // entries behind it. e3 must still run, and e2 must not run twice.
            Engine::removeHook(first);
        },
        2);
    Engine::addFixedStepHook([&](float) { ran.push_back("fixed2"); }, 5);
    engine->step();  // 1/60 s: no fixed step yet
    EXPECT_EQ(ran, (std::vector<std::string>{"e1", "e2", "e3"}));
    ran.clear();
    engine->step();
    // Two frames make 2/60 s, about 0.033 s, which is enough for one step of 0.02 s. Fixed-step
    // hooks run before the end-of-frame hooks, and e1 is gone since the first frame.
    EXPECT_EQ(ran, (std::vector<std::string>{"fixed", "fixed2", "e2", "e3"}));
}

TEST_F(SceneTest, FixedStepsFollowGameTime) {
    // 0.02 s steps: 50 per second of game time at any frame rate.
    int fixedCalls = 0;
    int hook = Engine::addFixedStepHook([&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        ++fixedCalls;
    });
    engine->stepFrames(60);
    // 60 frames of 1/60 s are one second of game time, and 1 / 0.02 = 50 steps. Most frames
    // therefore run one fixed step and some run none.
    EXPECT_EQ(fixedCalls, 50);
    Engine::removeHook(hook);
    engine->stepFrames(60);
    EXPECT_EQ(fixedCalls, 50);
}

}  // namespace
}  // namespace hp

namespace hp {
namespace {

// A component that, when its object goes, reads a component of another object
// (the way a cannon unhooks itself from the board controller).
struct Neighbour : Component {
    std::string value = "alive";
};
// onDestroy follows both pointers without a check, so a test must set other and seen before the
// object is destroyed.
struct Watcher : Component {
    Neighbour* other = nullptr;
    std::string* seen = nullptr;
    void onDestroy() override { *seen = other->value; }
};

TEST_F(SceneTest, ObjectsEndingTogetherCanStillReadEachOtherInOnDestroy) {
    std::string seen;
    GameObject* a = GameObject::create("A");
    Neighbour* n = a->addComponent<Neighbour>();
    // B under a parent destroyed after A, so A is gone first.
    GameObject* b = GameObject::create("B", &GameObject::create("Holder")->transform());
    Watcher* w = b->addComponent<Watcher>();
    w->other = n;
    w->seen = &seen;
    const uint64_t aId = a->instanceId();
    GameObject::destroyScene();
    EXPECT_EQ(seen, "alive");  // read while the batch was under way; A's memory was still there
    // The memory is kept only while the batch is being destroyed; afterwards the id no longer
    // leads to an object.
    EXPECT_EQ(GameObject::findById(aId), nullptr);
}

}  // namespace
}  // namespace hp
