// Speed of the engine core's per-frame work: tweens, sequences, the pool and drawing.
#include <benchmark/benchmark.h>

#include "platform/Camera.h"
#include "platform/Coroutine.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"
#include "platform/Tween.h"

namespace {

hp::EngineConfig config(bool draw) {
    hp::EngineConfig c;
    c.headless = true;
    c.headlessAlwaysDraw = draw;
    c.seedGiven = true;
    c.seed = 1;
    return c;
}

// One frame with N objects each running an endless yoyo scale tween.
void BM_FrameWithTweens(benchmark::State& state) {
    hp::Log::setStderr(false);
    hp::Engine engine(config(false));
    for (int i = 0; i < state.range(0); ++i) {
        hp::GameObject* o = hp::GameObject::create("T");
        hp::Tweens::scale(&o->transform(), 1.2f, 0.3f).setLoops(-1, hp::LoopType::Yoyo);
    }
    for (auto _ : state) engine.step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithTweens)->Arg(100)->Arg(1000)->Arg(5000);

hp::Co ticker(int* n) {
    for (;;) {
        co_await hp::wait(0.05f);
        ++*n;
    }
}

// One frame with N timed sequences waiting (a third of them resume each frame at 60 fps).
void BM_FrameWithSequences(benchmark::State& state) {
    hp::Log::setStderr(false);
    hp::Engine engine(config(false));
    int count = 0;
    for (int i = 0; i < state.range(0); ++i) {
        hp::GameObject* o = hp::GameObject::create("S");
        hp::startCoroutine(o, ticker(&count));
        if (i % 3 == 0) engine.step();
    }
    for (auto _ : state) engine.step();
    benchmark::DoNotOptimize(count);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithSequences)->Arg(100)->Arg(1000);

// Spawning and returning pooled objects with a tween and an invoke each.
void BM_PoolRoundTrip(benchmark::State& state) {
    hp::Log::setStderr(false);
    hp::Engine engine(config(false));
    auto* pool = hp::GameObject::create("Pool")->addComponent<hp::ObjectPool>();
    pool->registerTemplate("b", [] {
        hp::GameObject* o = hp::GameObject::create("B");
        o->addComponent<hp::SpriteRenderer>();
        return o;
    });
    std::vector<hp::GameObject*> out;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            hp::GameObject* o = pool->spawn("b");
            hp::Tweens::scale(&o->transform(), 2.0f, 1.0f);
            hp::invokeAfter(o, 1.0f, [] {});
            out.push_back(o);
        }
        for (auto* o : out) pool->despawn(o);
        out.clear();
        engine.step();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PoolRoundTrip);

// A drawn headless frame (software renderer, 720 x 1280) with N sprites in view.
void BM_DrawnFrame(benchmark::State& state) {
    hp::Log::setStderr(false);
    hp::Engine engine(config(true));
    engine.init();
    hp::GameObject::create("Cam")->addComponent<hp::Camera>();
    auto tex = hp::Texture::white(64, 64);
    for (int i = 0; i < state.range(0); ++i) {
        hp::GameObject* o = hp::GameObject::create("Sprite");
        o->transform().setPosition({float(i % 9) * 0.8f - 3.2f, float(i / 9 % 16) * 0.8f - 6.0f});
        auto* s = o->addComponent<hp::SpriteRenderer>(tex);
        s->setSize({0.75f, 0.75f});
    }
    for (auto _ : state) engine.step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawnFrame)->Arg(0)->Arg(150)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
