// Score bags catching the falling copies of dropped bubbles through the real
// physics: points, the pool return, the board's count of falling bubbles, and
// a copy that falls into two overlapping bags counting once.
#include <gtest/gtest.h>

#include <vector>

#include "field/BubbleController.h"
#include "bubbles/BubbleTemplates.h"
#include "bubbles/FallingBall.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/CircleCollider2D.h"
#include "platform/world/Physics2D.h"
#include "platform/world/Rigidbody2D.h"
#include "play/CountScore.h"

namespace hp::test {
namespace {

struct BagHost : CountScore::IHost {
    std::vector<float> xs;
    std::vector<int> values;
    int sounds = 0;
    void UpdateScoreBallHitBag(float posx, int value, float) override {
        xs.push_back(posx);
        values.push_back(value);
    }
    void PlayBagSound() override { ++sounds; }
};

// One engine for the whole suite: the physics world hooks itself to the
// engine it first meets, and a later engine made at the same address would
// not be stepped.
class ScoreBagTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Log::setStderr(false);
        EngineConfig c;
        c.headless = true;
        c.seed = 7;
        c.seedGiven = true;
        engine = new Engine(c);
        ASSERT_TRUE(engine->init());
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    void SetUp() override {
        Physics2D::setGravity({0, -9.8f});
        GameObject* holder = GameObject::create("Pool");
        pool = holder->addComponent<ObjectPool>();
        pool->registerTemplate(std::string(BubbleTemplates::kFallingBall), [] { return BubbleTemplates::MakeFallingBall(); });
        // The field in design pixels under a root scaled to world units.
        root = GameObject::create("Root");
        root->transform().setLocalScale(1.0f / 720.0f);
        board = GameObject::create("Field", &root->transform())->addComponent<BubbleController>();
    }
    void TearDown() override {
        GameObject::destroyScene();
        engine->step();
        Physics2D::setGravity({0, 0});
    }

    CountScore* bag(float x, int score) {
        GameObject* o = GameObject::create("Bag", &root->transform());
        o->transform().setLocalPosition({x, -400});
        o->addComponent<BoxCollider2D>(Vec2{300, 60})->setIsTrigger(true);
        auto* cs = o->addComponent<CountScore>();
        cs->score = score;
        cs->host = &host;
        return cs;
    }
    GameObject* drop(float x) {
        GameObject* copy = pool->spawn(BubbleTemplates::kFallingBall, &root->transform());
        copy->transform().setLocalPosition({x, 0});
        copy->getComponent<FallingBall>()->Track(board);  // as a drop does
        return copy;
    }

    static inline Engine* engine = nullptr;
    ObjectPool* pool = nullptr;
    GameObject* root = nullptr;
    BubbleController* board = nullptr;
    BagHost host;
};

TEST_F(ScoreBagTest, CaughtCopyScoresTheBagsPointsAndGoesBackToThePool) {
    bag(144, 50);
    GameObject* copy = drop(144);
    engine->stepSeconds(1.0);
    EXPECT_FALSE(pool->isSpawned(copy));
    EXPECT_EQ(host.values, (std::vector<int>{50}));
    EXPECT_NEAR(host.xs.at(0), 0.2f, 1e-4f);  // the bag's world x
    EXPECT_EQ(host.sounds, 1);
    EXPECT_EQ(board->FallingCount(), 0);
}

TEST_F(ScoreBagTest, CopyInTwoOverlappingBagsCountsOnce) {
    bag(100, 50);
    bag(150, 80);
    drop(125);
    engine->stepSeconds(1.0);
    EXPECT_EQ(host.values.size(), 1u);
    EXPECT_EQ(board->FallingCount(), 0);
}

TEST_F(ScoreBagTest, OtherBodiesAreNotScored) {
    bag(0, 50);
    GameObject* stray = GameObject::create("Stray", &root->transform());
    stray->addComponent<CircleCollider2D>(28.0f);
    stray->addComponent<Rigidbody2D>();
    engine->stepSeconds(1.0);
    EXPECT_TRUE(host.values.empty());
}

}  // namespace
}  // namespace hp::test
