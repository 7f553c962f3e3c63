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

TEST_F(ParticlePresetsTest, TheWinBonusBurstIsBrightAndDrawsLikeTheFireball) {
    // It goes off against a pastel sky: no dark colour at any age, no smoke picture.
    const auto bonus = ParticlePresets::parts("effect_win_bonus");
    ASSERT_FALSE(bonus.empty());
    auto bright = [](Color c) { return (c.r + c.g + c.b) / 3 >= 0.6f; };
    for (const ParticleSettings& s : bonus) {
        EXPECT_NE(s.texture, "Pictures/particle_smoke");
        EXPECT_TRUE(bright(s.startColor));
        for (Color c : s.palette) EXPECT_TRUE(bright(c));
        for (const auto& k : s.colorOverLifetime.keys) EXPECT_TRUE(bright(k.c)) << "a dark key at " << k.t;
    }
    // It replaced the fireball of the win show keeping its shape, so a run draws the same random numbers.
    const auto fire = ParticlePresets::parts("ExplosionFireballFire");
    ASSERT_EQ(bonus.size(), fire.size());
    for (size_t i = 0; i < fire.size(); ++i) {
        ASSERT_EQ(bonus[i].bursts.size(), fire[i].bursts.size()) << i;
        for (size_t b = 0; b < fire[i].bursts.size(); ++b) EXPECT_EQ(bonus[i].bursts[b].count, fire[i].bursts[b].count);
        EXPECT_EQ(bonus[i].palette.size(), fire[i].palette.size()) << i;
    }
}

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

// Every effect made (the pool makes many of each) carries its parts' settings, root first.
TEST_F(ParticlePresetsTest, EachEffectMadeCarriesItsPartsEveryTime) {
    for (const std::string& n : ParticlePresets::names()) {
        const auto parts = ParticlePresets::parts(n);
        for (int copy = 0; copy < 2; ++copy) {
            GameObject* fx = ParticlePresets::create(n);
            ASSERT_NE(fx, nullptr) << n;
            const auto systems = fx->getComponentsInChildren<ParticleSystem>(true);
            ASSERT_EQ(systems.size(), parts.size()) << n;
            EXPECT_EQ(systems[0]->gameObject(), fx) << n;
            for (size_t i = 0; i < parts.size(); ++i) {
                const ParticleSettings& s = systems[i]->settings();
                EXPECT_EQ(s.texture, parts[i].texture) << n << " part " << i;
                EXPECT_EQ(s.maxParticles, parts[i].maxParticles) << n << " part " << i;
                EXPECT_EQ(s.bursts.size(), parts[i].bursts.size()) << n << " part " << i;
                EXPECT_EQ(s.startColor, parts[i].startColor) << n << " part " << i;
                EXPECT_EQ(s.despawnWhenDone, parts[i].despawnWhenDone) << n << " part " << i;
            }
            GameObject::DestroyImmediate(fx);
        }
    }
    EXPECT_EQ(ParticlePresets::create("NoSuchEffect"), nullptr);
}

}  // namespace
}  // namespace hp::test
