// Particle effects: bursts, ageing, the end of a play, start delay, rates,
// looping, stop and tint; motion left for later on headless frames not drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "WorldTestSupport.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/world/LineRenderer.h"
#include "platform/world/ParticleSystem.h"

namespace hp::test {
namespace {

class ParticleSystemTest : public WorldFixture {
protected:
    void SetUp() override { Log::setStderr(false); }
    ParticleSystem* system(ParticleSettings s) {
        s.playOnAwake = false;
        return make("fx", {0, 0})->addComponent<ParticleSystem>(s);
    }
    static void run(ParticleSystem* p, float seconds, float step = 0.02f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) p->simulate(step);
    }
};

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
    run(p, 0.1f);
    for (const auto& q : p->particles()) {
        EXPECT_NEAR(q.age, 0.1f, 1e-4f) << "born during the first step";
        EXPECT_NEAR(q.position.length(), 0.1f, 1e-3f) << "moved at its start speed";
    }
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
        if (p->particleCount() > last) seen += p->particleCount() - last;
        last = p->particleCount();
    }
    EXPECT_EQ(seen, 12);
    EXPECT_TRUE(p->isPlaying());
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
    EXPECT_NEAR(p->particles()[0].position.y, -1.0f, 0.05f);
}

// On headless frames that are not drawn the particles only age and their
// motion is recorded: whenever they are looked at (here every ten frames, so
// particles born in between carry part of the record) they must be exactly
// where moving them every frame puts them, and the random source must have
// given the same draws.
TEST_F(ParticleSystemTest, MotionLeftForLaterEndsWhereFrameByFrameMotionDoes) {
    ParticleSettings s;
    s.duration = 1.0f;
    s.bursts = {{0, 10}};
    s.rateOverTime = 40;
    s.startLifetime = RangeF(0.2f, 0.9f);
    s.startSpeed = RangeF(0.5f, 2.0f);
    s.angularVelocity = RangeF(-90.0f, 90.0f);
    s.gravity = {0.3f, -2.0f};
    s.drag = 0.7f;
    struct Run {
        std::vector<std::vector<ParticleSystem::Particle>> seen;
        float nextDraw = 0;
    };
    auto play = [&](bool drawn) {
        EngineConfig c;
        c.headless = true;
        c.headlessAlwaysDraw = drawn;
        c.seed = 99;
        c.seedGiven = true;
        Engine engine(c);
        if (drawn) {
            EXPECT_TRUE(engine.init());
        }
        EXPECT_EQ(engine.drawingThisFrame(), drawn);
        ParticleSystem* p = system(s);
        p->play();
        Run r;
        for (int i = 0; i < 80; ++i) {
            p->simulate(1.0f / 60.0f);
            if (i % 10 == 9) r.seen.push_back(p->particles());
        }
        r.nextDraw = Random::value();
        return r;
    };
    const Run later = play(false), everyFrame = play(true);
    ASSERT_EQ(later.seen.size(), everyFrame.seen.size());
    for (size_t k = 0; k < later.seen.size(); ++k) {
        ASSERT_EQ(later.seen[k].size(), everyFrame.seen[k].size()) << "look " << k;
        for (size_t i = 0; i < later.seen[k].size(); ++i) {
            const auto &a = later.seen[k][i], &b = everyFrame.seen[k][i];
            EXPECT_EQ(a.position, b.position) << "look " << k << ", particle " << i;
            EXPECT_EQ(a.velocity, b.velocity) << "look " << k << ", particle " << i;
            EXPECT_EQ(a.rotation, b.rotation) << "look " << k << ", particle " << i;
            EXPECT_EQ(a.age, b.age) << "look " << k << ", particle " << i;
        }
    }
    EXPECT_GT(later.seen[3].size(), 10u) << "the rate keeps emitting between looks";
    EXPECT_EQ(later.nextDraw, everyFrame.nextDraw) << "the random source gave the same draws";
}

// A particle dies on the step on which its age, the float sum of the steps
// since its birth, reaches its lifetime, and the survivors keep their order:
// checked against a record kept apart, on headless frames drawn and not drawn,
// and looked at every step or only now and then (the count every step); with
// steps of one length and with a stretch of other steps in between.
class ParticleDeaths : public ParticleSystemTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ParticleDeaths, ParticlesDieOnTheStepTheirAgeReachesTheirLifetime) {
    ParticleSettings s;
    s.duration = 1.5f;
    s.bursts = {{0, 25}, {0.4f, 15}};
    s.rateOverTime = 70;
    s.startLifetime = RangeF(0.05f, 0.6f);  // up to 36 steps; from step 20 on, longer lives (below)
    s.startSpeed = RangeF(0.5f, 2.0f);
    const bool mixed = GetParam();
    const int steps = 160;
    auto dtOf = [mixed](int step) {
        if (mixed && step >= 40 && step < 60) return step % 3 == 0 ? 1.0f / 30.0f : 1.0f / 45.0f;
        return 1.0f / 60.0f;
    };
    struct Seen {
        std::vector<int> counts;                                   // every step
        std::vector<std::vector<ParticleSystem::Particle>> looks;  // where looked at
        bool playing = true;
    };
    auto play = [&](bool drawn, int lookEvery) {
        EngineConfig c;
        c.headless = true;
        c.headlessAlwaysDraw = drawn;
        c.seed = 5;
        c.seedGiven = true;
        Engine engine(c);
        if (drawn) {
            EXPECT_TRUE(engine.init());
        }
        ParticleSystem* p = system(s);
        p->play();
        Seen seen;
        for (int step = 0; step < steps; ++step) {
            // Lives of up to 96 steps, while shorter ones wait to die: the
            // record of deaths to come grows.
            if (step == 20) p->settings().startLifetime = RangeF(0.9f, 1.6f);
            p->simulate(dtOf(step));
            seen.counts.push_back(p->particleCount());
            seen.looks.push_back(step % lookEvery == lookEvery - 1 ? p->particles()
                                                                   : std::vector<ParticleSystem::Particle>{});
        }
        for (int step = 0; step < 60 && p->isPlaying(); ++step) p->simulate(dtOf(0));
        seen.playing = p->isPlaying();
        GameObject::DestroyImmediate(p->gameObject());
        return seen;
    };

    // Every step looked at: each particle against its own sum of the steps.
    const Seen every = play(false, 1);
    struct Kept {
        float lifetime, age;
    };
    std::vector<Kept> kept;  // in emission order
    int died = 0;
    for (int step = 0; step < steps; ++step) {
        std::vector<Kept> next;
        for (Kept k : kept) {
            k.age += dtOf(step);
            if (k.age < k.lifetime) next.push_back(k);
            else ++died;
        }
        const auto& now = every.looks[size_t(step)];
        ASSERT_GE(now.size(), next.size()) << "step " << step;
        for (size_t i = next.size(); i < now.size(); ++i) next.push_back({now[i].lifetime, now[i].age});  // born now
        kept = next;
        ASSERT_EQ(now.size(), kept.size()) << "step " << step;
        ASSERT_EQ(every.counts[size_t(step)], int(kept.size())) << "step " << step;
        for (size_t i = 0; i < now.size(); ++i) {
            ASSERT_EQ(now[i].lifetime, kept[i].lifetime) << "step " << step << ", particle " << i;
            ASSERT_EQ(now[i].age, kept[i].age) << "step " << step << ", particle " << i;
        }
    }
    EXPECT_GT(died, 100) << "many died along the way";
    EXPECT_FALSE(every.playing);

    for (auto [drawn, lookEvery] : {std::pair{false, 7}, std::pair{false, 1000}, std::pair{true, 1}, std::pair{true, 5}}) {
        const Seen other = play(drawn, lookEvery);
        EXPECT_EQ(other.counts, every.counts) << (drawn ? "drawn" : "not drawn") << ", looked at every " << lookEvery;
        EXPECT_FALSE(other.playing) << "the play ends when the last particle dies";
        for (size_t k = 0; k < other.looks.size(); ++k) {
            if (other.looks[k].empty()) continue;
            ASSERT_EQ(other.looks[k].size(), every.looks[k].size()) << "step " << k;
            for (size_t i = 0; i < other.looks[k].size(); ++i) {
                EXPECT_EQ(other.looks[k][i].lifetime, every.looks[k][i].lifetime) << "step " << k << ", particle " << i;
                EXPECT_EQ(other.looks[k][i].age, every.looks[k][i].age) << "step " << k << ", particle " << i;
                EXPECT_EQ(other.looks[k][i].position, every.looks[k][i].position) << "step " << k << ", particle " << i;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, ParticleDeaths, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "MixedSteps" : "EqualSteps"; });

// A world-space emitter turns and scales with its object: each particle of
// one emission starts on the scaled edge and flies along the turned direction.
TEST_F(ParticleSystemTest, WorldSpaceEmitterTurnsAndScalesWithItsObject) {
    ParticleSettings s = burstOf(8, 1.0f);
    s.worldSpace = true;
    s.shapeRadius = 1.0f;
    s.emitFromEdge = true;
    s.direction = 0;
    s.arc = 0;
    ParticleSystem* p = system(s);
    p->transform()->setPosition({3, -2});
    p->transform()->setRotation(90);
    p->transform()->setLocalScale(Vec2{2, 0.5f});
    p->play();
    p->simulate(1e-6f);
    ASSERT_EQ(p->particleCount(), 8);
    for (const auto& q : p->particles()) {
        EXPECT_NEAR(Vec2::distance(q.position, {3, -2}), 2.0f, 1e-3f) << "the larger scale of the object";
        EXPECT_NEAR(q.velocity.x, 0.0f, 1e-5f);
        EXPECT_NEAR(q.velocity.y, 1.0f, 1e-5f) << "direction 0 turned by the object's 90 degrees";
    }
    p->transform()->setRotation(180);
    p->emit(3);
    for (int i = 8; i < 11; ++i) EXPECT_NEAR(p->particles()[size_t(i)].velocity.x, -1.0f, 1e-5f) << "the pose of the emission";
}

// A particle's start values come from its own draws of the one random
// stream, in a fixed order (the bot's results depend on the draws), whenever
// they are first looked at: here after three emissions from three poses and
// a change of the tint in between, against values drawn by hand.
TEST_F(ParticleSystemTest, StartValuesComeFromTheDrawsInTheirOrderWhenFirstLookedAt) {
    ParticleSettings s;
    s.worldSpace = true;
    s.shapeRadius = 0.4f;
    s.direction = 30;
    s.arc = 120;
    s.startSpeed = RangeF(0.5f, 2.0f);
    s.startLifetime = RangeF(0.5f, 3.0f);
    s.startSize = RangeF(0.02f, 0.06f);
    s.startRotation = RangeF(0, 360);
    s.angularVelocity = RangeF(-90, 90);
    s.randomBetweenColors = true;
    s.startColor = Color(1, 0.5f, 0.25f, 1);
    s.startColor2 = Color(0.2f, 0.9f, 1, 0.5f);
    s.palette = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 0.5f)};
    s.maxParticles = 1000;
    struct Pose {
        Vec2 at;
        float rot;
        Vec2 scale;
        int count;
    };
    const Pose poses[] = {{{1, 2}, 0, {1, 1}, 3}, {{-2, 0.5f}, 45, {2, 0.5f}, 4}, {{0, -1}, -120, {0.5f, 0.5f}, 2}};
    for (bool drawnFrames : {false, true}) {
        EngineConfig c;
        c.headless = true;
        c.headlessAlwaysDraw = drawnFrames;
        Engine engine(c);
        ParticleSystem* p = system(s);
        Random::seed(31);
        for (const Pose& q : poses) {
            p->transform()->setPosition(q.at);
            p->transform()->setRotation(q.rot);
            p->transform()->setLocalScale(q.scale);
            p->emit(q.count);
        }
        p->setStartColor(Color(0.5f, 0.5f, 0.5f, 1));  // for particles emitted from now on
        const float next = Random::value();
        const std::vector<ParticleSystem::Particle> seen = p->particles();

        // The same draws by hand, particle after particle.
        Random::seed(31);
        size_t i = 0;
        for (const Pose& q : poses) {
            const float turn = q.rot * kDeg2Rad, scale = std::max(q.scale.x, q.scale.y);
            for (int k = 0; k < q.count; ++k, ++i) {
                ASSERT_LT(i, seen.size());
                const ParticleSystem::Particle& got = seen[i];
                const float a = Random::range(0.0f, 2 * kPi);
                const float r = s.shapeRadius * std::sqrt(Random::value());
                const float dir = s.direction + Random::range(-0.5f, 0.5f) * s.arc + q.rot;
                const float speed = Random::range(0.5f, 2.0f);
                const float life = Random::range(0.5f, 3.0f);
                const float size = Random::range(0.02f, 0.06f);
                const float rot = Random::range(0.0f, 360.0f);
                const float spin = Random::range(-90.0f, 90.0f);
                const Color tint = Color::lerp(s.startColor, s.startColor2, Random::value());
                const Color pal = s.palette[size_t(Random::range(0, 3))];
                const Vec2 off{std::cos(a) * r, std::sin(a) * r};
                const Vec2 turned{off.x * std::cos(turn) - off.y * std::sin(turn), off.x * std::sin(turn) + off.y * std::cos(turn)};
                EXPECT_EQ(got.position, q.at + turned * scale) << "particle " << i;
                EXPECT_EQ(got.velocity, Vec2(std::cos(dir * kDeg2Rad), std::sin(dir * kDeg2Rad)) * speed) << "particle " << i;
                EXPECT_EQ(got.lifetime, life) << "particle " << i;
                EXPECT_EQ(got.size, size) << "particle " << i;
                EXPECT_EQ(got.rotation, rot) << "particle " << i;
                EXPECT_EQ(got.angularVelocity, spin) << "particle " << i;
                EXPECT_EQ(got.color, Color(tint.r * pal.r, tint.g * pal.g, tint.b * pal.b, tint.a * pal.a)) << "particle " << i;
            }
        }
        EXPECT_EQ(seen.size(), i);
        EXPECT_EQ(Random::value(), next) << "no draw more or less";
        GameObject::DestroyImmediate(p->gameObject());
    }
}

// A system with nothing left to play or move leaves the frame pass: played or
// emitted into again, from outside the frame loop or by a component in it, it
// runs again in the frame loop and ends again.
struct PlaysInUpdate : Component {
    ParticleSystem* target = nullptr;
    bool playNow = false;
    void update(float) override {
        if (std::exchange(playNow, false)) target->play();
    }
};

TEST_F(ParticleSystemTest, AnIdleSystemRunsAgainWhenPlayedOrEmittedInto) {
    EngineConfig c;
    c.headless = true;
    Engine engine(c);
    ParticleSettings s = burstOf(6, 0.2f);  // 0.5 s of play
    GameObject* before = make("before", {0, 0});
    auto* early = before->addComponent<PlaysInUpdate>();
    ParticleSystem* p = system(s);
    auto* late = make("after", {0, 0})->addComponent<PlaysInUpdate>();
    early->target = late->target = p;
    auto runOut = [&](const char* what) {
        engine.stepFrames(2);
        EXPECT_TRUE(p->isPlaying()) << what;
        EXPECT_EQ(p->particleCount(), 6) << what;
        engine.stepSeconds(1.0);
        EXPECT_FALSE(p->isPlaying()) << what << ": ended in the frame loop";
        EXPECT_EQ(p->particleCount(), 0) << what;
        engine.stepFrames(5);  // idle
    };
    p->play();
    runOut("played from outside");
    early->playNow = true;
    runOut("played by a component before it in the pass");
    late->playNow = true;
    runOut("played by a component after it in the pass");
    p->emit(4);
    EXPECT_EQ(p->particleCount(), 4);
    engine.stepSeconds(0.5);
    EXPECT_EQ(p->particleCount(), 0) << "emitted into while idle: the particles aged and died in the frame loop";
    p->gameObject()->setActive(false);
    p->gameObject()->setActive(true);
    p->play();
    runOut("played after being switched off and on");
}

TEST(LineRendererTest, TextureRepeatsAlongTheLineAndScrolls) {
    GameObject* o = GameObject::create("line");
    auto* line = o->addComponent<LineRenderer>();
    line->setPositions({{0, 0}, {0, 0.5f}, {0.25f, 0.5f}});
    line->setWidth(0.05f);
    line->textureScale = {1.0f / 0.05f, 1};  // one square repeat per width
    EXPECT_NEAR(line->length(), 0.75f, 1e-6f);
    auto mesh = line->buildMesh();
    EXPECT_EQ(mesh.indices.size(), 15u * 6u) << "15 repeats of the dot";
    for (Vec2 uv : mesh.uvs) {
        EXPECT_GE(uv.x, -1e-4f);
        EXPECT_LE(uv.x, 1.0f + 1e-4f);
    }
    // Scrolling shifts where the pieces are cut (each segment gains a partial
    // piece: 11 + 6), u still within [0, 1].
    line->scrollSpeed = {-0.04f * 60, 0};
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
    GameObject::DestroyImmediate(o);
}

}  // namespace
}  // namespace hp::test
