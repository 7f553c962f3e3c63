/*
 * Builds a small copy of the program's shell around each test and takes it down again. One
 * headless engine serves the whole process, while the stores, the scene registry and the scene
 * switcher are made anew in SetUp. Tests open a scene, inject input and step the engine by frames
 * or seconds, then look at the objects, the settings file or the analytics file. Static fields of
 * the screens outlive a test, so SetUp puts the ones listed there back to a known state.
 */
#pragma once
// The program's shell run headless for one test: the splash, preload and home
// screens and the scene switcher, on a settings store and a player data owner
// in a temporary folder. "MapLevel" is a bare scene that counts its builds.
// Buttons are taps at their centres; the back key is Escape.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/TempFolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "player/DataController.h"
#include "services/Analytics.h"
#include "ui/HomeUI.h"
#include "ui/PreloadUI.h"
#include "ui/SplashUI.h"
#include "ui/UIButtonSimple.h"
#include "ui/UIController.h"

namespace hp::test {

// The engine is made on the first call and never deleted, so that all tests in the process share
// it. A test therefore has to leave no objects or scenes behind.
inline Engine& shellEngine() {
    static Engine* engine = [] {
        Log::setStderr(false);
        EngineConfig c;
        c.headless = true;
        auto* e = new Engine(c);
        e->init();
        return e;
    }();
    return *engine;
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = &shellEngine();
        store = std::make_unique<SettingsStore>((dir / "settings.txt").string());
        // The data owner is handed a plain pointer to the store, so the store comes first here and
        // goes last in TearDown.
        data = std::make_unique<DataController>(dir.string(), store.get());
        data->LoadLocal();
        Analytics::SetFileForTesting((dir / "analytics.jsonl").string());
        SplashUI::RegisterScene();
        PreloadUI::RegisterScene();
        HomeUI::RegisterScene();
        // The lambda captures this, which is why TearDown clears the registry before the fixture
        // goes away.
        SceneManager::registerScene("MapLevel", [this] { ++mapBuilds; });
        PreloadUI::preparations.clear();
        PreloadUI::startupSteps.clear();
        // Makes each test count as a new program start.
        PreloadUI::startCounted = false;
        HomeUI::showEditorButtons = false;
        UIController::Create();
    }
    void TearDown() override {
        UIController::DestroyInstance();
        GameObject::destroyScene();
        engine->step();
        SceneManager::clearRegistry();
        PreloadUI::preparations.clear();
        PreloadUI::startupSteps.clear();
        Analytics::SetFileForTesting("");
        data.reset();
        store.reset();
    }

    void step(int n = 1) { engine->stepFrames(n); }
    void seconds(double s) { engine->stepSeconds(s); }
    void open(const std::string& scene) {
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(SceneManager::loadScene(scene));
        step();
    }
    // The home screen with its slide-in finished.
    HomeUI* openHome() {
        open("Home");
        seconds(2.0);
        HomeUI* h = home();
        // ASSERT cannot be used in a function that returns a value, so callers check the pointer
        // themselves before using it.
        EXPECT_NE(h, nullptr);
        return h;
    }
    HomeUI* home() const {
        GameObject* c = GameObject::find("HomeCanvas");
        return c ? c->getComponent<HomeUI>() : nullptr;
    }
    void tap(Vec2 p) {
        // Press and release fall into separate frames, so one tap takes two frames of game time.
        Input::inject(InputEvent::pointerDown(p));
        step();
        Input::inject(InputEvent::pointerUp(p));
        step();
    }
    void tap(UIButtonSimple* b) { tap(b->screenCenter()); }
    void backKey() {
        Input::inject(InputEvent::keyDown(Key::Back));
        step();
    }
    std::string analytics() const {
        std::ifstream in(dir / "analytics.jsonl");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    Engine* engine = nullptr;
    // Has to stay declared before dir, which is initialised from it.
    TempFolder tmp;
    const std::filesystem::path dir = tmp.path();
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<DataController> data;
    int mapBuilds = 0;
};

}  // namespace hp::test
