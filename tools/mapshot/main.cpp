// mapshot [folder] [--headless] [--editors]: starts the game as its play command does (in
// a window unless --headless) and walks the level map as a player would: home,
// play into the map, a drag up and the glide, back down, a tap on node 1, the
// level popup, play, the level (won by the bot), home from the victory popup
// back to the map with the new stars, the rate dialog of the second start on
// the back key, and the home screen's rate dialog. One PNG per stop goes into
// `folder` (default /tmp/mapshot); the rate dialog's language is the system's
// (LANG=ru_RU.UTF-8 ... shows the Russian texts). --editors also shows the
// map's level shortcut.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "play/AutoPlayer.h"
#include "play/GameController.h"
#include "play/GameProgram.h"
#include "player/DataController.h"
#include "player/SettingsKeys.h"
#include "ui/GameUI.h"
#include "ui/HomeUI.h"
#include "ui/LevelInfo.h"
#include "ui/LevelNode.h"
#include "ui/MapUIManager.h"
#include "ui/RateGamePopup.h"
#include "ui/TouchPadSelectLevel.h"
#include "ui/UIButtonSimple.h"
#include "ui/VictoryPopup.h"

#include "ScreenWalk.h"

using namespace hp;
using namespace hp::walk;

namespace {

// A finger drag from `from` by `by` over `frames` frames, released at once.
void drag(Engine& e, Vec2 from, Vec2 by, int frames) {
    Input::inject(InputEvent::pointerDown(from));
    e.step();
    for (int i = 1; i <= frames; ++i) {
        Input::inject(InputEvent::pointerMove(from + by * (float(i) / float(frames))));
        e.step();
    }
    Input::inject(InputEvent::pointerUp(from + by));
    e.step();
}


// The centre of a node on the screen (design pixels).
Vec2 nodeCentre(LevelNode* n) {
    return n->Avatar->rectTransform()->screenBounds().center();
}

}  // namespace

int main(int argc, char** argv) {
    gFolder = "/tmp/mapshot";
    bool headless = false;
    bool editors = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--headless") headless = true;
        else if (a == "--editors") editors = true;
        else gFolder = a;
    }
    std::filesystem::create_directories(gFolder);
    const std::filesystem::path data = gFolder / "data";
    std::filesystem::remove_all(data);
    std::vector<std::string> args = {"--data-dir", data.string()};
    if (headless) args.insert(args.end(), {"--headless", "--frames", "1000000"});
    if (editors) args.push_back("--editors");
    std::unique_ptr<Engine> program = startProgram(args, headless, "mapshot");
    if (!program) return 1;
    Engine& engine = *program;

    if (!runUntil(engine, [] { return in("Home"); }, 8, "the home screen")) return 1;
    engine.stepSeconds(2.5);
    if (HomeUI* h = home()) tap(engine, h->playBtn->screenCenter());
    if (!runUntil(engine, [] { return in("MapLevel") && MapUIManager::Instance; }, 5, "the map")) return 1;
    engine.stepSeconds(1.0);
    shot(engine, "map_first_start");
    MapUIManager* m = MapUIManager::Instance;
    drag(engine, {360, 900}, {0, -500}, 10);
    engine.stepSeconds(0.3);
    shot(engine, "map_gliding");
    engine.stepSeconds(2.0);
    shot(engine, "map_scrolled_up");
    drag(engine, {360, 200}, {0, 900}, 8);
    engine.stepSeconds(3.0);
    shot(engine, "map_back_down");
    if (LevelNode* n = m->touchPad->nodeOf(1)) tap(engine, nodeCentre(n));
    engine.stepSeconds(1.5);
    shot(engine, "level_popup");
    AutoPlayer::Settings bot;
    bot.fast = true;
    bot.quitAtEnd = false;
    AutoPlayer::Install(bot);
    tap(engine, m->lvInfoPopup->btnPlay->screenCenter());
    if (!runUntil(engine, [] { return in("Game") && GameController::instance; }, 5, "the level")) return 1;
    engine.stepSeconds(2.0);
    shot(engine, "level");
    auto victory = [] {
        GameController* g = GameController::instance;
        return g && g->gameUI && g->gameUI->victoryPopup && g->gameUI->victoryPopup->IsActive();
    };
    if (runUntil(engine, victory, 400, "the victory popup")) {
        engine.stepSeconds(1.5);
        shot(engine, "victory");
        AutoPlayer::Uninstall();
        tap(engine, GameController::instance->gameUI->victoryPopup->btnHome->screenCenter());
    }
    if (runUntil(engine, [] { return in("MapLevel") && MapUIManager::Instance; }, 5, "the map after the level")) {
        engine.stepSeconds(1.5);
        shot(engine, "map_after_win");
        // The second start of the program: the back key offers the rate dialog once.
        DataController::Instance()->Store().SetInt(SettingsKeys::CountOpenGames, 2);
        back(engine);
        engine.stepSeconds(1.2);
        shot(engine, "map_rate_dialog");
        tap(engine, MapUIManager::Instance->rateGamePopup->btnNoThanks->screenCenter());
        engine.stepSeconds(0.6);
        back(engine);
    }
    if (runUntil(engine, [] { return in("Home") && home(); }, 5, "home from the map")) {
        engine.stepSeconds(2.5);
        tap(engine, home()->buttons[2]->screenBounds().center());
        engine.stepSeconds(1.2);
        shot(engine, "home_rate_dialog");
    }
    std::printf("stored rating: %d\n", DataController::Instance()->Store().GetInt(SettingsKeys::IsDoneRating, 0));
    engine.shutdown();
    std::printf("%s\n", gOk ? "every stop reached" : "some stops were not reached");
    return gOk ? 0 : 1;
}
