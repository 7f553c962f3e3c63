/*
 * Prepares a fresh map environment for each test and counts the scene changes the map asks for.
 * SetUp makes the engine, the stores and the scene registrations but does not open the map, so a
 * test first edits `data`, `store` or `documents` and then calls openMap. Only after that do the
 * helpers that go through MapUIManager::Instance work. The "Home" and "Game" scenes are replaced
 * by counters, so leaving the map shows up as a number. Several settings are static and shared by
 * all tests in the process, which is why SetUp and TearDown reset them.
 */
#pragma once
// The level map ("MapLevel") built headless for one test, on a player data
// owner and a settings store in a temporary folder, with a level store that
// holds a document for every level up to `documents` (none past it). Taps
// and drags go through the input queue in design pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/Global.h"
#include "common/PointerDrag.h"
#include "common/TempFolder.h"
#include "levels/LevelResources.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/DataController.h"
#include "services/Analytics.h"
#include "ui/LevelInfo.h"
#include "ui/LevelNode.h"
#include "ui/MapUIManager.h"
#include "ui/RateGamePopup.h"
#include "ui/TouchPadSelectLevel.h"
#include "ui/UIButtonSimple.h"
#include "ui/UIRate.h"
#include "ui/XMLRate.h"

namespace hp::test {

class MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        EngineConfig c;
        c.headless = true;
        engine = std::make_unique<Engine>(c);
        std::string err;
        ASSERT_TRUE(engine->init(&err)) << err;
        store = std::make_unique<SettingsStore>((dir / "settings.txt").string());
        // Is given the settings store as a raw pointer, so the store is made first and released
        // last.
        data = std::make_unique<DataController>(dir.string(), store.get());
        data->LoadLocal();
        Analytics::SetFileForTesting((dir / "analytics.jsonl").string());
        LevelResources::SetStore([this](std::string_view name) -> std::optional<std::string> {
            const std::string prefix = "Levels/Level";
            if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
            const int n = std::stoi(std::string(name.substr(prefix.size())));
            // `documents` is read at each request, so a test can still change it after SetUp. With
            // 30, "Levels/Level30" has a document and "Levels/Level31" has none.
            if (n > documents) return std::nullopt;
            return std::string("<Level/>");
        });
        MapUIManager::RegisterScene();
        SceneManager::registerScene("Home", [this] { ++homeBuilds; });
        SceneManager::registerScene("Game", [this] { ++gameBuilds; });
        Global::Level = 0;
        Global::GameBoosts.clear();
        MapUIManager::showShortcut = false;
    }
    void TearDown() override {
        // The scene goes first and one more frame runs while the engine, the player data and the
        // store it was built on still exist.
        GameObject::destroyScene();
        engine->step();
        SceneManager::clearRegistry();
        // The level store and the scene builders hold `this`, so they must be dropped before the
        // fixture is gone.
        LevelResources::SetStore({});
        Analytics::SetFileForTesting("");
        Global::Level = 0;
        data.reset();
        store.reset();
        engine.reset();
    }

    MapUIManager* openMap() {
        // An EXPECT because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(SceneManager::loadScene("MapLevel"));
        step();
        return MapUIManager::Instance;
    }
    TouchPadSelectLevel* pad() const { return MapUIManager::Instance->touchPad; }
    // Gives null for a level whose piece is in none of the loaded containers, so a test should
    // check it before use.
    LevelNode* node(int level) const { return pad()->nodeOf(level); }
    Vec2 centreOf(LevelNode* n) const { return n->Avatar->rectTransform()->screenBounds().center(); }

    void step(int n = 1) { engine->stepFrames(n); }
    void seconds(double s) { engine->stepSeconds(s); }
    void tap(Vec2 p) {
        Input::inject(InputEvent::pointerDown(p));
        step();
        Input::inject(InputEvent::pointerUp(p));
        step();
    }
    // Press at `from`, move by `by` in `moves` equal steps (one a frame), release where it ended.
    void drag(Vec2 from, Vec2 by, int moves) {
        injectDrag(from, by, moves, [this] { step(); });
    }
    void backKey() {
        Input::inject(InputEvent::keyDown(Key::Back));
        step();
    }
    std::string analytics() const {
        // Reads the whole file anew at each call; if nothing has been written yet the result is an
        // empty string.
        std::ifstream in(dir / "analytics.jsonl");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::unique_ptr<Engine> engine;
    TempFolder tmp;
    // Initialised from `tmp`, so it has to stay declared after it.
    const std::filesystem::path dir = tmp.path();
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<DataController> data;
    int documents = 30;
    int homeBuilds = 0;
    int gameBuilds = 0;
};

}  // namespace hp::test
