#pragma once
// The level screen run headless for one test: the real "Game" scene with the
// field, the cannon, the overlay and the level flow, a player data owner and
// a settings store in a temporary folder, the analytics lines in a temporary
// file, and level documents that the test writes itself (as resources or as
// a designer's file). Shots are touches on the touch area; popup buttons are
// taps at their centres. The scene switches of the way out are recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "field/BubbleController.h"
#include "common/TempFolder.h"
#include "levels/LevelResources.h"
#include "levels/XMLLevel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/world/Physics2D.h"
#include "play/AutoPlayer.h"
#include "play/GameController.h"
#include "play/GameScene.h"
#include "common/Global.h"
#include "player/DataController.h"
#include "services/Analytics.h"
#include "shooter/CannonController.h"
#include "ui/DefeatPopup.h"
#include "ui/GameUI.h"
#include "ui/LevelErrorPopup.h"
#include "ui/ReplayPopup.h"
#include "ui/SaveMePopup.h"
#include "ui/VictoryPopup.h"
#include "ui/SimplePopup.h"
#include "ui/UIButtonSimple.h"

namespace hp::test {

// One engine for the whole program: the physics world hooks itself to the
// first engine it meets.
inline Engine& flowEngine() {
    static Engine* engine = [] {
        Log::setStderr(false);
        EngineConfig c;
        c.headless = true;
        c.seed = 99;
        c.seedGiven = true;
        auto* e = new Engine(c);
        e->init();
        return e;
    }();
    return *engine;
}

// A level document from rows of letters: r b y g c o p colour bubbles, '.' empty.
inline XMLLevel LevelFromRows(const std::vector<std::string>& rows, int balls, std::vector<int> stars = {100, 200, 300},
                              int gridRows = 0) {
    XMLLevel lv;
    lv.Columns = 11;
    lv.Rows = gridRows ? gridRows : std::max<int>(1, int(rows.size()));
    lv.TotalBalls = balls;
    lv.RatingScores = stars;
    const std::string colours = ".rbygcop";
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c) {
            const size_t k = colours.find(rows[size_t(r)][size_t(c)]);
            if (k == std::string::npos || k == 0) continue;
            lv.Tiles.push_back({13, int(k), r, c});
        }
    return lv;
}

class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        flowEngine();
        store = std::make_unique<SettingsStore>((dir / "settings.txt").string());
        data = std::make_unique<DataController>(dir.string(), store.get());
        data->LoadLocal();
        Analytics::SetFileForTesting((dir / "analytics.jsonl").string());

        GameScene::RegisterScenes();
        LevelResources::SetStore([this](std::string_view name) -> std::optional<std::string> {
            auto it = documents.find(std::string(name));
            if (it == documents.end()) return std::nullopt;
            return it->second;
        });
        GameController::switchScene = [this](const std::string& s) { switches.push_back(s); };
        Global::LevelFile.clear();
        Global::GameBoosts.clear();
        Random::seed(5);
    }
    void TearDown() override {
        AutoPlayer::Uninstall();
        GameController::switchScene = nullptr;
        GameController::onOutcome = nullptr;
        Global::LevelFile.clear();
        GameObject::destroyScene();
        flowEngine().step();
        LevelResources::SetStore({});
        Analytics::SetFileForTesting("");
        data.reset();
        store.reset();
    }

    // Level `n`'s document among the resources.
    void setLevel(int n, const XMLLevel& lv) { documents["Levels/Level" + std::to_string(n)] = lv.ToXml(); }
    // A document file for --level-file.
    std::string writeFile(const std::string& name, const std::string& text) {
        const auto p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }

    // Opens the level screen at `level` and runs frames until play begins.
    void open(int level, bool waitForPlay = true) {
        Global::Level = level;
        ASSERT_TRUE(SceneManager::loadScene("Game"));
        step();
        flow = GameController::instance;
        ASSERT_NE(flow, nullptr);
        if (waitForPlay) {
            ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 10)) << "the level never became playable";
        }
    }

    void step(int frames = 1) { flowEngine().stepFrames(frames); }
    template <class F>
    bool runUntil(F done, float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    bool readyToShoot() const {
        CannonController* c = flow ? flow->cannon : nullptr;
        BubbleController* f = flow ? flow->bubbleController : nullptr;
        return c && f && flow->IsPlaying() && c->ReadyToFire();
    }

    // A player's shot: the finger goes down on the touch area in direction
    // `lineAngle` from the cannon and is lifted there.
    void shootAt(float lineAngle) {
        ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 10));
        const int before = flow->cannon->shotIndex;
        const Vec2 p = AutoPlayer::TouchPointFor(*flow->cannon, lineAngle);
        Input::inject(InputEvent::pointerDown(p, 1));
        step();
        Input::inject(InputEvent::pointerUp(p, 1));
        step();
        ASSERT_EQ(flow->cannon->shotIndex, before + 1) << "the touch did not fire";
    }
    // The shot the bot's planner would choose.
    void shootBest() {
        ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 10));
        const AutoPlayer::Aim aim = AutoPlayer::ChooseAim(*flow->cannon, *flow->bubbleController);
        ASSERT_TRUE(aim.found);
        shootAt(aim.lineAngle);
    }

    void tap(Vec2 p) {
        Input::inject(InputEvent::pointerDown(p, 1));
        step();
        Input::inject(InputEvent::pointerUp(p, 1));
        step();
    }
    // Waits for a popup to be fully shown, then taps one of its buttons.
    void press(SimplePopup* popup, UIButtonSimple* button) {
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(runUntil([&] { return popup->IsActive(); }, 5)) << "the popup never opened";
        tap(button->screenCenter());
    }

    std::vector<std::string> analyticsLines() const {
        std::ifstream in(dir / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    // The last "level_finish_state" event, or empty.
    std::string lastFinishEvent() const {
        std::string last;
        for (const auto& l : analyticsLines())
            if (l.find("\"level_finish_state\"") != std::string::npos) last = l;
        return last;
    }

    TempFolder tmp;
    const std::filesystem::path dir = tmp.path();
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<DataController> data;
    std::map<std::string, std::string> documents;
    std::vector<std::string> switches;
    GameController* flow = nullptr;
};

}  // namespace hp::test
