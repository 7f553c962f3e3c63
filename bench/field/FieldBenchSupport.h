#pragma once
// What the field benchmark and the showcase share: a headless engine, the
// field with stand-ins for the cannon, level, screen and audio hooks, and
// level documents made in code.
#include <memory>
#include <string>
#include <vector>

#include "field/BubbleController.h"
#include "field/FieldScene.h"
#include "board/ICannonHooks.h"
#include "board/IFieldUI.h"
#include "board/ILevelHooks.h"
#include "levels/XMLLevel.h"
#include "platform/GameObject.h"

namespace hp::bench {

// Quiet stand-ins: they only count what the field asks for.
struct QuietHooks : ICannonHooks, ILevelHooks, IFieldUI {
    Transform* cannon = nullptr;
    Transform* storage = nullptr;
    Transform* muzzle = nullptr;
    int resets = 0, total = 0;
    BubbleController* ctl = nullptr;

    Transform* Storage() override { return storage; }
    Transform* BulletBase() override { return muzzle; }
    Transform* CannonTransform() override { return cannon; }
    void myResetShot() override {
        ++resets;
        if (ctl) ctl->changeColorAllWarpBalls();
    }
    void ResetShot(float) override { ++resets; }
    void OnMovingDone() override {}
    void FixColorCanShoot() override {}
    void updateGuideLineAndStoreBallPos() override {}
    void SetWaitCamMoving(bool) override {}
    int totalBallInLevel() const override { return total; }
    void setTotalBallInLevel(int c) override { total = c; }
    void UpdateTargetBall(int) override {}
    void GainBubbleScore(int, bool, Vec2, float) override {}
    void UpdateScore(Vec2, int, float) override {}
    int ScoreRemain() const override { return 250; }
    void UpdateCurrentBall(int) override {}
    void plus3Ball() override {}
    bool isGameRunning() const override { return true; }
    GameState State() const override { return GameState::Playing; }
    int Level() const override { return 1; }
    void SetAvailablePowerBall(bool) override {}
    void ChangeBgBrightness(bool) override {}
    void showConfettiEffect() override {}
    void showTextEffect(std::string_view, Color) override {}
    void showTextEffectCombo(std::string_view, Vec2) override {}
    void showStarEffectFolllowPowerButton(int, std::function<void()>) override {}
    void UpdateCombo(float) override {}
    void showEffectFullPowerMonkey() override {}
    void AddBallToSlot(int) override {}
};

// Builds the field with a cannon at the layout's muzzle and installs the hooks.
inline FieldScene BuildField(QuietHooks& hooks, const FieldLayout& layout = {}) {
    FieldScene s = FieldScene::Build(layout);
    GameObject* cannon = GameObject::create("Cannon", s.camera);
    cannon->transform().setLocalPosition({0, layout.muzzleY});
    hooks.cannon = &cannon->transform();
    hooks.storage = &GameObject::create("Storage", hooks.cannon)->transform();
    hooks.muzzle = &GameObject::create("BulletBase", hooks.cannon)->transform();
    hooks.ctl = s.controller;
    s.controller->SetCannon(&hooks);
    s.controller->SetLevel(&hooks);
    s.controller->SetUI(&hooks);
    return s;
}

// A level of full rows, one colour per row from `rowColors` (BubbleColor values).
inline XMLLevel StripedLevel(const std::vector<int>& rowColors, int columns = 11) {
    XMLLevel lv;
    lv.Rows = int(rowColors.size());
    lv.Columns = columns;
    lv.TotalBalls = 30;
    for (int r = 0; r < lv.Rows; ++r)
        for (int c = 0; c < ((r & 1) ? columns - 1 : columns); ++c)
            lv.Tiles.push_back({int(BubbleType::Color), rowColors[size_t(r)], r, c});
    return lv;
}

}  // namespace hp::bench
