#pragma once
// The editor screens run headless for one test, on a content folder of the
// test's own (level documents in Levels/, patterns in Patterns/), with a
// player data owner and a settings store in a temporary folder so that the
// play test can open the real level screen. Taps and drags are mouse events
// sent through the input queue at the centres of tiles, palette entries,
// fields and buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/Global.h"
#include "common/TempFolder.h"
#include "levels/LevelResources.h"
#include "levels/XMLLevel.h"
#include "levels/editors/EditorBall.h"
#include "levels/editors/EditorFiles.h"
#include "levels/editors/EditorScenes.h"
#include "levels/editors/EditorTile.h"
#include "levels/editors/MapEditor.h"
#include "levels/editors/NumberField.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "play/GameController.h"
#include "play/GameScene.h"
#include "player/DataController.h"
#include "services/Analytics.h"
#include "ui/SimplePopup.h"
#include "ui/UIButtonSimple.h"

namespace hp::test {

// One engine for the whole program (the physics world hooks itself to the first engine it meets).
inline Engine& editorEngine() {
    static Engine* engine = [] {
        Log::setStderr(false);
        EngineConfig c;
        c.headless = true;
        c.seed = 7;
        c.seedGiven = true;
        auto* e = new Engine(c);
        e->init();
        return e;
    }();
    return *engine;
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        editorEngine();
        store = std::make_unique<SettingsStore>((data_dir.path() / "settings.txt").string());
        data = std::make_unique<DataController>(data_dir.path().string(), store.get());
        data->LoadLocal();
        Analytics::SetFileForTesting((data_dir.path() / "analytics.jsonl").string());
        GameScene::RegisterScenes();
        LevelResources::SetRoot(content.path());
        EditorScenes::Register(content.path());
        GameController::switchScene = nullptr;
        Global::LevelFile.clear();
        Global::ReturnSceneAfterLevel.clear();
        Global::Level = 1;
        Random::seed(11);
    }
    void TearDown() override {
        GameObject::destroyScene();
        step();
        Global::ReturnSceneAfterLevel.clear();
        LevelResources::SetStore({});
        Analytics::SetFileForTesting("");
        data.reset();
        store.reset();
    }

    template <class T = MapEditor>
    T* open(const std::string& scene) {
        EXPECT_TRUE(SceneManager::loadScene(scene));
        step(2);
        auto* e = dynamic_cast<T*>(MapEditor::Instance);
        EXPECT_NE(e, nullptr) << scene << " did not open";
        return e;
    }

    void step(int frames = 1) { editorEngine().stepFrames(frames); }
    void seconds(double s) { editorEngine().stepSeconds(s); }
    template <class F>
    bool runUntil(F done, float secondsLimit) {
        for (int i = 0; i < int(secondsLimit * 60); ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    void tap(Vec2 p) {
        Input::inject(InputEvent::pointerMove(p));
        Input::inject(InputEvent::pointerDown(p));
        step();
        Input::inject(InputEvent::pointerUp(p));
        step();
    }
    // A stroke of the mouse through the points, pressed from the first to the last.
    void drag(const std::vector<Vec2>& points) {
        Input::inject(InputEvent::pointerMove(points.front()));
        Input::inject(InputEvent::pointerDown(points.front()));
        step();
        for (size_t i = 1; i < points.size(); ++i) {
            Input::inject(InputEvent::pointerMove(points[i]));
            step();
        }
        Input::inject(InputEvent::pointerUp(points.back()));
        step();
    }
    static Vec2 centre(GameObject* o) {
        auto* rt = o->getComponent<RectTransform>();
        rt->applyLayoutUpwards();
        return rt->screenBounds().center();
    }
    Vec2 tileCentre(MapEditor* e, int row, int column) {
        EditorTile* t = e->TileAt(row, column);
        EXPECT_NE(t, nullptr) << "no tile at " << row << "," << column;
        return t ? centre(t->gameObject()) : Vec2{};
    }
    void typeInto(NumberField* f, const std::string& digits) {
        tap(f->screenCenter());
        for (char c : digits) Input::inject(InputEvent::keyDown(Key::Other, c));
        Input::inject(InputEvent::keyDown(Key::Enter));
        step();
    }
    void pressYes(MapEditor* e) {
        ASSERT_TRUE(runUntil([&] { return e->popUp->IsActive(); }, 3)) << "no question was asked";
        tap(e->popUp->btnYes->screenCenter());
    }
    bool messageShown(MapEditor* e) { return runUntil([&] { return e->popUp->IsActive(); }, 3); }

    // A small document: rows of letters, r b y g c o p colour bubbles, '.' empty.
    static XMLLevel fromRows(const std::vector<std::string>& rowsText, int columns, int balls,
                             std::vector<int> scores = {100, 200, 300}, int rows = 0) {
        XMLLevel lv;
        lv.Rows = rows ? rows : int(rowsText.size());
        lv.Columns = columns;
        lv.TotalBalls = balls;
        lv.RatingScores = scores;
        const std::string colours = ".rbygcop";
        for (int r = 0; r < int(rowsText.size()); ++r)
            for (int c = 0; c < int(rowsText[size_t(r)].size()); ++c) {
                const size_t k = colours.find(rowsText[size_t(r)][size_t(c)]);
                if (k != std::string::npos && k > 0) lv.Tiles.push_back({13, int(k), r, c});
            }
        return lv;
    }
    void writePattern(int n, const XMLLevel& lv) {
        std::filesystem::create_directories(content.path() / "Patterns");
        ASSERT_TRUE(lv.Save(content.path() / "Patterns" / ("Pattern" + std::to_string(n) + ".xml")));
    }
    void writeLevel(int n, const XMLLevel& lv) {
        std::filesystem::create_directories(content.path() / "Levels");
        ASSERT_TRUE(lv.Save(levelPath(n)));
    }
    std::filesystem::path levelPath(int n) const {
        return content.path() / "Levels" / ("Level" + std::to_string(n) + ".xml");
    }

    TempFolder content;
    TempFolder data_dir;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<DataController> data;
};

}  // namespace hp::test
