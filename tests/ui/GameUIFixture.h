#pragma once
// A headless engine with the level screen's overlay for one test: a settings
// store in a temporary folder, a listener that records what the overlay asks
// of the level flow, and taps and keys sent through the input queue.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "ui/GameUI.h"
#include "ui/IGameUIListener.h"
#include "ui/UIButtonSimple.h"

namespace hp::test {

// Counts every call of the level flow's side.
struct RecordingFlow : IGameUIListener {
    int replay = 0, next = 0, home = 0, quit = 0, defeats = 0, rate = 0, adRequests = 0;
    bool playing = true;
    // Holds the advert reports instead of answering at once when set.
    bool holdAds = false;
    std::vector<std::function<void(SaveMeAdResult)>> pendingAds;
    std::vector<std::string> screens;

    void OnReplayButton() override { ++replay; }
    void NextLevel() override { ++next; }
    void BackToHome() override { ++home; }
    void QuitGame() override { ++quit; }
    bool IsLevelPlaying() const override { return playing; }
    void OnSaveMeWatchAd(std::function<void(SaveMeAdResult)> report) override {
        ++adRequests;
        if (holdAds)
            pendingAds.push_back(std::move(report));
        else
            report(SaveMeAdResult::Rewarded);
    }
    void OnDefeatShown() override { ++defeats; }
    void OnRateGame() override { ++rate; }
    void OnScreenShown(const std::string& screen, const std::string&) override { screens.push_back(screen); }
};

class GameUITest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        store = std::make_unique<SettingsStore>((dir / "settings.txt").string());

        EngineConfig c;
        c.headless = true;
        c.seed = 1;
        c.seedGiven = true;
        engine = std::make_unique<Engine>(c);
        std::string err;
        ASSERT_TRUE(engine->init(&err)) << err;
        GameUIOptions o;
        o.listener = &flow;
        o.store = store.get();
        o.withBackground = false;
        ui = GameUI::create(o);
        step();
    }
    void TearDown() override {
        engine.reset();
        store.reset();
    }
    std::string dirName() const { return dir.string(); }

    void step(int frames = 1) { engine->stepFrames(frames); }
    void seconds(double s) { engine->stepSeconds(s); }
    void tap(Vec2 p) {
        Input::inject(InputEvent::pointerDown(p));
        step();
        Input::inject(InputEvent::pointerUp(p));
        step();
    }
    void tap(UIButtonSimple* b) { tap(b->screenCenter()); }
    void tap(GameObject* o) {
        auto* rt = o->getComponent<RectTransform>();
        rt->applyLayoutUpwards();
        tap(rt->screenBounds().center());
    }
    void backKey() {
        Input::inject(InputEvent::keyDown(Key::Back));
        step();
    }

    TempFolder tmp;
    const std::filesystem::path dir = tmp.path();
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<Engine> engine;
    RecordingFlow flow;
    GameUI* ui = nullptr;
};

}  // namespace hp::test
