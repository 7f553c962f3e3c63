// gameuishot [folder]: builds the level screen's overlay in a headless engine
// over a sample field and saves one PNG per state into `folder` (default
// /tmp/gameuishot): playing (score counting, stars, counters, floating
// labels, a combo, the centre text), the settings panel, the victory, defeat
// and save-me popups, the replay question, a notice, the level-error panel,
// and the ad network stand-in's sponsor card (counting down, then closable)
// and banner, the special-ball slots, their shop and the monkey mode. With --window as second argument it draws through a real window
// (run it under xvfb-run on a machine without a display).
#include <cstdio>
#include <vector>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "ui/BulletSlot.h"
#include "ui/GameUI.h"
#include "ui/MonkeyPowerBall.h"
#include "ui/PowerBarMonkey.h"
#include "ui/SpecialBulletBar.h"
#include "platform/ui/RectTransform.h"
#include "ui/IGameUIListener.h"
#include "ui/SettingField.h"

namespace {

bool gWindow = false;
// The ad objects of the sponsor-card shots, let go before their engine ends.
std::unique_ptr<hp::InterstitialAd> gAd;
std::unique_ptr<hp::BannerView> gBanner;

// A few rows of bubbles so the overlay is seen over a field.
void buildSampleField() {
    const char* colours[] = {"red", "blue", "yellow", "green", "cyan", "orange", "purple"};
    const float cell = 0.72f;
    for (int row = 0; row < 9; ++row) {
        const int n = row % 2 ? 9 : 10;
        for (int col = 0; col < n; ++col) {
            const int k = (row * 3 + col * 2 + (col / 3)) % 7;
            auto tex = hp::Resources::loadTexture(std::string("Pictures/bubble_") + colours[k]);
            if (!tex) continue;
            hp::GameObject* o = hp::GameObject::create("Bubble");
            const float x = (static_cast<float>(col) - (static_cast<float>(n) - 1) * 0.5f) * cell;
            const float y = 6.4f - 2.4f - static_cast<float>(row) * cell * 0.866f;
            o->transform().setPosition({x, y});
            auto* s = o->addComponent<hp::SpriteRenderer>(tex);
            s->setSize({cell, cell});
        }
    }
    // The cannon's place at the bottom.
    if (auto tex = hp::Resources::loadTexture("Pictures/cannon_base")) {
        hp::GameObject* o = hp::GameObject::create("Cannon");
        o->transform().setPosition({0, -6.4f + 2.3f});
        o->addComponent<hp::SpriteRenderer>(tex)->setSize({1.9f, 1.4f});
    }
}

int shoot(const std::filesystem::path& folder, const std::string& name, const std::function<void(hp::Engine&, hp::GameUI&)>& scene) {
    hp::EngineConfig cfg;
    cfg.headless = !gWindow;
    cfg.headlessAlwaysDraw = true;
    cfg.seed = 7;
    cfg.seedGiven = true;
    hp::Engine engine(cfg);
    std::string err;
    if (!engine.init(&err)) {
        std::fprintf(stderr, "gameuishot: %s\n", err.c_str());
        return 1;
    }
    hp::GameObject::create("Camera")->addComponent<hp::Camera>()->orthographicSize = 6.4f;
    buildSampleField();
    hp::SettingsStore store;  // in memory only
    hp::GameUIOptions o;
    o.store = &store;
    hp::GameUI* ui = hp::GameUI::create(o);
    ui->SetUpBg(0);
    ui->SetLevelNumber(12);
    ui->SetUpRatingScores({0.35f, 0.7f, 1.0f});
    ui->UpdateScore(0, 0, 0);
    ui->UpdateTotalBallCount(23);
    ui->UpdateTotalTargetCount(0, 3);
    engine.step();
    scene(engine, *ui);
    engine.step();
    const std::string path = (folder / (name + ".png")).string();
    if (!engine.saveScreenshot(path, &err)) {
        std::fprintf(stderr, "gameuishot: %s\n", err.c_str());
        return 1;
    }
    std::printf("%s\n", path.c_str());
    gAd.reset();
    gBanner.reset();
    return 0;
}

void playing(hp::Engine& e, hp::GameUI& ui) {
    ui.UpdateScore(12850, 12850, 0);
    ui.UpdateRating(0.74f, 0);
    ui.UpdateTotalBallCount(17);
    ui.UpdateTotalTargetCount(1, 3);
    e.stepSeconds(0.6);
    ui.ShowScoreText({-1.4f, 1.2f}, 100, 0);
    ui.ShowScoreText({-0.7f, 1.0f}, 100, 0.05f);
    ui.ShowScoreText({0.0f, 1.3f}, 200, 0.1f);
    ui.showTextEffectCombo({1.6f, 0.6f}, "Combo\nx3");
    ui.ShowScoreTextOnBag(-2.2f, 500, 0);
    ui.showTextEffect("Excellent!", hp::Color::rgb8(255, 220, 60));
    e.stepSeconds(0.45);
}

}  // namespace

int main(int argc, char** argv) {
    hp::Log::setStderr(false);
    const std::filesystem::path folder = argc > 1 ? argv[1] : "/tmp/gameuishot";
    gWindow = argc > 2 && std::string(argv[2]) == "--window";
    std::filesystem::create_directories(folder);
    int rc = 0;
    rc |= shoot(folder, "1_playing", playing);
    rc |= shoot(folder, "2_settings", [](hp::Engine& e, hp::GameUI& ui) {
        ui.UpdateScore(4200, 0, 0);
        ui.UpdateRating(0.4f, 0);
        ui.settingField->Show();
        e.stepSeconds(0.6);
    });
    rc |= shoot(folder, "3_victory", [](hp::Engine& e, hp::GameUI& ui) {
        ui.ShowGameEndState(hp::GameState::Win, 3, 45670, true);
        e.stepSeconds(2.0);
    });
    rc |= shoot(folder, "4_defeat", [](hp::Engine& e, hp::GameUI& ui) {
        ui.ShowGameEndState(hp::GameState::Lose, 0, 0, false);
        e.stepSeconds(1.0);
    });
    rc |= shoot(folder, "5_saveme", [](hp::Engine& e, hp::GameUI& ui) {
        ui.UpdateTotalBallCount(0);
        ui.ShowSaveMe(10, [] {}, [] {});
        e.stepSeconds(3.6);
    });
    rc |= shoot(folder, "6_confirm", [](hp::Engine& e, hp::GameUI& ui) {
        ui.ShowConfirmPopup("QUIT GAME?", [] {});
        e.stepSeconds(0.6);
    });
    rc |= shoot(folder, "7_notice", [](hp::Engine& e, hp::GameUI& ui) {
        ui.showPopupToast("Ads was not loaded !");
        e.stepSeconds(0.6);
    });
    // The sponsor card over the save-me offer, as the take button brings it up.
    // Frames, not seconds: game time stands still under the card.
    auto card = [](int frames) {
        return [frames](hp::Engine& e, hp::GameUI& ui) {
            hp::AdNetwork::Reset();
            hp::AdNetworkSettings s;
            s.latencySeconds = 0;
            s.cardSeconds = 5;
            hp::AdNetwork::Configure(s);
            hp::AdNetwork::Initialize("gameuishot");
            ui.UpdateTotalBallCount(0);
            ui.ShowSaveMe(10, [] {}, [] {});
            e.stepSeconds(1.0);
            gAd = std::make_unique<hp::InterstitialAd>("sample/interstitial");
            gAd->LoadAd(hp::AdRequest::Plain());
            e.stepFrames(2);
            gAd->Show();
            e.stepFrames(frames);
        };
    };
    rc |= shoot(folder, "12_ad_card", card(90));
    rc |= shoot(folder, "13_ad_card_closable", card(320));
    rc |= shoot(folder, "14_ad_banner", [](hp::Engine& e, hp::GameUI&) {
        hp::AdNetwork::Reset();
        hp::AdNetworkSettings s;
        s.latencySeconds = 0;
        hp::AdNetwork::Configure(s);
        hp::AdNetwork::Initialize("gameuishot");
        gBanner = std::make_unique<hp::BannerView>("sample/banner", hp::AdSize::Banner, hp::AdPosition::Bottom);
        gBanner->LoadAd(hp::AdRequest::Plain());
        e.stepFrames(3);
    });
    rc |= shoot(folder, "8_level_error", [](hp::Engine& e, hp::GameUI& ui) {
        ui.ShowLevelError("Level 31 cannot be played: the tile at row 14, column 3 lies outside its 12 x 11 grid.");
        e.stepSeconds(0.6);
    });
    rc |= shoot(folder, "9_victory_one_star", [](hp::Engine& e, hp::GameUI& ui) {
        ui.ShowGameEndState(hp::GameState::Win, 1, 1234567, false);
        e.stepSeconds(0.62);
    });
    // The special-ball slots: counts, an empty slot's "+", the power bar and the star on its way to a slot.
    rc |= shoot(folder, "15_slots", [](hp::Engine& e, hp::GameUI& ui) {
        hp::SpecialBulletBar* bar = hp::SpecialBulletBar::create(ui.BottomBar->gameObject(), nullptr, ui.gameObject());
        std::vector<int32_t> counts(24, 0);
        counts[size_t(hp::BubbleType::Hammer)] = 2;
        counts[size_t(hp::BubbleType::Rainbow)] = 1;
        counts[size_t(hp::BubbleType::LightBullet)] = 3;
        bar->updateValueSlots(counts);
        bar->UpdatePower(0.7f);
        bar->getBulletSlot(2)->incNum();
        bar->FlyStar(0, [] {});
        e.stepSeconds(1.1);
    });
    rc |= shoot(folder, "16_purchase", [](hp::Engine& e, hp::GameUI& ui) {
        hp::SpecialBulletBar* bar = hp::SpecialBulletBar::create(ui.BottomBar->gameObject(), nullptr, ui.gameObject());
        bar->OpenShop(*bar->getBulletSlot(3));
        e.stepSeconds(0.8);
    });
    // The monkey mode: the full bar's offer and the bag open.
    rc |= shoot(folder, "17_monkey", [](hp::Engine& e, hp::GameUI& ui) {
        hp::MonkeyPowerBall* m = hp::MonkeyPowerBall::create(ui.BottomBar->gameObject(), nullptr);
        m->playAnimMonkeyReady();
        e.stepSeconds(0.5);
        m->UpdateCombo(1);
        m->showEffectFullPowerMonkey();
        m->powerBarMonkeyField->Show();
        e.stepSeconds(0.7);
    });
    return rc;
}
