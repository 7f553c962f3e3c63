#pragma once
// A real field run headless for one test: the engine at 60 frames per second,
// the field built from its layout, and stand-ins for the cannon, the level
// flow, the level screen and the audio that record every call the field
// makes (with the game time of the call). Helpers build level documents from
// rows of letters, fire balls from the muzzle and step the frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BubbleMatrixControllerHelper.h"
#include "board/BubbleColorHelper.h"
#include "field/BubbleController.h"
#include "field/FieldScene.h"
#include "board/ICannonHooks.h"
#include "board/IFieldUI.h"
#include "board/ILevelHooks.h"
#include "common/SoundNames.h"
#include "services/SoundController.h"
#include "bubbles/BaseBubble.h"
#include "levels/XMLLevel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/world/CircleCollider2D.h"
#include "platform/world/Physics2D.h"
#include "platform/world/Rigidbody2D.h"

namespace hp::test {

// Records what the field asks of the other parts of the game.
struct FieldRecorder : ICannonHooks, ILevelHooks, IFieldUI {
    struct Score {
        float time;
        int count;
        bool exploded;
        Vec2 pos;
        float delay;
    };

    BubbleController* ctl = nullptr;
    Transform* cannon = nullptr;
    Transform* storage = nullptr;
    Transform* bulletBase = nullptr;

    // cannon
    int myResetShots = 0, resetShots = 0, movingDone = 0, fixColor = 0, guideUpdates = 0;
    bool waitCamMoving = false;
    // level
    int total = 0, targets = 0, balls = 0, points = 0, plus3 = 0;
    bool running = true;
    GameState state = GameState::Playing;
    int level = 1;
    bool powerAvailable = false;
    std::vector<Score> scores;
    std::vector<bool> brightness;
    int confetti = 0;
    std::vector<std::pair<std::string, Color>> texts;
    // screen
    std::vector<std::pair<std::string, Vec2>> combos;
    std::vector<int> stars, slotsAdded;
    std::vector<float> bar;
    int monkeyFull = 0;
    // Where the target counter stands (world); none: the birds have nowhere to fly.
    std::optional<Vec2> targetCounter;
    int targetPulses = 0;
    // audio
    std::vector<std::string> sounds;

    Transform* Storage() override { return storage; }
    Transform* BulletBase() override { return bulletBase; }
    Transform* CannonTransform() override { return cannon; }
    // As the cannon does: the warp bubbles change colour, then the shot resets.
    void myResetShot() override {
        ++myResetShots;
        if (ctl) ctl->changeColorAllWarpBalls();
        ResetShot(0);
    }
    void ResetShot(float) override { ++resetShots; }
    void OnMovingDone() override { ++movingDone; }
    void FixColorCanShoot() override { ++fixColor; }
    void updateGuideLineAndStoreBallPos() override { ++guideUpdates; }
    void SetWaitCamMoving(bool w) override { waitCamMoving = w; }

    int totalBallInLevel() const override { return total; }
    void setTotalBallInLevel(int c) override { total = c; }
    void UpdateTargetBall(int d) override { targets += d; }
    void GainBubbleScore(int count, bool exploded, Vec2 pos, float delay) override {
        scores.push_back({Time::time(), count, exploded, pos, delay});
        points += count * (exploded ? 100 : 200);
    }
    void UpdateScore(Vec2, int value, float) override { points += value; }
    int ScoreRemain() const override { return 250; }
    void UpdateCurrentBall(int d) override { balls += d; }
    void plus3Ball() override { plus3 += 1; balls += 3; }
    bool isGameRunning() const override { return running; }
    GameState State() const override { return state; }
    int Level() const override { return level; }
    void SetAvailablePowerBall(bool a) override { powerAvailable = a; }
    void ChangeBgBrightness(bool dark) override { brightness.push_back(dark); }
    void showConfettiEffect() override { ++confetti; }
    void showTextEffect(std::string_view t, Color c) override { texts.emplace_back(std::string(t), c); }

    void showTextEffectCombo(std::string_view t, Vec2 p) override { combos.emplace_back(std::string(t), p); }
    void showStarEffectFolllowPowerButton(int slot, std::function<void()> onArrived) override {
        stars.push_back(slot);
        if (onArrived) onArrived();  // the star arrives at once
    }
    void UpdateCombo(float fill) override { bar.push_back(fill); }
    void showEffectFullPowerMonkey() override { ++monkeyFull; }
    void AddBallToSlot(int slot) override { slotsAdded.push_back(slot); }
    std::optional<Vec2> TargetCounterWorldPosition() const override { return targetCounter; }
    void PulseTargetCounter() override { ++targetPulses; }

    // Told of every sound played through the audio controller's door (installed by the fixture).
    void PlaySingle(std::string_view sfx) { sounds.emplace_back(sfx); }
    int soundCount(std::string_view sfx) const {
        return int(std::count(sounds.begin(), sounds.end(), std::string(sfx)));
    }
};

// A tile row of a level document: one letter per cell, '.' for an empty cell.
// r b y g c o p: colour bubbles; I: iron; T: target; W: warp; R: red under ice;
// C: ice block; K: brick; M: magic brick hiding red; X: blank bubble; B: bomb;
// H: big bomb; L: lightning; P: plus three; F: fire; N: rainbow flower.
struct LevelText {
    int columns = 11;
    std::vector<std::string> rows;
    int rowCount = 0;  // 0: as many as rows
};

inline XMLLevel MakeLevel(const LevelText& t) {
    XMLLevel lv;
    lv.Columns = t.columns;
    lv.Rows = t.rowCount ? t.rowCount : int(t.rows.size());
    lv.TotalBalls = 30;
    for (int r = 0; r < int(t.rows.size()); ++r) {
        const std::string& row = t.rows[size_t(r)];
        for (int c = 0; c < int(row.size()); ++c) {
            XMLTile tile{int(BubbleType::Color), 0, r, c};
            switch (row[size_t(c)]) {
                case 'r': tile.Color = 1; break;
                case 'b': tile.Color = 2; break;
                case 'y': tile.Color = 3; break;
                case 'g': tile.Color = 4; break;
                case 'c': tile.Color = 5; break;
                case 'o': tile.Color = 6; break;
                case 'p': tile.Color = 7; break;
                case 'R': tile.ID = int(BubbleType::ColorIce); tile.Color = 1; break;
                case 'I': tile.ID = int(BubbleType::Iron); break;
                case 'T': tile.ID = int(BubbleType::Target); break;
                case 'W': tile.ID = int(BubbleType::Warp); break;
                case 'C': tile.ID = int(BubbleType::Ice); break;
                case 'K': tile.ID = int(BubbleType::Brick); break;
                case 'M': tile.ID = int(BubbleType::MagicBrick); tile.Color = 1; break;
                case 'X': tile.ID = int(BubbleType::Bubble); break;
                case 'B': tile.ID = int(BubbleType::BombH); break;
                case 'H': tile.ID = int(BubbleType::BombH3); break;
                case 'L': tile.ID = int(BubbleType::Lightning); break;
                case 'P': tile.ID = int(BubbleType::Plus3); break;
                case 'F': tile.ID = int(BubbleType::Fire); break;
                case 'N': tile.ID = int(BubbleType::RainbowFlower); break;
                default: continue;
            }
            lv.Tiles.push_back(tile);
        }
    }
    return lv;
}

class FieldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kShotImpulse = 2.5f;

public:
    // One engine for the whole program, each test in a fresh scene. (The physics
    // world hooks itself to an engine by its address: an engine made where the
    // previous one stood would never be stepped.)
    // The program's environment ends it before the engine's own statics go.
    static std::unique_ptr<Engine>& sharedEngineSlot() {
        static std::unique_ptr<Engine> e;
        return e;
    }
    static Engine& sharedEngine() {
        auto& e = sharedEngineSlot();
        if (!e) {
            EngineConfig c;
            c.headless = true;
            c.headlessFps = 60;
            c.seed = 1234;
            c.seedGiven = true;
            e = std::make_unique<Engine>(c);
        }
        return *e;
    }

protected:
    void SetUp() override {
        Log::setStderr(false);
        engine = &sharedEngine();
        Random::seed(1234);
        Physics2D::resetCollisionMatrix();
        Physics2D::setGravity({0, -9.81f});
    }
    void TearDown() override {
        GameObject::destroyScene();
        engine->step();  // the physics world lets go of the destroyed bodies
        SoundController::Heard = nullptr;
    }

    // Builds the field (rowsOnScreen as given) with the recorder installed, and
    // a cannon at the layout's muzzle height.
    void build(int rowsOnScreen = 12) {
        FieldLayout layout;
        layout.rowsOnScreen = rowsOnScreen;
        scene = FieldScene::Build(layout);
        ctl = scene.controller;
        hooks.ctl = ctl;
        GameObject* cannon = GameObject::create("Cannon", scene.camera);
        cannon->transform().setLocalPosition({0, layout.muzzleY});
        GameObject* storage = GameObject::create("Storage", &cannon->transform());
        storage->transform().setLocalPosition({-120, -60});
        GameObject* muzzle = GameObject::create("BulletBase", &cannon->transform());
        hooks.cannon = &cannon->transform();
        hooks.storage = &storage->transform();
        hooks.bulletBase = &muzzle->transform();
        ctl->SetCannon(&hooks);
        ctl->SetLevel(&hooks);
        ctl->SetUI(&hooks);
        SoundController::Heard = [this](std::string_view sfx) { hooks.PlaySingle(sfx); };
    }

    // Sets a level up as the level flow does: field, camera distance, colliders in view.
    void play(const LevelText& t, int rowsOnScreen = 12) {
        build(rowsOnScreen);
        ctl->SetUpLevel(MakeLevel(t));
        ctl->SetCameraDistance();
        ctl->enableBallCollidersInCamera();
    }

    BaseBubble* at(int row, int col) const { return BaseBubble::From(ctl->Matrix().GetBubble(row, col)); }
    Vec2 cellWorld(int row, int col) const {
        return scene.spawnField->localToWorld(BubbleMatrixControllerHelper::PositionForCell(row, col, ctl->Geometry()));
    }
    Vec2 muzzle() const { return hooks.bulletBase->position(); }

    // A colour ball on the cannon, put at the muzzle with the radius of a shot.
    BaseBubble* loadBall(BubbleColor color, BubbleType type = BubbleType::Color) {
        BaseBubble* ball = ctl->SpawnBubbleOfType(type, true);
        ball->SetColor(color);
        ball->transform()->setPosition(muzzle());
        ball->collider->setRadius(18);
        return ball;
    }
    // Fires a ball from the muzzle towards a world point, with the launch impulse.
    BaseBubble* shootAt(BubbleColor color, Vec2 worldTarget) {
        BaseBubble* ball = loadBall(color);
        ball->Move((worldTarget - muzzle()).normalized() * kShotImpulse);
        return ball;
    }
    // Steps until `done` holds (at most `seconds`); false if it never did.
    bool stepUntil(const std::function<bool()>& done, float seconds = 5) {
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) engine->step();
        return done();
    }
    void stepSeconds(float s) { engine->stepSeconds(s); }
    // Steps until the shot has come to rest: not moving, no busy sequences, nothing falling.
    bool settle(BaseBubble* ball, float seconds = 6) {
        const BaseBubble::Ref ref(ball);
        return stepUntil(
            [&] {
                BaseBubble* b = ref.get();
                return (!b || !b->IsMoving) && ctl->IsQuiet() && hooks.myResetShots > 0;
            },
            seconds);
    }

    Engine* engine = nullptr;
    FieldScene scene;
    BubbleController* ctl = nullptr;
    FieldRecorder hooks;
};

}  // namespace hp::test
