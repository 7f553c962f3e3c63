// Drawn frames of the real level screen through the software renderer at
// 720 x 1280: the field of a shipped level with the top bar and the cannon,
// and the victory popup while it animates in. Each frame is a whole engine
// step (input, physics, updates, drawing), the cost a windowed player pays.
//
// BM_UprightQuadsAreCopied guards the renderer's fast path: upright sprite
// and glyph quads must be copied as rectangles, not rasterised as triangles.
// Should an SDL update bring the slow path back, its "copy_speedup" counter
// drops to about 1 and the case reports an error in its output.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"
#include "platform/world/PhysicsWorld.h"
#include "common/Global.h"
#include "play/GameController.h"
#include "play/GameScene.h"
#include "player/DataController.h"
#include "shooter/CannonController.h"
#include "ui/GameUI.h"
#include "ui/VictoryPopup.h"

namespace {

// One engine, one data folder and one player for the whole program.
struct World {
    std::filesystem::path dir;
    std::unique_ptr<hp::Engine> engine;
    std::unique_ptr<hp::SettingsStore> store;
    std::unique_ptr<hp::DataController> data;

    World() {
        hp::Log::setStderr(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "hexpop-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        hp::DataFolder::SetOverride(dir.string());
        hp::EngineConfig c;
        c.headless = true;
        c.headlessAlwaysDraw = true;
        c.seed = 11;
        c.seedGiven = true;
        engine = std::make_unique<hp::Engine>(c);
        engine->init();
        store = std::make_unique<hp::SettingsStore>((dir / "settings.txt").string());
        data = std::make_unique<hp::DataController>(dir.string(), store.get());
        data->LoadLocal();
        hp::GameScene::RegisterScenes();
    }
    // Never destroyed: pooled objects outlive the scene and need the physics
    // world until the very end; main() leaves without running destructors.
    static World& get() {
        static World* w = new World;
        return *w;
    }
    // Opens level `n` and runs until its opening camera move is over.
    hp::GameController* open(int n) {
        hp::Global::Level = n;
        hp::SceneManager::loadScene(hp::GameScene::kName);
        engine->step();
        hp::GameController* flow = hp::GameController::instance;
        for (int i = 0; i < 600 && flow && !(flow->IsPlaying() && flow->cannon && !flow->cannon->waitCamMoving); ++i)
            engine->step();
        engine->stepFrames(30);
        return flow;
    }
};

// A frame of play: a shipped level's full field, the top bar, the cannon and the guide line.
void BM_LevelFrame(benchmark::State& state) {
    World& w = World::get();
    if (!w.open(int(state.range(0)))) {
        state.SkipWithError("the level screen did not open");
        return;
    }
    for (auto _ : state) w.engine->step();
    state.SetLabel("level " + std::to_string(state.range(0)));
}
BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);

// A level start without the frames that follow: the scene switch (the last level screen goes, the new one is
// built: field, pool templates, cannon, overlay and popups) and the components' start, which opens the level
// (its document, the bubbles from the pool, the character, the first ball) up to its first wait; then the
// start of what that spawned and one physics step.
void BM_LevelStart(benchmark::State& state) {
    World& w = World::get();
    if (!w.open(int(state.range(0)))) {
        state.SkipWithError("the level screen did not open");
        return;
    }
    for (auto _ : state) {
        hp::SceneManager::loadScene(hp::GameScene::kName);
        hp::SceneManager::endOfFrame();
        hp::GameObject::runPendingStarts();
        // What the next frame begins with: the start of what the level's opening spawned (the bubbles), and a
        // physics step (the broad phase forgets the bodies moved so far).
        hp::GameObject::runPendingStarts();
        hp::PhysicsWorld::get().step(0.02f);
    }
    state.SetLabel("level " + std::to_string(state.range(0)));
}
BENCHMARK(BM_LevelStart)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

// Frames of the victory popup's first second over level 1's field: the
// popup scales and fades in and the stars pop in one after another.
// `worst_frame_ms` is the median over the runs of each run's slowest frame.
void victoryFrames(benchmark::State& state, bool cpuBlending) {
    World& w = World::get();
    w.engine->renderer().setCpuBlending(cpuBlending);
    hp::GameController* flow = w.open(1);
    if (!flow || !flow->gameUI) {
        state.SkipWithError("the level screen did not open");
        return;
    }
    constexpr int kFrames = 60;
    int64_t frames = 0;
    std::vector<double> worst;  // each run's slowest frame, ms
    for (auto _ : state) {
        state.PauseTiming();
        flow->gameUI->ShowGameEndState(hp::GameState::Win, 3, 45670, true);
        state.ResumeTiming();
        double slowest = 0;
        for (int i = 0; i < kFrames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            w.engine->step();
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        worst.push_back(slowest);
        frames += kFrames;
        state.PauseTiming();
        flow->gameUI->victoryPopup->Hide();
        w.engine->stepFrames(90);
        state.ResumeTiming();
    }
    state.counters["frame_ms"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The slowest frame of a run (its median over the runs): the entrance's first frames.
    std::sort(worst.begin(), worst.end());
    if (!worst.empty()) state.counters["worst_frame_ms"] = worst[worst.size() / 2];
    w.engine->renderer().setCpuBlending(true);
}
void BM_VictoryPopupFrame(benchmark::State& state) { victoryFrames(state, true); }
BENCHMARK(BM_VictoryPopupFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
// The same frames with every copy and fill blended by SDL itself (the renderer's own loops off).
void BM_VictoryPopupFrameSdlBlending(benchmark::State& state) { victoryFrames(state, false); }
BENCHMARK(BM_VictoryPopupFrameSdlBlending)->Unit(benchmark::kMillisecond)->Iterations(20);

// Milliseconds to draw `n` quads of `tex` (upright or turned by a few degrees).
double quadMillis(hp::Renderer& r, hp::Texture* tex, bool upright, int n) {
    const auto t0 = std::chrono::steady_clock::now();
    r.beginFrame(hp::Color::black());
    for (int i = 0; i < n; ++i) {
        const float x = float(i % 10) * 70 + 10, y = float(i / 10 % 18) * 70 + 10;
        const float s = upright ? 0.0f : 3.0f;
        const hp::Vec2 c[4] = {{x, y}, {x + 64, y + s}, {x + 64 - s, y + 64 + s}, {x - s, y + 64}};
        r.drawQuad(tex, c, hp::Color::white());
    }
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void BM_UprightQuadsAreCopied(benchmark::State& state) {
    World& w = World::get();
    hp::GameObject::destroyScene();
    w.engine->step();
    hp::Renderer& r = w.engine->renderer();
    auto tex = hp::Texture::white(64, 64);
    double upright = 0, turned = 0;
    for (auto _ : state) {
        upright += quadMillis(r, tex.get(), true, 180);
        turned += quadMillis(r, tex.get(), false, 180);
    }
    const double speedup = upright > 0 ? turned / upright : 0;
    state.counters["copy_speedup"] = speedup;
    // Copies run several times faster than the triangle rasteriser; about 1 means the copy path is gone.
    if (speedup < 2.0)
        state.SkipWithError("upright quads are rasterised as triangles: the renderer's copy path is not taken");
}
BENCHMARK(BM_UprightQuadsAreCopied)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

// `--shots DIR`: saves the pictures the benchmarks draw (levels 1, 20 and 30,
// and the victory popup part-way and fully in) as PNGs in DIR, to compare a
// change of the drawing code against the pictures before it (tools/pngdiff).
int saveShots(const std::filesystem::path& dir) {
    World& w = World::get();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    int failures = 0;
    auto save = [&](const std::string& name) {
        std::string error;
        if (!w.engine->saveScreenshot((dir / (name + ".png")).string(), &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++failures;
        }
    };
    for (int level : {1, 20, 30}) {
        if (!w.open(level)) {
            std::fprintf(stderr, "level %d did not open\n", level);
            ++failures;
            continue;
        }
        save("level" + std::to_string(level));
    }
    hp::GameController* flow = w.open(1);
    if (!flow || !flow->gameUI) return 1;
    flow->gameUI->ShowGameEndState(hp::GameState::Win, 3, 45670, true);
    for (int frame : {5, 12, 25, 60, 120}) {
        static int done = 0;
        w.engine->stepFrames(frame - done);
        done = frame;
        save("victory_f" + std::to_string(frame));
    }
    return failures ? 1 : 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--shots") {
        const int rc = saveShots(argv[2]);
        std::fflush(stdout);
        std::fflush(stderr);
        std::error_code ec;
        std::filesystem::remove_all(World::get().dir, ec);
        std::_Exit(rc);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    std::fflush(stderr);
    std::error_code ec;
    std::filesystem::remove_all(World::get().dir, ec);
    std::_Exit(0);
}
