/*
 * Builds the loading screen, runs the list of preparations one per frame while a bar fills, then
 * loads the next scene. start() launches the coroutine, coPrepare() moves the bar, and the bar's
 * last update is given Finish() as its callback. The sound stays muted from awake() until
 * Finish(), or until onDestroy() when the screen goes early.
 */
#include "ui/PreloadUI.h"

#include "common/Global.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "player/DataController.h"
#include "player/SettingsKeys.h"
#include "services/IShellAds.h"
#include "services/SoundController.h"
#include "ui/ShellBackdrop.h"
#include "ui/ShellLayout.h"
#include "ui/UIEnergyBar.h"

namespace hp {

void PreloadUI::RegisterScene() {
    SceneManager::registerScene(kSceneName, [] { Build(); });
}

PreloadUI* PreloadUI::Build() {
    using L = ShellLayout;
    Canvas* c = UiFactory::canvas("PreloadCanvas");
    ShellBackdrop::create(c->gameObject(), L::preloadBackground, L::splashBottom);
    Text* name = UiFactory::text(c->gameObject(), "Name", L::splashName.moved({0, 260}), "HexPop", L::splashNameSize);
    name->bold = true;
    name->outlineWidth = 5;
    name->outlineColor = Color::rgb8(20, 40, 110);
    name->shadowOffset = {0, -6};
    Text* caption = UiFactory::text(c->gameObject(), "Caption", L::preloadCaption, "Loading...", 38);
    caption->bold = true;
    caption->outlineWidth = 3;
    caption->outlineColor = Color::rgb8(20, 40, 110);
    Image* fill = UiFactory::fillBar(c->gameObject(), "LoadBar", L::preloadBar, L::barBack, L::barFill, 0);
    GameObject* bar = fill->transform()->parent()->gameObject();
    auto* energy = bar->addComponent<UIEnergyBar>();
    energy->animDuration = L::preloadBarSeconds;
    energy->setUp(fill, nullptr, 0);

    // start() takes its total from skeletonsToLoad and the coroutine uses loadBar, so both fields
    // must be filled before start() runs.
    auto* p = c->gameObject()->addComponent<PreloadUI>();
    p->loadBar = energy;
    p->caption = caption;
    p->skeletonsToLoad = preparations;
    c->updateLayout();
    return p;
}

void PreloadUI::awake() {
    // Nothing is heard while the game prepares.
    if (SoundController* s = SoundController::Instance) s->SetListenerVolume(0);
}

void PreloadUI::onDestroy() {
    // Leaving early (a quit, a direct load) must not leave the game mute.
    if (!finished_)
        if (SoundController* s = SoundController::Instance) s->SetListenerVolume(1);
}

void PreloadUI::start() {
    if (IShellAds* ads = IShellAds::Instance) ads->RequestOpenGameAd();
    totalProgress = float(skeletonsToLoad.size());
    startCoroutine(coPrepare());
    // The rest is for the first start only: with the flag already set the screen still prepares,
    // but neither raises the open count nor repeats the startup steps.
    if (startCounted) return;
    startCounted = true;
    SettingsStore& store = DataController::Instance() ? DataController::Instance()->Store() : SettingsStore::Instance();
    store.SetInt(SettingsKeys::CountOpenGames,
                 store.GetInt(SettingsKeys::CountOpenGames, SettingsKeys::CountOpenGamesDefault) + 1);
    store.Save();
    if (Global::isUsingAIBalance)
        for (const auto& step : startupSteps)
            if (step) step();
}

Co PreloadUI::coPrepare() {
    for (const Preparation& p : skeletonsToLoad) {
        if (p.prepare) p.prepare();
        // With four preparations, the second brings the bar to 2 / 4 = 0.5. Yielding after each
        // one gives the bar a frame to move; the list must not change while the loop is suspended.
        ++effectLoaded;
        loadBar->UpdateValue(float(effectLoaded) / totalProgress);
        co_await nextFrame();
    }
    // An empty list comes straight here, so its zero total is never used as a divisor.
    loadBar->UpdateValue(1, {}, [this] { Finish(); });
}

void PreloadUI::Finish() {
    if (finished_) return;
    // Set before the scene change, so that a repeated call does nothing and onDestroy() leaves the
    // volume alone.
    finished_ = true;
    if (SoundController* s = SoundController::Instance) s->SetListenerVolume(1);
    nextScene = Global::isActiveHomeScene ? "Home" : "MapLevel";
    SceneManager::loadScene(nextScene);
}

}  // namespace hp
