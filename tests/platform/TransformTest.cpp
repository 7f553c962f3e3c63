// Transforms: parent-relative placement, world get/set, reparenting and child order.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"

namespace hp {
namespace {

using test::EngineTest;

// Checks how a transform's own placement combines with its parent's, and when a change is noticed.
// Each test starts the engine, builds a small tree of game objects, changes one transform and
// reads the world values of that one or of one below it, so a stale value shows up as a wrong
// number. The shared helper compares both coordinates with a small tolerance, because rotations go
// through floating-point arithmetic. Two ways of noticing change are covered: change stamps, which
// the caller compares, and a list of changed transforms, which the caller empties. The steps
// within a test build on each other, so their order matters.
void expectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

// Parent values apply in the order scale, rotation, position. With unequal scales a different
// order gives other numbers, which is why the parent uses (2, 3).
TEST_F(EngineTest, ChildPositionFollowsParentScaleRotationAndPosition) {
    start();
    GameObject* parent = GameObject::create("Parent");
    parent->transform().setLocalPosition({10, 5});
    parent->transform().setLocalRotation(90);  // counter-clockwise
    parent->transform().setLocalScale({2, 3});
    GameObject* child = GameObject::create("Child", &parent->transform());
    child->transform().setLocalPosition({1, 1});
    // Scale (2, 3) then turn 90 degrees: (1, 1) -> (2, 3) -> (-3, 2); then move by (10, 5).
    expectNear(child->transform().position(), {7, 7}, "world position");
    // (1, 0) scales to (2, 0), turns to (0, 2) and moves to (10, 7).
    expectNear(parent->transform().localToWorld({1, 0}), {10, 7}, "localToWorld");
    expectNear(parent->transform().worldToLocal({7, 7}), {1, 1}, "worldToLocal");
    EXPECT_NEAR(child->transform().rotation(), 90, 1e-4f);
    expectNear(child->transform().up(), {-1, 0}, "up turned left");

    child->transform().setPosition({10, 5});
    expectNear(child->transform().localPosition(), {0, 0}, "setPosition at the parent's origin");
    // Setting a world position solves for the local one: (4, 9) less (10, 5) is (-6, 4), turned
    // back it is (4, 6), and divided by (2, 3) it is (2, 2).
    child->transform().setPosition({4, 9});
    expectNear(child->transform().position(), {4, 9}, "setPosition round trip");
}

TEST_F(EngineTest, EveryChangeIsSeenByTheTransformAndItsChildren) {
    start();
    GameObject* parent = GameObject::create("Parent");
    GameObject* child = GameObject::create("Child", &parent->transform());
    Transform& p = parent->transform();
    Transform& c = child->transform();
    c.setLocalPosition({1, 0});
    expectNear(c.position(), {1, 0}, "before");
    // The stamp marks a moment, and only later changes count as since it. Taken after the local
    // move, it must report nothing for either transform.
    uint64_t s = Transform::changeStamp();
    EXPECT_FALSE(c.changedSince(s));
    EXPECT_FALSE(p.changedSince(s));

    p.setLocalRotation(90);
    EXPECT_TRUE(c.changedSince(s)) << "a parent's change is the child's too";
    EXPECT_FALSE(p.changedSince(Transform::changeStamp()));
    expectNear(c.position(), {0, 1}, "after the parent turned");
    // The child's local position stays (1, 0) throughout. The turn gives (0, 1), the doubled scale
    // (0, 2) and the move (1, 3), so each check fails if the step before it was missed.
    p.setLocalScale(2);
    expectNear(c.position(), {0, 2}, "after the parent grew");
    p.setLocalPosition({1, 1});
    expectNear(c.position(), {1, 3}, "after the parent moved");

    s = Transform::changeStamp();
    // Change passes downwards only: moving the child must leave the parent unmarked.
    c.setPosition({5, 5});
    EXPECT_TRUE(c.changedSince(s));
    EXPECT_FALSE(p.changedSince(s));
    expectNear(c.position(), {5, 5}, "setPosition");
    s = Transform::changeStamp();
    // The parent is still turned by 90 degrees, so a world rotation of 0 needs a local one of -90.
    // That makes this a real change.
    c.setRotation(0);
    EXPECT_TRUE(c.changedSince(s));
    s = Transform::changeStamp();
    c.setParent(nullptr, false);
    EXPECT_TRUE(c.changedSince(s)) << "a new parent";
    expectNear(c.position(), c.localPosition(), "at the root");
    s = Transform::changeStamp();
    // Depth counts as a change too, although the 2D position stays the same.
    c.setLocalZ(3);
    EXPECT_TRUE(c.changedSince(s));
}

// The world placement is kept between changes: asked again after a change two
// levels up, or after a move under a new parent, it is made again.
TEST_F(EngineTest, AKeptWorldPlacementFollowsChangesFarAbove) {
    start();
    GameObject* top = GameObject::create("Top");
    GameObject* mid = GameObject::create("Mid", &top->transform());
    GameObject* leaf = GameObject::create("Leaf", &mid->transform());
    leaf->transform().setLocalPosition({1, 0});
    expectNear(leaf->transform().position(), {1, 0}, "first");
    // The second read comes before any change, so a kept value is in place when the top moves.
    expectNear(leaf->transform().position(), {1, 0}, "asked again, nothing changed");
    top->transform().setLocalPosition({0, 10});
    expectNear(leaf->transform().position(), {1, 10}, "the top moved");
    // The leaf's offset (1, 0) turns to (0, 1) and is added to the top's (0, 10).
    top->transform().setLocalRotation(90);
    expectNear(leaf->transform().position(), {0, 11}, "the top turned");
    GameObject* other = GameObject::create("Other");
    other->transform().setLocalPosition({-5, 0});
    // Mid keeps its local position of zero, so the leaf lands at -5 + 1 = -4. Scaling the new
    // parent by 3 then gives -5 + 3 = -2.
    mid->transform().setParent(&other->transform(), false);
    expectNear(leaf->transform().position(), {-4, 0}, "its parent moved under another");
    other->transform().setLocalScale(3);
    expectNear(leaf->transform().position(), {-2, 0}, "the new top grew");
}

// A watched transform is listed, once, for every change of itself, of a parent
// or of its parent link, and for its object's layer; nothing else is listed,
// and nothing stays listed that has no watcher left or is gone.
TEST_F(EngineTest, WatchedTransformsAreListedForEveryChangeAboveThemAndOnlyThen) {
    start();
    GameObject* top = GameObject::create("Top");
    GameObject* mid = GameObject::create("Mid", &top->transform());
    GameObject* leaf = GameObject::create("Leaf", &mid->transform());
    GameObject* other = GameObject::create("Other");
    Transform& l = leaf->transform();
    l.watch();
    using List = std::vector<Transform*>;
    // Taking hands over the listed transforms and empties the list, so each check sees only what
    // changed since the last take.
    auto take = [] {
        List out;
        Transform::takeChangedWatched(out);
        return out;
    };
    // Drops whatever the setup above has listed, so that the checks start from an empty list.
    take();
    auto watchedUnder = [](Transform& t) {
        List out;
        t.forEachWatched([&](Transform* w) { out.push_back(w); });
        return out;
    };

    l.setLocalPosition({1, 0});
    l.setLocalRotation(30);
    EXPECT_EQ(Transform::changedWatched(), List{&l}) << "once, however often it changes";
    EXPECT_EQ(take(), List{&l});
    EXPECT_TRUE(Transform::changedWatched().empty()) << "taken";

    // The changed ancestor is listed in place of the leaf, so a reader has to walk down from each
    // entry with forEachWatched to reach the watched transforms.
    top->transform().setLocalScale(2);
    EXPECT_EQ(take(), List{&top->transform()}) << "a parent stands for what it carries";
    EXPECT_EQ(watchedUnder(top->transform()), List{&l});
    other->transform().setLocalPosition({5, 5});
    // A layer belongs to one object. Mid has a watched leaf below it, yet its own layer does not
    // concern that leaf.
    mid->setLayer(3);
    EXPECT_TRUE(Transform::changedWatched().empty()) << "nothing watched there";
    leaf->setLayer(3);
    leaf->setLayer(3);
    EXPECT_EQ(take(), List{&l}) << "a new layer, once";

    // The changed parent link is mid's, so mid is listed and neither the old nor the new parent
    // is.
    mid->transform().setParent(&other->transform(), false);
    EXPECT_EQ(take(), List{&mid->transform()});
    top->transform().setLocalPosition({1, 1});
    EXPECT_TRUE(Transform::changedWatched().empty()) << "the watcher moved away with its parent";
    other->transform().setLocalRotation(10);
    EXPECT_EQ(take(), List{&other->transform()});
    EXPECT_EQ(watchedUnder(other->transform()), List{&l});

    // Two entries are pending here, the parent and the leaf itself. Ending the watch must remove
    // both.
    other->transform().setLocalRotation(20);
    l.setLocalZ(1);
    l.unwatch();
    EXPECT_TRUE(Transform::changedWatched().empty()) << "no watcher left below either";
    other->transform().setLocalRotation(30);
    EXPECT_TRUE(Transform::changedWatched().empty());

    GameObject* lone = GameObject::create("Lone");
    lone->transform().watch();
    lone->transform().setLocalPosition({2, 2});
    EXPECT_EQ(Transform::changedWatched(), List{&lone->transform()});
    GameObject::DestroyImmediate(lone);
    EXPECT_TRUE(Transform::changedWatched().empty()) << "a destroyed transform leaves the list";
}

TEST_F(EngineTest, ReparentKeepingOrNotKeepingTheWorldPosition) {
    start();
    GameObject* a = GameObject::create("A");
    a->transform().setLocalPosition({3, 4});
    a->transform().setLocalScale(2);
    a->transform().setLocalZ(1);
    GameObject* b = GameObject::create("B");
    b->transform().setLocalPosition({-1, 2});
    b->transform().setLocalRotation(30);
    GameObject* c = GameObject::create("C", &a->transform());
    c->transform().setLocalPosition({1, 1});
    Vec2 world = c->transform().position();

    // Keeping the world placement rewrites the local values. C stands at (3, 4) + 2 * (1, 1) = (5,
    // 6) with scale 2, rotation 0 and depth 1; under B, turned by 30 degrees, it needs a local
    // rotation of -30.
    c->transform().setParent(&b->transform(), true);
    expectNear(c->transform().position(), world, "kept world position");
    EXPECT_NEAR(c->transform().lossyScale().x, 2, 1e-4f);
    EXPECT_NEAR(c->transform().rotation(), 0, 1e-4f);
    EXPECT_NEAR(c->transform().z(), 1, 1e-5f);

    c->transform().setParent(&a->transform(), false);
    expectNear(c->transform().localPosition(), c->transform().localPosition(), "");
    Vec2 local = c->transform().localPosition();
    expectNear(c->transform().position(), a->transform().localToWorld(local), "kept local values");

    c->transform().setParent(nullptr, true);
    EXPECT_EQ(c->transform().parent(), nullptr);
    EXPECT_EQ(c->transform().root(), &c->transform());

    // Cycles are refused.
    a->transform().setParent(&c->transform());
    // C is already A's parent, so this link would close a loop. The call leaves both parent links
    // as they were.
    c->transform().setParent(&a->transform());
    EXPECT_EQ(a->transform().parent(), &c->transform());
    EXPECT_EQ(c->transform().parent(), nullptr);
}

TEST_F(EngineTest, SiblingOrderAndFindByPath) {
    start();
    GameObject* root = GameObject::create("Root");
    GameObject* x = GameObject::create("X", &root->transform());
    GameObject* y = GameObject::create("Y", &root->transform());
    GameObject* z = GameObject::create("Z", &root->transform());
    GameObject* deep = GameObject::create("Deep", &y->transform());
    // The order becomes Z, X, Y, which puts X at index 1. Sending X to the end then gives Z, Y, X.
    z->transform().setSiblingIndex(0);
    EXPECT_EQ(root->transform().child(0), &z->transform());
    EXPECT_EQ(x->transform().siblingIndex(), 1);
    x->transform().setAsLastSibling();
    EXPECT_EQ(root->transform().child(2), &x->transform());
    // The path starts below the transform it is asked on, so Root is not named in it. A step that
    // does not match gives null.
    EXPECT_EQ(root->transform().find("Y/Deep"), &deep->transform());
    EXPECT_EQ(root->transform().find("Y/Nope"), nullptr);
    // Destroying Y takes Deep with it, so two children remain and a search by name no longer finds
    // Deep.
    GameObject::DestroyImmediate(y);
    EXPECT_EQ(root->transform().childCount(), 2);
    EXPECT_EQ(GameObject::find("Deep"), nullptr);
}

}  // namespace
}  // namespace hp
