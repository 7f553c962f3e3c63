// The physics wrapper: contacts with tags and normals, triggers, layer
// queries, switched-off colliders, continuous collision and changes made
// from inside contact handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/CircleCollider2D.h"
#include "platform/world/EdgeCollider2D.h"
#include "platform/world/Physics2D.h"
#include "platform/world/PhysicsWorld.h"
#include "platform/world/Rigidbody2D.h"

namespace hp::test {
namespace {

constexpr float kStep = 0.02f;

// Writes what the physics reports to its object into one log shared by a
// scene, with the step it came in and the normal, in the order it came.
struct EventLog : Component, ICollisionListener {
    std::vector<std::string>* log = nullptr;
    const int* step = nullptr;
    void add(const char* what, const GameObject* other, Vec2 normal = {}) {
        char line[200];
        std::snprintf(line, sizeof line, "%d %s %s/%s %.5f %.5f", *step, what, gameObject()->name().c_str(),
                      other->name().c_str(), normal.x, normal.y);
        log->push_back(line);
    }
    void onCollisionEnter2D(const Collision2D& c) override { add("enter", c.gameObject, c.normal); }
    void onCollisionExit2D(const Collision2D& c) override { add("exit", c.gameObject, c.normal); }
    void onTriggerEnter2D(Collider2D& other) override { add("trigger-enter", other.gameObject()); }
    void onTriggerExit2D(Collider2D& other) override { add("trigger-exit", other.gameObject()); }
};

class PhysicsTest : public WorldFixture {
protected:
    void SetUp() override {
        Physics2D::setGravity({0, 0});
        Physics2D::resetCollisionMatrix();
        for (int l = 1; l < 32; ++l) Physics2D::setLayerName(l, "");
        Physics2D::setLayerName(8, "CannonBase");
        Physics2D::setLayerName(9, "Hanging");
        Physics2D::setLayerName(10, "Border");
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) PhysicsWorld::get().step(kStep);
    }
    // A fired ball as the game makes it: no gravity, continuous collision, no spin.
    GameObject* ball(Vec2 pos, float radius = 0.025f, int layer = 8) {
        GameObject* o = make("ball", pos, "Bubble", layer);
        o->addComponent<CircleCollider2D>(radius);
        auto* rb = o->addComponent<Rigidbody2D>();
        rb->setGravityScale(0);
        rb->setBullet(true);
        rb->setFreezeRotation(true);
        o->addComponent<ContactRecorder>();
        return o;
    }
    GameObject* wall(Vec2 center, Vec2 size, const std::string& tag) {
        GameObject* o = make("wall", center, tag, 10);
        o->addComponent<BoxCollider2D>(size);
        o->addComponent<ContactRecorder>();
        return o;
    }
    GameObject* bubble(Vec2 pos, float radius, int layer = 9) {
        GameObject* o = make("bubble", pos, "Bubble", layer);
        o->addComponent<CircleCollider2D>(radius);
        o->addComponent<ContactRecorder>();
        return o;
    }
};

struct WallCase {
    const char* name;
    Vec2 wallCenter, wallSize, impulse, expectedNormal;
    const char* tag;
};

TEST_F(PhysicsTest, BallLaunchedAtAWallHearsItsTagAndANormalBackIntoTheField) {
    const WallCase cases[] = {
        {"right wall", {0.55f, 0}, {0.1f, 3}, {2.5f, 0.4f}, {-1, 0}, "Border"},
        {"left wall", {-0.55f, 0}, {0.1f, 3}, {-2.5f, 0.4f}, {1, 0}, "Border"},
        {"ceiling", {0, 0.9f}, {2, 0.1f}, {0.3f, 2.5f}, {0, -1}, "BorderTop"},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* w = wall(c.wallCenter, c.wallSize, c.tag);
        GameObject* b = ball({0, 0});
        b->getComponent<Rigidbody2D>()->addForce(c.impulse, ForceMode2D::Impulse);
        auto* rec = b->getComponent<ContactRecorder>();
        for (int i = 0; i < 100 && rec->enters.empty(); ++i) steps(1);
        ASSERT_EQ(rec->enters.size(), 1u);
        EXPECT_EQ(rec->enters[0].tag, c.tag);
        EXPECT_NEAR(rec->enters[0].normal.x, c.expectedNormal.x, 1e-3f);
        EXPECT_NEAR(rec->enters[0].normal.y, c.expectedNormal.y, 1e-3f);
        // The wall hears of the same contact, with the normal toward itself.
        auto* wrec = w->getComponent<ContactRecorder>();
        ASSERT_EQ(wrec->enters.size(), 1u);
        EXPECT_EQ(wrec->enters[0].tag, "Bubble");
        EXPECT_EQ(wrec->enters[0].other, b);
        EXPECT_NEAR(wrec->enters[0].normal.x, -c.expectedNormal.x, 1e-3f);
        EXPECT_NEAR(wrec->enters[0].normal.y, -c.expectedNormal.y, 1e-3f);
        TearDown();
    }
}

TEST_F(PhysicsTest, ImpulseGivesVelocityByMassInWorldUnits) {
    const struct { float mass; Vec2 impulse; Vec2 velocity; } cases[] = {
        {1.0f, {0, 2.5f}, {0, 2.5f}}, {2.0f, {0, 2.5f}, {0, 1.25f}}, {0.5f, {1, -1}, {2, -2}}};
    for (const auto& c : cases) {
        GameObject* b = ball({0, 0});
        auto* rb = b->getComponent<Rigidbody2D>();
        rb->setMass(c.mass);
        rb->addForce(c.impulse, ForceMode2D::Impulse);
        EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, c.velocity.y, 1e-4f);
        steps(10);  // 0.2 s of free flight moves the object with the body
        EXPECT_NEAR(b->transform().position().y, c.velocity.y * 0.2f, 1e-3f);
        TearDown();
    }
}

TEST_F(PhysicsTest, GravityScaleDecidesWhetherABodyFalls) {
    Physics2D::setGravity({0, -9.81f});
    GameObject* falling = make("copy", {0, 0});
    falling->addComponent<CircleCollider2D>(0.04f);
    falling->addComponent<Rigidbody2D>();
    GameObject* floating = ball({1, 0});
    steps(50);  // one second
    EXPECT_NEAR(falling->transform().position().y, -0.5f * 9.81f, 0.2f);
    EXPECT_NEAR(floating->transform().position().y, 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, TriggerReportsOverlapToBothWithoutPushing) {
    GameObject* target = bubble({0, 0.3f}, 0.045f);
    target->getComponent<CircleCollider2D>()->setIsTrigger(true);
    target->setTag("Target");
    GameObject* b = ball({0, 0});
    auto* rb = b->getComponent<Rigidbody2D>();
    rb->setVelocity({0, 2.5f});
    steps(25);  // well past the target
    auto* rec = b->getComponent<ContactRecorder>();
    auto* trec = target->getComponent<ContactRecorder>();
    EXPECT_EQ(rec->triggerEnters, std::vector<std::string>{"Target"});
    EXPECT_EQ(rec->triggerExits, std::vector<std::string>{"Target"});
    EXPECT_EQ(trec->triggerEnters, std::vector<std::string>{"Bubble"});
    EXPECT_TRUE(rec->enters.empty());
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-6f);
    EXPECT_NEAR(rb->velocity().y, 2.5f, 1e-5f);
    EXPECT_NEAR(target->transform().position().y, 0.3f, 1e-6f);
}

TEST_F(PhysicsTest, FastBallDoesNotSkipASmallTrigger) {
    // 10 units/s moves the ball 0.2 per step, four times the trigger's diameter.
    GameObject* target = bubble({0, 0.5f}, 0.025f);
    target->getComponent<CircleCollider2D>()->setIsTrigger(true);
    GameObject* b = ball({0.03f, 0}, 0.02f);
    b->getComponent<Rigidbody2D>()->setVelocity({0, 10});
    steps(10);
    EXPECT_EQ(target->getComponent<ContactRecorder>()->triggerEnters.size(), 1u);
}

TEST_F(PhysicsTest, QueriesFindExactlyTheCollidersOfTheAskedLayers) {
    GameObject* cannonBall = bubble({0, 0.2f}, 0.04f, 8);
    GameObject* hanging = bubble({0, 0.5f}, 0.04f, 9);
    GameObject* border = wall({0, 0.8f}, {1, 0.1f}, "Border");
    GameObject* other = bubble({0.05f, 0.5f}, 0.04f, 3);
    const Vec2 up{0, 1};

    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, up, 10, LayerMask::getMask({"Hanging"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), hanging);
    EXPECT_NEAR(hit.point.y, 0.46f, 1e-4f);
    EXPECT_NEAR(hit.distance, 0.46f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);

    const auto all = Physics2D::RaycastAll({0, 0}, up * 3.0f, 10, LayerMask::getMask({"CannonBase", "Border"}));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject(), cannonBall);
    EXPECT_EQ(all[1].collider->gameObject(), border);

    EXPECT_FALSE(Physics2D::Raycast({0, 0}, up, 0.3f, LayerMask::getMask({"Hanging", "Border"})))
        << "too short to reach";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, up, 10, LayerMask::getMask({"NoSuchLayer"})));

    auto over = Physics2D::OverlapCircleAll({0.02f, 0.5f}, 0.01f, LayerMask::getMask({"Hanging"}) | LayerMask::layer(3));
    ASSERT_EQ(over.size(), 2u);
    EXPECT_TRUE((over[0]->gameObject() == hanging && over[1]->gameObject() == other) ||
                (over[1]->gameObject() == hanging && over[0]->gameObject() == other));
    over = Physics2D::OverlapCircleAll({0.02f, 0.5f}, 0.01f, LayerMask::getMask({"Hanging"}));
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0]->gameObject(), hanging);
    // Circle against circle is exact: just apart, just touching.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0.2f + 0.04f + 0.011f}, 0.01f, LayerMask::layer(8)), nullptr);
    EXPECT_NE(Physics2D::OverlapCircle({0, 0.2f + 0.04f + 0.009f}, 0.01f, LayerMask::layer(8)), nullptr);
    // A ray of zero direction finds nothing.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10));
}

// The bot's probes test the listed shapes without the broad phase (and a
// circle or an upright box plainly apart or plainly overlapping without Box2D's
// distance query): they must find the very set the world's query finds, also
// for probes a hair from touching, beside a turned box and far from everything.
// The world's query tells plain circles apart the same way: it must answer as
// Box2D's test of every shape does, in the same order.
TEST_F(PhysicsTest, ListedShapesMeetWhatTheWorldQueryMeets) {
    for (int i = 0; i < 6; ++i) bubble({-0.2f + 0.08f * float(i), 0.5f + 0.01f * float(i % 2)}, 0.04f);
    wall({0.45f, 0.4f}, {0.1f, 1.2f}, "Border");
    GameObject* turned = wall({-0.3f, 0.2f}, {0.08f, 0.2f}, "Border");
    turned->transform().setRotation(30);
    steps(1);
    const LayerMask mask = LayerMask::getMask({"Hanging", "Border"});
    const auto boxes = PhysicsWorld::get().queryBoxes(mask);
    ASSERT_FALSE(boxes.empty());
    const float r = 0.02f;
    std::vector<Vec2> probes;
    for (int i = 0; i <= 80; ++i)
        for (int j = 0; j <= 60; ++j) probes.push_back({-0.5f + 0.0125f * float(i), -0.1f + 0.0125f * float(j)});
    for (float gap : {-2e-4f, -2e-5f, -1.5e-5f, -5e-6f, 0.0f, 5e-6f, 1.5e-5f, 2e-5f, 2e-4f}) {
        probes.push_back({-0.2f, 0.5f - 0.04f - r - gap});   // below the first bubble
        probes.push_back({0.45f - 0.05f - r - gap, 0.3f});   // beside the wall
        probes.push_back({0.45f - 0.05f - r - gap, 1.0f + r + gap + 0.003f});  // off the wall's corner
    }
    probes.push_back({3.0f, 9.0f});
    std::vector<Collider2D*> listed;
    int met = 0;
    for (Vec2 p : probes) {
        auto world = Physics2D::OverlapCircleAll(p, r, mask);
        PhysicsWorld::get().setShortcuts(false);  // every shape through Box2D's own test
        const auto full = Physics2D::OverlapCircleAll(p, r, mask);
        PhysicsWorld::get().setShortcuts(true);
        EXPECT_EQ(world, full) << "probe at " << p.x << ", " << p.y;
        PhysicsWorld::overlapCircleBoxes(boxes, p, r, listed);
        std::sort(world.begin(), world.end());
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, world) << "probe at " << p.x << ", " << p.y;
        met += !world.empty();
    }
    EXPECT_GT(met, 100) << "the probes meet things";
}

// The shape list is kept between calls while the world stands still: after every
// kind of change a kept list could miss (a shape moved by a step, by game code or
// by its body's transform, a layer or trigger switched without a move, colliders
// switched off, made, dropped or resized, the trigger rule changed) it must equal
// the list made afresh, field by field.
TEST_F(PhysicsTest, KeptShapeListEqualsTheFreshListAfterEveryKindOfChange) {
    const LayerMask mask = LayerMask::getMask({"CannonBase", "Hanging", "Border"});
    PhysicsWorld& world = PhysicsWorld::get();
    const auto expectFresh = [&](const char* what) {
        const PhysicsWorld::QueryBoxes kept = world.queryBoxes(mask);
        const PhysicsWorld::QueryBoxes again = world.queryBoxes(mask);
        world.setShortcuts(false);
        const PhysicsWorld::QueryBoxes fresh = world.queryBoxes(mask);
        world.setShortcuts(true);
        for (const PhysicsWorld::QueryBoxes* k : {&kept, &again}) {
            const std::vector<std::array<float, 4>>& keptBoxes = *k;
            const std::vector<std::array<float, 4>>& freshBoxes = fresh;
            EXPECT_EQ(keptBoxes, freshBoxes) << what;
            EXPECT_EQ(k->fixtures, fresh.fixtures) << what;
            EXPECT_EQ(k->children, fresh.children) << what;
            EXPECT_EQ(k->colliders, fresh.colliders) << what;
            EXPECT_EQ(k->circles, fresh.circles) << what;
            EXPECT_EQ(k->rects, fresh.rects) << what;
            EXPECT_EQ(k->start, fresh.start) << what;
            EXPECT_EQ(k->items, fresh.items) << what;
            EXPECT_EQ(std::vector<float>({k->x0, k->y0, k->cell}), std::vector<float>({fresh.x0, fresh.y0, fresh.cell})) << what;
            EXPECT_EQ(k->cols * 1000 + k->rows, fresh.cols * 1000 + fresh.rows) << what;
        }
        return fresh.colliders.size();
    };
    std::vector<GameObject*> row;
    for (int i = 0; i < 5; ++i) row.push_back(bubble({-0.2f + 0.1f * float(i), 0.5f}, 0.04f));
    GameObject* border = wall({0.45f, 0.4f}, {0.1f, 1.2f}, "Border");
    GameObject* shot = ball({0, 0});
    auto* rb = shot->getComponent<Rigidbody2D>();
    rb->setVelocity({0, 1});
    steps(1);
    EXPECT_EQ(expectFresh("as made"), 7u);
    steps(1);
    expectFresh("a step moves the ball");
    rb->setVelocity({0, 0});
    steps(1);
    expectFresh("a step that moves nothing");
    row[0]->transform().setPosition({-0.2f, 0.45f});
    Physics2D::SyncTransforms();
    expectFresh("a bubble moved by game code");
    row[1]->setLayer(0);
    EXPECT_EQ(expectFresh("a bubble off the asked layers, nothing moved"), 6u);
    row[1]->setLayer(9);
    EXPECT_EQ(expectFresh("back on an asked layer"), 7u);
    border->getComponent<BoxCollider2D>()->setIsTrigger(true);
    expectFresh("the wall turned trigger");
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(expectFresh("queries pass triggers"), 6u);
    Physics2D::queriesHitTriggers = true;
    EXPECT_EQ(expectFresh("queries meet triggers again"), 7u);
    row[2]->getComponent<CircleCollider2D>()->setEnabled(false);
    EXPECT_EQ(expectFresh("a bubble switched off"), 6u);
    row[2]->getComponent<CircleCollider2D>()->setEnabled(true);
    expectFresh("switched on again");
    row[3]->getComponent<CircleCollider2D>()->setRadius(0.03f);
    expectFresh("a bubble resized");
    GameObject::DestroyImmediate(row[4]);
    EXPECT_EQ(expectFresh("a bubble dropped"), 6u);
    bubble({0.3f, 0.7f}, 0.04f);
    EXPECT_EQ(expectFresh("a bubble made"), 7u);
    rb->setPosition({0.1f, 0.1f});
    expectFresh("the ball put elsewhere through its body");
    shot->transform().setPosition({-0.1f, 0.2f});
    Physics2D::SyncTransforms();
    expectFresh("the ball put elsewhere through its transform");
    rb->setSimulated(false);
    // Out of the broad phase: out of the list, as no world query meets it.
    EXPECT_EQ(expectFresh("the ball's body switched off"), 6u);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({-0.1f, 0.2f}, 0.05f, mask).empty());
    GameObject::DestroyImmediate(shot);
    EXPECT_EQ(expectFresh("the ball gone"), 6u);
}

// Colliders are found by their ids (contact reports and queries ask for the same few
// again and again): a gone collider is never found, ids far apart never mix.
TEST_F(PhysicsTest, CollidersAreFoundByIdUntilTheyGo) {
    std::vector<GameObject*> made;
    std::vector<uint32_t> ids;
    for (int i = 0; i < 2100; ++i) {
        made.push_back(bubble({0.01f * float(i % 50), 0.01f * float(i / 50)}, 0.004f));
        ids.push_back(made.back()->getComponent<CircleCollider2D>()->colliderId());
    }
    PhysicsWorld& w = PhysicsWorld::get();
    for (size_t i = 0; i < made.size(); ++i) ASSERT_EQ(w.colliderById(ids[i]), made[i]->getComponent<CircleCollider2D>());
    for (size_t i = 0; i < made.size(); i += 3) GameObject::DestroyImmediate(made[i]);
    for (size_t i = 0; i < made.size(); ++i) {
        Collider2D* found = w.colliderById(ids[i]);
        if (i % 3 == 0) EXPECT_EQ(found, nullptr) << i;
        else EXPECT_EQ(found, made[i]->getComponent<CircleCollider2D>()) << i;
    }
    EXPECT_EQ(w.colliderById(0), nullptr);
    EXPECT_EQ(w.colliderById(ids.back() + 1024), nullptr);
}

TEST_F(PhysicsTest, SwitchedOffColliderIsNeverReported) {
    GameObject* near = bubble({0, 0.3f}, 0.045f);
    GameObject* far = bubble({0, 0.6f}, 0.045f);
    auto* nearCol = near->getComponent<CircleCollider2D>();
    nearCol->setEnabled(false);

    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}).collider->gameObject(), far);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0.3f}, 0.01f).empty());
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0.3f}).empty());

    GameObject* b = ball({0, 0});
    b->getComponent<Rigidbody2D>()->setVelocity({0, 2.5f});
    auto* rec = b->getComponent<ContactRecorder>();
    for (int i = 0; i < 40 && rec->enters.empty(); ++i) steps(1);
    ASSERT_EQ(rec->enters.size(), 1u);
    EXPECT_EQ(rec->enters[0].other, far) << "the ball flew through the switched-off bubble";
    EXPECT_TRUE(near->getComponent<ContactRecorder>()->enters.empty());

    // An inactive object's collider is off too; switched on again, it is found.
    const LayerMask field = LayerMask::getMask({"Hanging"});
    far->setActive(false);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 10, field));
    nearCol->setEnabled(true);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}, 10, field).collider->gameObject(), near);
}

TEST_F(PhysicsTest, ColliderSwitchedOffByTheFirstHandlerIsNotReportedToTheSecond) {
    // Whichever of the two hears of the contact first switches the other's collider off.
    GameObject* target = bubble({0, 0.2f}, 0.045f);
    GameObject* b = ball({0, 0});
    auto switchOffOther = [](const Collision2D& c) { c.otherCollider->setEnabled(false); };
    b->getComponent<ContactRecorder>()->onEnter = switchOffOther;
    target->getComponent<ContactRecorder>()->onEnter = switchOffOther;
    b->getComponent<Rigidbody2D>()->setVelocity({0, 2.5f});
    steps(20);
    EXPECT_EQ(b->getComponent<ContactRecorder>()->enters.size() + target->getComponent<ContactRecorder>()->enters.size(), 1u);
}

struct TunnelCase {
    float speed;
    float angleDeg;  // from straight up
};

TEST_F(PhysicsTest, FastBallDoesNotTunnelThroughARowOfTouchingCircles) {
    const TunnelCase cases[] = {{2.5f, 0}, {8, 0}, {9.5f, 30}, {9.5f, -55}, {6, 12}, {9.5f, 3}};
    const float r = 0.045f, rowY = 0.4f;
    for (const TunnelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " angle " << c.angleDeg);
        for (int i = -12; i <= 12; ++i) bubble({i * 2 * r, rowY}, r);
        GameObject* b = ball({0.013f, 0}, 0.025f);
        const float a = c.angleDeg * kDeg2Rad;
        b->getComponent<Rigidbody2D>()->setVelocity(Vec2(-std::sin(a), std::cos(a)) * c.speed);
        auto* rec = b->getComponent<ContactRecorder>();
        float highest = -1;
        for (int i = 0; i < 30; ++i) {
            steps(1);
            highest = std::max(highest, b->transform().position().y);
        }
        EXPECT_FALSE(rec->enters.empty());
        EXPECT_LT(highest, rowY) << "the ball passed the row";
        TearDown();
    }
}

TEST_F(PhysicsTest, BallsOnAnIgnoredLayerPairPassThroughEachOther) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "ignored" : "colliding");
        Physics2D::IgnoreLayerCollision(8, 8, ignore);
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(8, 8), ignore);
        GameObject* a = ball({0, 0});
        GameObject* b = ball({0, 0.3f});
        a->getComponent<Rigidbody2D>()->setVelocity({0, 2});
        steps(15);
        EXPECT_EQ(a->getComponent<ContactRecorder>()->enters.empty(), ignore);
        EXPECT_EQ(b->getComponent<ContactRecorder>()->enters.empty(), ignore);
        TearDown();
    }
    // A matrix change also applies to a contact already touching: b is put on a new layer.
    Physics2D::IgnoreLayerCollision(8, 9, true);
    GameObject* a = ball({0, 0});
    a->getComponent<Rigidbody2D>()->setVelocity({0, 2});
    GameObject* h = bubble({0, 0.3f}, 0.045f, 0);
    steps(1);
    h->setLayer(9);
    steps(15);
    EXPECT_TRUE(a->getComponent<ContactRecorder>()->enters.empty());
}

TEST_F(PhysicsTest, DestroyingBodiesInsideAContactHandlerIsSafe) {
    // The ball lands between two bubbles: both contacts come in the same step.
    GameObject* left = bubble({-0.03f, 0.3f}, 0.03f);
    GameObject* right = bubble({0.03f, 0.3f}, 0.03f);
    const uint64_t leftId = left->instanceId(), rightId = right->instanceId();
    GameObject* b = ball({0, 0});
    auto* rec = b->getComponent<ContactRecorder>();
    GameObject* spawned = nullptr;
    rec->onEnter = [&](const Collision2D& c) {
        // Stop the ball (its body goes at once), destroy what it hit, and make a new body.
        if (auto* rb = b->getComponent<Rigidbody2D>()) rb->setEnabled(false);
        GameObject::DestroyImmediate(c.gameObject);
        if (!spawned) {
            spawned = make("copy", {0.5f, 0});
            spawned->addComponent<CircleCollider2D>(0.04f);
            spawned->addComponent<Rigidbody2D>()->setVelocity({0, -1});
        }
    };
    b->getComponent<Rigidbody2D>()->setVelocity({0, 3});
    const int bodiesBefore = PhysicsWorld::get().bodyCount();
    steps(20);
    ASSERT_FALSE(rec->enters.empty());
    EXPECT_LE(rec->enters.size(), 2u);
    const int leftAlive = GameObject::findById(leftId) ? 1 : 0;
    const int rightAlive = GameObject::findById(rightId) ? 1 : 0;
    EXPECT_EQ(leftAlive + rightAlive + int(rec->enters.size()), 2);
    // The ball stopped where it landed and stays there as a static collider.
    const float y = b->transform().position().y;
    steps(10);
    EXPECT_FLOAT_EQ(b->transform().position().y, y);
    EXPECT_EQ(Physics2D::OverlapPointAll(b->transform().position()).size(), 1u);
    ASSERT_NE(spawned, nullptr);
    EXPECT_LT(spawned->transform().position().y, -0.2f) << "a body made in a handler simulates";
    EXPECT_LE(PhysicsWorld::get().bodyCount(), bodiesBefore + 1);
}

TEST_F(PhysicsTest, StaticColliderFollowsItsTransformAndScale) {
    // A field laid out in design units under a root scaled to world units.
    GameObject* root = make("field", {0, 0});
    root->transform().setLocalScale(1.0f / 720.0f);
    GameObject* o = GameObject::create("bubble", &root->transform());
    o->transform().setLocalPosition({0, 360});
    auto* col = o->addComponent<CircleCollider2D>(30.0f);
    EXPECT_NEAR(col->worldRadius(), 30.0f / 720.0f, 1e-6f);
    EXPECT_NE(Physics2D::OverlapCircle({0, 0.5f - 29.0f / 720.0f}, 0.0001f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0.5f - 31.0f / 720.0f}, 0.0001f), nullptr);

    root->transform().setLocalPosition({0.25f, 0});  // the field scrolls
    col->setRadius(18.0f);
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0.5f}, 0.0001f), nullptr);
    EXPECT_NE(Physics2D::OverlapCircle({0.25f, 0.5f - 17.0f / 720.0f}, 0.0001f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0.25f, 0.5f - 19.0f / 720.0f}, 0.0001f), nullptr);
}

TEST_F(PhysicsTest, StaticColliderFollowsEveryKindOfMoveAfterQuietSteps) {
    GameObject* root = make("field", {0, 0});
    GameObject* holder = GameObject::create("row", &root->transform());
    GameObject* o = GameObject::create("bubble", &holder->transform());
    o->transform().setLocalPosition({0.1f, 0});
    auto* col = o->addComponent<CircleCollider2D>(0.02f);
    steps(3);  // nothing moves: the steps find nothing to push
    EXPECT_EQ(Physics2D::OverlapPointAll({0.1f, 0}).size(), 1u);

    holder->transform().setLocalRotation(90);  // a parent turns: the bubble swings to (0, 0.1)
    steps(1);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.1f, 0}).empty());
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0.1f}).size(), 1u);

    GameObject* other = make("other", {0.5f, 0.5f});
    o->transform().setParent(&other->transform(), false);  // a new parent, same local values
    steps(2);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.6f, 0.5f}).size(), 1u);

    other->transform().setLocalScale(2.0f);  // the shape grows with the parent's scale
    steps(1);
    EXPECT_NEAR(col->worldRadius(), 0.04f, 1e-6f);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.7f + 0.035f, 0.5f}).size(), 1u);

    bubble({-0.5f, -0.5f}, 0.02f);  // a collider made later joins the walk
    steps(1);
    o->transform().setPosition({-0.2f, -0.2f});
    steps(1);
    EXPECT_EQ(Physics2D::OverlapPointAll({-0.2f, -0.2f}).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapPointAll({-0.5f, -0.5f}).size(), 1u);
}

// A scene whose static shapes are moved, made, dropped and switched while no
// body exists, and then met by two balls, each touching two bubbles at once:
// the contacts, their order and the balls' paths, from a fresh world.
struct SceneRun {
    std::vector<std::string> log;
    uint64_t fullStepsWithoutBodies = 0;
};

class ShortcutTest : public PhysicsTest {
protected:
    void TearDown() override {
        PhysicsTest::TearDown();
        PhysicsWorld::get().setShortcuts(true);
    }
    GameObject* listened(GameObject* o, SceneRun& run, const int& step) {
        auto* l = o->addComponent<EventLog>();
        l->log = &run.log;
        l->step = &step;
        return o;
    }
    GameObject* fieldBubble(GameObject* root, const std::string& name, Vec2 local, SceneRun& run, const int& step) {
        GameObject* o = GameObject::create(name, &root->transform());
        o->setLayer(9);
        o->transform().setLocalPosition(local);
        o->addComponent<CircleCollider2D>(0.03f);
        return listened(o, run, step);
    }
    using Scene = void (ShortcutTest::*)(SceneRun&, int&);
    SceneRun run(Scene scene, bool shortcuts) {
        PhysicsWorld& world = PhysicsWorld::get();
        EXPECT_TRUE(world.renew()) << "the scene starts from a fresh world";
        world.setShortcuts(shortcuts);
        SceneRun run;
        int step = -1;
        (this->*scene)(run, step);
        TearDown();
        return run;
    }
    void logPlace(SceneRun& run, GameObject* o) {
        char at[100];
        std::snprintf(at, sizeof at, "%s at %.6f %.6f", o->name().c_str(), o->transform().position().x, o->transform().position().y);
        run.log.push_back(at);
    }

public:
    // Static shapes moved, made, dropped and switched while no body exists,
    // then met by two balls, each touching two bubbles in one step.
    void fieldBeforeTheShot(SceneRun& run, int& step) {
        PhysicsWorld& world = PhysicsWorld::get();
        GameObject* root = make("field", {0, 0.6f});
        std::vector<GameObject*> row;
        const char* names[] = {"b0", "b1", "b2", "b3", "b4", "b5", "b6"};
        for (int i = 0; i < 7; ++i) row.push_back(fieldBubble(root, names[i], {-0.18f + 0.06f * float(i), 0}, run, step));
        GameObject* line = listened(make("line", {0, 0.1f}, "Line", 9), run, step);
        line->addComponent<BoxCollider2D>(Vec2{0.5f, 0.01f})->setIsTrigger(true);
        steps(2);

        const uint64_t before = world.fullSteps();
        for (int k = 1; k <= 5; ++k) {  // the field comes down
            root->transform().setLocalPosition({0, 0.6f - 0.04f * float(k)});
            steps(1);
        }
        row[2]->transform().setLocalPosition({-0.06f, -0.01f});  // one bubble by itself
        line->transform().setLocalScale({1.0f, 2.0f});             // a shape made anew
        steps(1);
        GameObject::DestroyImmediate(row[6]);
        steps(1);
        fieldBubble(root, "late", {0.18f, 0}, run, step);
        steps(1);
        auto* off = row[4]->getComponent<CircleCollider2D>();
        off->setEnabled(false);
        steps(1);
        root->transform().setLocalPosition({0, 0.39f});  // moved while one is off
        off->setEnabled(true);
        row[5]->setLayer(0);  // a new layer, nothing moved
        steps(1);
        run.fullStepsWithoutBodies = world.fullSteps() - before;

        std::vector<GameObject*> balls;
        for (float x : {0.03f, -0.09f}) {
            GameObject* b = listened(ball({x, -0.1f}), run, step);
            b->setName(x > 0 ? "right" : "left");
            b->getComponent<Rigidbody2D>()->setVelocity({0, 3});
            balls.push_back(b);
        }
        for (step = 0; step < 30; ++step) steps(1);
        for (GameObject* b : balls) logPlace(run, b);
    }

    // A ball waits (made first, so Box2D numbers its shape first) while a row
    // comes down onto it in one move, two bubbles of it over the ball at once.
    // Both contacts begin in Box2D's contact pass, in the order of its list,
    // which is the order Box2D heard of the moved bubbles.
    void rowComesDownOntoABall(SceneRun& run, int& step) {
        GameObject* b = listened(ball({0, 0}), run, step);
        GameObject* root = make("field", {0, 0.5f});
        const char* names[] = {"c0", "c1", "c2", "c3"};
        for (int i = 0; i < 4; ++i) fieldBubble(root, names[i], {-0.09f + 0.06f * float(i), 0}, run, step);
        steps(2);
        step = 0;
        root->transform().setLocalPosition({0, 0.04f});
        steps(1);
        for (step = 1; step < 10; ++step) steps(1);
        logPlace(run, b);
    }
};

TEST_F(ShortcutTest, StaticShapesMovedWithNoBodyMeetLaterBallsAsAfterFullSteps) {
    const SceneRun full = run(&ShortcutTest::fieldBeforeTheShot, false);
    const SceneRun quick = run(&ShortcutTest::fieldBeforeTheShot, true);
    EXPECT_EQ(quick.log, full.log);
    EXPECT_EQ(full.fullStepsWithoutBodies, 10u);
    EXPECT_EQ(quick.fullStepsWithoutBodies, 0u) << "steps of static shapes only leave Box2D's step out";
    // The scene does what it is for: each ball meets two bubbles in one step, and crosses the line.
    auto count = [&](const std::string& part) {
        return std::count_if(full.log.begin(), full.log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_EQ(count(" enter right/"), 2);
    EXPECT_EQ(count(" enter left/"), 2);
    EXPECT_EQ(count(" trigger-enter line/"), 2);
}

TEST_F(ShortcutTest, ShapesMovedTogetherOntoABallAreMetInTheOrderOfTheFullWalk) {
    const SceneRun full = run(&ShortcutTest::rowComesDownOntoABall, false);
    const SceneRun quick = run(&ShortcutTest::rowComesDownOntoABall, true);
    EXPECT_EQ(quick.log, full.log);
    EXPECT_EQ(std::count_if(full.log.begin(), full.log.end(), [](const std::string& l) { return l.rfind("0 enter ball/", 0) == 0; }), 2)
        << "two bubbles met in one step";
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesTheColliderInPlace) {
    GameObject* b = ball({0, 0});
    auto* rb = b->getComponent<Rigidbody2D>();
    rb->setVelocity({1, 0});
    steps(10);
    GameObject::Destroy(rb);
    rb->setEnabled(false);
    const Vec2 at = b->transform().position();
    EXPECT_NEAR(at.x, 0.2f, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapPointAll(at).size(), 1u);
    b->addComponent<Rigidbody2D>()->setVelocity({0, 1});  // launched again
    steps(5);
    EXPECT_NEAR(b->transform().position().y, 0.1f, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapPointAll(b->transform().position()).size(), 1u);
}

TEST_F(PhysicsTest, EdgeWallBouncesABouncyBallWithItsSpeed) {
    GameObject* w = make("wall", {0.5f, 0}, "Border", 10);
    w->addComponent<EdgeCollider2D>(std::vector<Vec2>{{0, -1}, {0, 1}})->setBounciness(1.0f);
    GameObject* b = ball({0, 0});
    b->getComponent<Rigidbody2D>()->setVelocity({2, 1});
    steps(20);
    const Vec2 v = b->getComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, -2.0f, 1e-3f);
    EXPECT_NEAR(v.y, 1.0f, 1e-3f);
    EXPECT_EQ(b->getComponent<ContactRecorder>()->enters.size(), 1u);
}

}  // namespace
}  // namespace hp::test

#include "platform/Engine.h"

namespace hp::test {
namespace {

// Each engine in turn (a later one may live where the last one did, and hooks
// are dropped by its shutdown or one by one) gets the physics on its fixed step.
TEST(PhysicsEngineTest, TheEnginesFixedStepDrivesThePhysics) {
    for (int round = 0; round < 3; ++round) {
        EngineConfig cfg;
        cfg.headless = true;
        Engine engine(cfg);
        Physics2D::setGravity({0, 0});
        GameObject* b = GameObject::create("ball");
        b->addComponent<CircleCollider2D>(0.03f);
        b->addComponent<Rigidbody2D>()->setVelocity({0, 2.5f});
        if (round == 2) Engine::removeHook(Engine::addEndOfFrameHook([] {}));  // another hook goes
        engine.stepSeconds(0.4);
        EXPECT_NEAR(b->transform().position().y, 1.0f, 0.06f) << "engine " << round;
        GameObject::DestroyImmediate(b);
    }
}

}  // namespace
}  // namespace hp::test
