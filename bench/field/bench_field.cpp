// The cost of the field's simulation, headless, frames stepped as fast as
// the machine allows: one shot on a full 11 x 20 field from launch until it
// has settled, and the pop of a 60-bubble group that drops 100 more. The
// counters give the frames of game time simulated and the simulated frames
// per second of CPU.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "FieldBenchSupport.h"
#include "board/BubbleMatrixControllerHelper.h"
#include "bubbles/BaseBubble.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Random.h"
#include "platform/world/CircleCollider2D.h"

namespace hp::bench {
namespace {

// One engine for the program, left to the end of the process (the engine
// layer's static state may be gone before a static engine would be destroyed).
Engine& engine() {
    static Engine* e = [] {
        Log::setStderr(false);
        EngineConfig c;
        c.headless = true;
        c.headlessFps = 60;
        c.seed = 7;
        c.seedGiven = true;
        return new Engine(c);
    }();
    return *e;
}

// Puts every copy back into the (warm) pool and sets the level up again, as a
// new level start would; returns a red ball waiting at the muzzle.
BaseBubble* Restart(FieldScene& scene, QuietHooks& hooks, const XMLLevel& level) {
    engine().stepSeconds(1.0);  // effects of the last run end
    scene.pool->despawnAll();
    scene.camera->setLocalPosition({0, 0});
    hooks.resets = 0;
    BubbleController* ctl = scene.controller;
    ctl->SetUpLevel(level);
    ctl->SetCameraDistance();
    ctl->enableBallCollidersInCamera();
    BaseBubble* ball = ctl->SpawnBubbleOfType(BubbleType::Color, true);
    ball->transform()->setPosition(hooks.muzzle->position());
    ball->collider->setRadius(18);
    engine().step();
    return ball;
}

bool settled(const BubbleController& ctl, const QuietHooks& hooks) {
    return hooks.resets > 0 && ctl.IsQuiet();
}

// Steps until the field has settled (at most 20 s of game time); returns the frames stepped.
int runUntilSettled(const BubbleController& ctl, const QuietHooks& hooks) {
    int frames = 0;
    while (!settled(ctl, hooks) && frames < 1200) {
        engine().step();
        ++frames;
    }
    return frames;
}

void report(benchmark::State& state, double frames, double seconds) {
    state.counters["frames_per_run"] = frames / double(state.iterations());
    state.counters["sim_frames_per_cpu_s"] = seconds > 0 ? frames / seconds : 0;
    state.counters["cpu_ms_per_run"] = 1000.0 * seconds / double(state.iterations());
}

// Rows alternate red and blue; row 19 is red: a red shot under it pops the row.
void BM_ShotOnFullField(benchmark::State& state) {
    engine();
    std::vector<int> colors;
    for (int r = 0; r < 20; ++r) colors.push_back(r % 2 ? 1 : 2);
    const XMLLevel level = StripedLevel(colors);
    QuietHooks hooks;
    FieldScene scene = BuildField(hooks);
    BubbleController* ctl = scene.controller;
    double frames = 0, seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BaseBubble* ball = Restart(scene, hooks, level);
        ball->SetColor(BubbleColor::Red);
        const Vec2 target = scene.spawnField->localToWorld(
            BubbleMatrixControllerHelper::PositionForCell(19, 4, ctl->Geometry()));
        state.ResumeTiming();

        const auto t0 = std::chrono::steady_clock::now();
        ball->Move((target - hooks.muzzle->position()).normalized() * 2.5f);
        frames += runUntilSettled(*ctl, hooks);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    report(state, frames, seconds);
    GameObject::destroyScene();
    engine().step();
}
BENCHMARK(BM_ShotOnFullField)->Unit(benchmark::kMillisecond)->Iterations(50);

// The frame loop with a full, resting 11 x 20 field: the floor under every shot.
void BM_IdleFrameFullField(benchmark::State& state) {
    engine();
    std::vector<int> colors;
    for (int r = 0; r < 20; ++r) colors.push_back(r % 2 ? 1 : 2);
    QuietHooks hooks;
    FieldScene scene = BuildField(hooks);
    scene.controller->SetUpLevel(StripedLevel(colors));
    scene.controller->SetCameraDistance();
    scene.controller->enableBallCollidersInCamera();
    engine().stepFrames(10);
    for (auto _ : state) engine().step();
    GameObject::destroyScene();
    engine().step();
}
BENCHMARK(BM_IdleFrameFullField)->Unit(benchmark::kMicrosecond);

// Row 0 blue (the anchors), rows 1..6 red (63 bubbles), rows 7..15 green (95) and
// row 16 green: the reds pop one every 0.05 s and everything under them falls.
void BM_PopGroupAndDrop(benchmark::State& state) {
    engine();
    std::vector<int> colors{2, 1, 1, 1, 1, 1, 1};
    for (int r = 7; r < 17; ++r) colors.push_back(4);
    const XMLLevel level = StripedLevel(colors);
    QuietHooks hooks;
    FieldScene scene = BuildField(hooks);
    BubbleController* ctl = scene.controller;
    double frames = 0, seconds = 0;
    int popped = 0, dropped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Restart(scene, hooks, level);
        BubbleController::BubbleList group;
        for (IMatrixBubble* m : ctl->Matrix().GetColorCluster(ctl->Matrix().GetBubble(1, 0)))
            group.push_back(BaseBubble::From(m));
        const int before = int(ctl->BubblesList().size());
        hooks.resets = 1;
        state.ResumeTiming();

        const auto t0 = std::chrono::steady_clock::now();
        ctl->DestroyCluster2(group, true);
        frames += runUntilSettled(*ctl, hooks);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

        state.PauseTiming();
        popped = int(group.size());
        dropped = before - popped - int(ctl->BubblesList().size());
        state.ResumeTiming();
    }
    report(state, frames, seconds);
    state.counters["popped"] = popped;
    state.counters["dropped"] = dropped;
    GameObject::destroyScene();
    engine().step();
}
BENCHMARK(BM_PopGroupAndDrop)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace hp::bench

BENCHMARK_MAIN();
