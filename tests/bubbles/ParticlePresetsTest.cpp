// The game's particle effects: every preset builds, and a pooled one goes back
// to the pool when it ends.
#include <gtest/gtest.h>

#include "bubbles/ParticlePresets.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/WorldTestSupport.h"

namespace hp::test {
namespace {

class ParticlePresetsTest : public WorldFixture {
protected:
    void SetUp() override { Log::setStderr(false); }
};

TEST_F(ParticlePresetsTest, EveryPresetBuildsAndAPooledOneReturnsWhenDone) {
    for (const std::string& n : ParticlePresets::names()) {
        EXPECT_FALSE(ParticlePresets::parts(n).empty()) << n;
        for (const auto& s : ParticlePresets::parts(n)) EXPECT_FALSE(s.texture.empty()) << n;
    }
    EXPECT_TRUE(ParticlePresets::parts("NoSuchEffect").empty());

    GameObject* holder = make("pool", {0, 0});
    auto* pool = holder->addComponent<ObjectPool>();
    ParticlePresets::registerAll(*pool);
    GameObject* fx = pool->spawn("SparkExplosion2D", Vec2{0.2f, 0.3f});
    ASSERT_NE(fx, nullptr);
    auto* root = fx->getComponent<ParticleSystem>();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isPlaying());
    for (int i = 0; i < 100 && pool->isSpawned(fx); ++i)
        for (ParticleSystem* ps : fx->getComponentsInChildren<ParticleSystem>()) ps->simulate(0.02f);
    EXPECT_FALSE(pool->isSpawned(fx)) << "the effect went back to the pool when it ended";
}

}  // namespace
}  // namespace hp::test
