// Particle effects: bursts, ageing, the end of a play, start delay, rates,
// looping, stop, tint and the pooled presets.
#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/world/LineRenderer.h"
#include "platform/world/ParticlePresets.h"
#include "platform/world/ParticleSystem.h"

namespace hp::test {
namespace {

class ParticleSystemTest : public WorldFixture {
protected:
    void SetUp() override { Log::setStderr(false); }
    ParticleSystem* system(ParticleSettings s) {
        // Nothing starts by itself, so each test chooses the moment of play() and steps the time
        // by hand. The settings come in by value, so the caller's copy stays as it was.
        s.playOnAwake = false;
        return make("fx", {0, 0})->addComponent<ParticleSystem>(s);
    }
    // Steps the system until the given time is covered. The margin of 1e-4 keeps rounding in t
    // from adding a step: 0.1 s makes five steps of 0.02. A time that is no multiple of the step
    // is rounded up, so 0.25 s makes 13 steps, or 0.26 s.
    static void run(ParticleSystem* p, float seconds, float step = 0.02f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) p->simulate(step);
    }
};

// One burst of n particles at time 0. At speed 1 the distance travelled equals the age, which
// makes positions easy to check.
ParticleSettings burstOf(int n, float life) {
    ParticleSettings s;
    s.duration = 0.5f;
    s.bursts = {{0, n}};
    s.startLifetime = life;
    s.startSpeed = 1.0f;
    return s;
}

TEST_F(ParticleSystemTest, BurstEmitsAgesAndEnds) {
    ParticleSystem* p = system(burstOf(12, 0.3f));
    EXPECT_FALSE(p->isPlaying());
    p->play();
    EXPECT_TRUE(p->isPlaying());
    p->simulate(0.02f);
    EXPECT_EQ(p->particleCount(), 12);
    // By now 0.12 s have been simulated, but the particles are 0.1 s old, as the step in which
    // they are born does not age them.
    run(p, 0.1f);
    for (const auto& q : p->particles()) {
        EXPECT_NEAR(q.age, 0.1f, 1e-4f) << "born during the first step";
        EXPECT_NEAR(q.position.length(), 0.1f, 1e-3f) << "moved at its start speed";
    }
    // The time is now 0.38 s: past the particles' life of 0.3 s, but short of the duration of 0.5
    // s. So the system still plays with no particle left, and the next 0.3 s take it over the end.
    run(p, 0.25f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isPlaying()) << "emission lasts its duration";
    run(p, 0.3f);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, StartDelayHoldsEmissionBack) {
    ParticleSettings s = burstOf(5, 1.0f);
    s.startDelay = 0.3f;
    ParticleSystem* p = system(s);
    p->play();
    // 14 steps stop just short of the delay of 0.3 s, and two more reach 0.32 s. The system counts
    // as playing while it waits.
    run(p, 0.28f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isPlaying());
    run(p, 0.04f);
    EXPECT_EQ(p->particleCount(), 5);
}

TEST_F(ParticleSystemTest, RateEmitsOverTheDurationOnly) {
    ParticleSettings s;
    s.duration = 1.0f;
    s.rateOverTime = 50;
    s.startLifetime = 5.0f;
    ParticleSystem* p = system(s);
    p->play();
    // 50 a second for 1 s makes 50. With a life of 5 s none has died after 2 s, and emission
    // running past the duration would give about 100.
    run(p, 2.0f);
    EXPECT_NEAR(p->particleCount(), 50, 1);
    EXPECT_FALSE(p->isEmitting());
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsUntilStopped) {
    ParticleSettings s = burstOf(3, 0.1f);
    s.looping = true;
    s.duration = 0.5f;
    ParticleSystem* p = system(s);
    p->play();
    int seen = 0, last = 0;
    for (int i = 0; i < 100; ++i) {  // 2 s: four rounds
        p->simulate(0.02f);
        // Adds up the rises in the count. This works because a life of 0.1 s is shorter than a
        // round of 0.5 s: each burst is gone before the next, so four rounds of 3 give 12.
        if (p->particleCount() > last) seen += p->particleCount() - last;
        last = p->particleCount();
    }
    EXPECT_EQ(seen, 12);
    EXPECT_TRUE(p->isPlaying());
    // Without clearing, living particles may age out, so the run of 0.2 s outlasts their life of
    // 0.1 s.
    p->stop();
    run(p, 0.2f);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopWithClearEndsAtOnceAndTintColoursNewParticles) {
    ParticleSystem* p = system(burstOf(4, 1.0f));
    p->setStartColor(Color(1, 0, 0, 1));
    p->play();
    p->simulate(0.02f);
    for (const auto& q : p->particles()) EXPECT_EQ(q.color, Color(1, 0, 0, 1));
    // The particles are 0.02 s into a life of 1 s, so a count of 0 straight away can come from the
    // clearing alone.
    p->stop(true, true);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityAndMaxParticlesApply) {
    ParticleSettings s = burstOf(500, 2.0f);
    s.maxParticles = 40;
    s.startSpeed = 0.0f;
    s.gravity = {0, -2};
    ParticleSystem* p = system(s);
    p->play();
    run(p, 1.0f);
    EXPECT_EQ(p->particleCount(), 40);
    // Half of 2 times 1 squared gives a fall of 1. The tolerance covers the stepwise sum and the
    // first step, in which the particles are born and do not move.
    EXPECT_NEAR(p->particles()[0].position.y, -1.0f, 0.05f);
}

TEST_F(ParticleSystemTest, TheWinBonusBurstIsBrightAndDrawsLikeTheFireball) {
    // It goes off against a pastel sky: no dark colour at any age, no smoke picture.
    const auto bonus = ParticlePresets::parts("effect_win_bonus");
    ASSERT_FALSE(bonus.empty());
    // Takes the mean of the three channels and ignores alpha. Pure red has a mean of 0.33 and
    // fails, while (1, 0.8, 0.2) has 0.67 and passes.
    auto bright = [](Color c) { return (c.r + c.g + c.b) / 3 >= 0.6f; };
    for (const ParticleSettings& s : bonus) {
        EXPECT_NE(s.texture, "Pictures/particle_smoke");
        EXPECT_TRUE(bright(s.startColor));
        for (Color c : s.palette) EXPECT_TRUE(bright(c));
        for (const auto& k : s.colorOverLifetime.keys) EXPECT_TRUE(bright(k.c)) << "a dark key at " << k.t;
    }
    // It replaced the fireball of the win show keeping its shape, so a run draws the same random numbers.
    const auto fire = ParticlePresets::parts("ExplosionFireballFire");
    // The sizes must match before the loop uses one index for both lists. Colours and textures may
    // differ, but a change to the number of parts, bursts, particles in a burst or palette entries
    // fails here.
    ASSERT_EQ(bonus.size(), fire.size());
    for (size_t i = 0; i < fire.size(); ++i) {
        ASSERT_EQ(bonus[i].bursts.size(), fire[i].bursts.size()) << i;
        for (size_t b = 0; b < fire[i].bursts.size(); ++b) EXPECT_EQ(bonus[i].bursts[b].count, fire[i].bursts[b].count);
        EXPECT_EQ(bonus[i].palette.size(), fire[i].palette.size()) << i;
    }
}

TEST_F(ParticleSystemTest, EveryPresetBuildsAndAPooledOneReturnsWhenDone) {
    for (const std::string& n : ParticlePresets::names()) {
        EXPECT_FALSE(ParticlePresets::parts(n).empty()) << n;
        for (const auto& s : ParticlePresets::parts(n)) EXPECT_FALSE(s.texture.empty()) << n;
    }
    EXPECT_TRUE(ParticlePresets::parts("NoSuchEffect").empty());

    GameObject* holder = make("pool", {0, 0});
    auto* pool = holder->addComponent<ObjectPool>();
    // The presets must be known to the pool before one can be spawned by name.
    ParticlePresets::registerAll(*pool);
    GameObject* fx = pool->spawn("SparkExplosion2D", Vec2{0.2f, 0.3f});
    ASSERT_NE(fx, nullptr);
    auto* root = fx->getComponent<ParticleSystem>();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isPlaying());
    // The parts are stepped by hand for at most 100 rounds, or 2 s. The check before each round
    // stops the loop once the effect has gone back, and an effect that never ends fails below
    // instead of hanging.
    for (int i = 0; i < 100 && pool->isSpawned(fx); ++i)
        for (ParticleSystem* ps : fx->getComponentsInChildren<ParticleSystem>()) ps->simulate(0.02f);
    EXPECT_FALSE(pool->isSpawned(fx)) << "the effect went back to the pool when it ended";
}

TEST(LineRendererTest, TextureRepeatsAlongTheLineAndScrolls) {
    GameObject* o = GameObject::create("line");
    auto* line = o->addComponent<LineRenderer>();
    // The two segments are 0.5 and 0.25 long. At 20 repeats per unit that makes 10 and 5 pieces,
    // each a quad of 6 indices.
    line->setPositions({{0, 0}, {0, 0.5f}, {0.25f, 0.5f}});
    line->setWidth(0.05f);
    line->textureScale = {1.0f / 0.05f, 1};  // one square repeat per width
    EXPECT_NEAR(line->length(), 0.75f, 1e-6f);
    auto mesh = line->buildMesh();
    EXPECT_EQ(mesh.indices.size(), 15u * 6u) << "15 repeats of the dot";
    // The line is cut at the borders of the repeats, so u never has to leave the range from 0 to
    // 1.
    for (Vec2 uv : mesh.uvs) {
        EXPECT_GE(uv.x, -1e-4f);
        EXPECT_LE(uv.x, 1.0f + 1e-4f);
    }
    // Scrolling shifts where the pieces are cut (each segment gains a partial
    // piece: 11 + 6), u still within [0, 1].
    line->scrollSpeed = {-0.04f * 60, 0};
    // The speed is -2.4 a second, and 5.5 frames of 1/60 s move the offset by -0.22.
    line->update(1.0f / 60 * 5.5f);
    EXPECT_NEAR(line->textureOffset.x, -0.22f, 1e-5f);
    mesh = line->buildMesh();
    EXPECT_EQ(mesh.indices.size(), 17u * 6u);
    for (Vec2 uv : mesh.uvs) {
        EXPECT_GE(uv.x, -1e-4f);
        EXPECT_LE(uv.x, 1.0f + 1e-4f);
    }
    // Width across: the first quad spans the line's width.
    EXPECT_NEAR(Vec2::distance(mesh.positions[0], mesh.positions[3]), 0.05f, 1e-5f);
    // There is no fixture here to clear the scene, so the test removes its own object.
    GameObject::DestroyImmediate(o);
}

}  // namespace
}  // namespace hp::test
