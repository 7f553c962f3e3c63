// shellshot [folder] [--headless]: starts the game as its play command does
// (in a window unless --headless) and walks the shell as a player would:
// splash, preload bar, home, play into the map and its first level, the back key out of it to the map and
// home, the back key on home for the exit confirmation, and yes. It saves
// one PNG per stop into `folder` (default /tmp/shellshot) and prints where
// it went; the exit code says whether every stop was reached.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Application.h"
#include "play/CommandLine.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "play/GameProgram.h"
#include "ui/HomeUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/TouchPadSelectLevel.h"
#include "ui/LevelInfo.h"
#include "ui/LevelNode.h"
#include "ui/MapUIManager.h"
#include "ui/AdsQuestPopup.h"
#include "ui/CoinField.h"
#include "ui/CoinFillPopup.h"
#include "ui/QuitAppPopup.h"
#include "ui/UIButtonSimple.h"

#include "ScreenWalk.h"

using namespace hp;
using namespace hp::walk;

namespace {


}  // namespace

int main(int argc, char** argv) {
    gFolder = "/tmp/shellshot";
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--headless") headless = true;
        else gFolder = a;
    }
    std::filesystem::create_directories(gFolder);
    const std::filesystem::path data = gFolder / "data";
    std::filesystem::remove_all(data);
    std::vector<std::string> args = {"--data-dir", data.string()};
    if (headless) args.insert(args.end(), {"--headless", "--frames", "100000"});
    std::unique_ptr<Engine> program = startProgram(args, headless, "shellshot");
    if (!program) return 1;
    Engine& engine = *program;

    engine.stepSeconds(0.5);
    shot(engine, "splash");
    if (runUntil(engine, [] { return in("_Preload"); }, 5, "the preload screen")) {
        engine.stepFrames(2);
        shot(engine, "preload");
    }
    if (runUntil(engine, [] { return in("Home"); }, 5, "the home screen")) {
        engine.stepSeconds(0.3);
        shot(engine, "home_sliding");
        engine.stepSeconds(2.0);
        shot(engine, "home");
    }
    if (HomeUI* h = home(); h && h->coinField) {
        // The coin shop and its children.
        CoinFillPopup* shop = h->coinField->coinFillPopup;
        tap(engine, h->coinField->button->screenCenter());
        engine.stepSeconds(0.6);
        shot(engine, "coin_shop");
        tap(engine, shop->packButtons[0]->screenCenter());
        engine.stepSeconds(0.6);
        shot(engine, "coin_shop_not_available");
        back(engine);
        engine.stepSeconds(0.6);
        tap(engine, shop->btnFreeCoins->screenCenter());
        engine.stepSeconds(0.6);
        shot(engine, "offer");
        tap(engine, shop->offerPopup->btnYes->screenCenter());
        engine.stepSeconds(1.5);
        shot(engine, "offer_advert");
        // The sponsor card can be closed once its countdown is over (a headless run closes it at once).
        engine.stepSeconds(5.0);
        back(engine);
        engine.stepSeconds(1.0);
        shot(engine, "purchase_confirmation");
        back(engine);
        engine.stepSeconds(0.6);
        back(engine);
        engine.stepSeconds(0.6);
    }
    if (HomeUI* h = home()) {
        h->OnSettingButton();
        engine.stepSeconds(0.5);
        shot(engine, "home_settings");
        back(engine);
        engine.stepSeconds(0.6);
        tap(engine, h->playBtn->screenCenter());
        engine.stepSeconds(0.1);
        shot(engine, "switching");
    }
    // Play opens the level map; its first node's popup starts the level.
    if (runUntil(engine, [] { return in("MapLevel") && MapUIManager::Instance; }, 5, "the level map")) {
        engine.stepSeconds(1.5);
        shot(engine, "map");
        MapUIManager* m = MapUIManager::Instance;
        if (LevelNode* n = m->touchPad->nodeOf(1)) tap(engine, n->Avatar->rectTransform()->screenBounds().center());
        engine.stepSeconds(1.5);
        shot(engine, "level_popup");
        tap(engine, m->lvInfoPopup->btnPlay->screenCenter());
    }
    if (runUntil(engine, [] { return in("Game"); }, 5, "the level screen")) {
        engine.stepSeconds(3.0);
        shot(engine, "level");
        // The first level's lesson: three pages, each closed by its button (the back key presses it too).
        for (int page = 2; page <= 3; ++page) {
            back(engine);
            engine.stepSeconds(1.0);
            shot(engine, "level_tutorial_" + std::to_string(page));
        }
        back(engine);
        engine.stepSeconds(0.6);
        back(engine);  // no ball fired yet: straight out, to the map
    }
    if (runUntil(engine, [] { return in("MapLevel"); }, 5, "the map again")) {
        engine.stepSeconds(1.5);
        back(engine);  // the map's back key leads home
    }
    if (runUntil(engine, [] { return in("Home"); }, 5, "home again")) {
        engine.stepSeconds(2.5);
        shot(engine, "home_again");
        back(engine);
        engine.stepSeconds(0.6);
        shot(engine, "exit_confirmation");
        if (HomeUI* h = home()) tap(engine, h->confirmPopup->btnYes->screenCenter());
        runUntil(engine, [&engine] { return engine.quitRequested(); }, 3, "the end of the program");
    }
    engine.shutdown();
    std::printf("%s\n", gOk ? "every stop reached" : "some stops were not reached");
    return gOk ? 0 : 1;
}
