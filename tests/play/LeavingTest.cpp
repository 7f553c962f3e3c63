// The ways out of a level, through taps on the popups' buttons: where each
// leads, the analytics event it sends, and the questions asked in mid-level.
#include "FlowFixture.h"

#include "ui/DefeatPopup.h"
#include "ui/LevelInfo.h"
#include "ui/LevelNode.h"
#include "ui/MapUIManager.h"
#include "ui/TouchPadSelectLevel.h"
#include "ui/UIRate.h"
#include "platform/ui/Image.h"
#include "ui/ReplayPopup.h"
#include "ui/SaveMePopup.h"
#include "ui/VictoryPopup.h"

namespace hp::test {
namespace {

// Plays tiny levels to a win, a loss or a point in between, presses a button and checks which
// scene is asked for and what the analytics event says. Scene switches are recorded in switches
// and not carried out, so a test can count them and needs no other scene; the last test removes
// that hook and goes through the real map into the next level. Two reds are a level that one shot
// wins, while the checker row serves where the level must be lost or stay open.
XMLLevel TwoReds(int balls) { return LevelFromRows({"rr"}, balls, {100, 200, 300}); }
// No two neighbours share a colour, so a single shot cannot clear the row.
XMLLevel Checker(int balls) { return LevelFromRows({"rbrbrbrbrbr"}, balls, {1000, 2000, 3000}); }

// The user action code the last "level_finish_state" event carries.
std::string userAction(const std::string& event) {
    // The code is the one character after this key: a value of "3" gives 3, and an event without
    // the key gives an empty string.
    const std::string key = "[\"level_finish_state_user_do\",\"";
    const size_t at = event.find(key);
    return at == std::string::npos ? "" : event.substr(at + key.size(), 1);
}

enum class Button { Next, Replay, Home };

struct VictoryCase {
    Button button;
    const char* scene;
    const char* action;
    // Next moves on from level 3 to 4 before the scene is switched; the other two buttons leave
    // the number alone.
    int levelAfter;
};

class VictoryButtons : public GameControllerTest, public ::testing::WithParamInterface<VictoryCase> {};

TEST_P(VictoryButtons, LeadWhereTheySay) {
    const VictoryCase& c = GetParam();
    setLevel(3, TwoReds(5));
    data->Player.CurrentLevel = 3;
    open(3);
    shootBest();
    VictoryPopup* v = flow->gameUI->victoryPopup;
    // The popup waits for the show that turns the balls left into points, hence the long limit.
    ASSERT_TRUE(runUntil([&] { return v->isVisible(); }, 20));
    UIButtonSimple* b = c.button == Button::Next ? v->btnNext : c.button == Button::Replay ? v->btnReplay : v->btnHome;
    press(v, b);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0], c.scene);
    // Only level 3 has a document here. Going on to 4 still works because the switch is just
    // recorded.
    EXPECT_EQ(Global::Level, c.levelAfter);
    const std::string e = lastFinishEvent();
    EXPECT_EQ(userAction(e), c.action) << e;
    // The same key comes twice: first with the level number, then with the result, 1 for a win.
    EXPECT_NE(e.find("[\"level_finished\",\"3\"],[\"level_finished\",\"1\"]"), std::string::npos) << e;
    // Five balls less the one that won the level.
    EXPECT_NE(e.find("[\"level_finish_numball_remain\",\"4\"]"), std::string::npos) << e;
    EXPECT_NE(e.find("[\"level_character_name\",\"Hamster\"]"), std::string::npos) << e;
}

INSTANTIATE_TEST_SUITE_P(Table, VictoryButtons,
                         ::testing::Values(VictoryCase{Button::Next, "Game", "1", 4},
                                           VictoryCase{Button::Replay, "Game", "3", 3},
                                           VictoryCase{Button::Home, "Scenes/MapLevel", "2", 3}));

struct DefeatCase {
    bool replay;
    const char* scene;
    const char* action;
};

class DefeatButtons : public GameControllerTest, public ::testing::WithParamInterface<DefeatCase> {};

TEST_P(DefeatButtons, ReplayOrGoBack) {
    const DefeatCase& c = GetParam();
    // A single ball that cannot win: the shot uses up the budget and leads to the save-me offer.
    setLevel(2, Checker(1));
    open(2);
    shootAt(90);
    ASSERT_TRUE(runUntil([&] { return flow->IsSaveMeOffered(); }, 15));
    // The defeat popup comes only after the offer of more balls is turned down.
    press(flow->gameUI->saveMePopup, flow->gameUI->saveMePopup->btnRefuse);
    DefeatPopup* d = flow->gameUI->defeatPopup;
    ASSERT_TRUE(runUntil([&] { return d->isVisible(); }, 5));
    press(d, c.replay ? d->btnYes : d->btnNo);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0], c.scene);
    const std::string e = lastFinishEvent();
    EXPECT_EQ(userAction(e), c.action) << e;
    EXPECT_NE(e.find("[\"level_finished\",\"2\"],[\"level_finished\",\"0\"]"), std::string::npos) << "a loss reports 0";
    EXPECT_EQ(Global::Level, 2);
}

INSTANTIATE_TEST_SUITE_P(Table, DefeatButtons,
                         ::testing::Values(DefeatCase{true, "Game", "3"}, DefeatCase{false, "Scenes/MapLevel", "2"}));

TEST_F(GameControllerTest, QuittingBeforeTheFirstShotAsksNothing) {
    setLevel(1, Checker(10));
    open(1);
    flow->gameUI->OnQuit();
    step();
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0], "Scenes/MapLevel");
    const std::string e = lastFinishEvent();
    EXPECT_NE(e.find("[\"time_level_play_value\",\"0\"]"), std::string::npos) << "left before its end: no play time";
    // Level number, then result: a level left before the first shot reports 1 here, not the 0 of a
    // loss.
    EXPECT_NE(e.find("[\"level_finished\",\"1\"],[\"level_finished\",\"1\"]"), std::string::npos) << e;
}

struct QuestionCase {
    bool quit;  // else replay
    bool confirm;
    const char* question;
    // Compared only in the rows that answer yes; the others leave it empty.
    const char* scene;
};

class MidLevelQuestions : public GameControllerTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(MidLevelQuestions, AreAskedOnceABallIsFired) {
    const QuestionCase& c = GetParam();
    setLevel(1, Checker(10));
    open(1);
    shootAt(100);
    // The ball must have settled before the question is asked, so that the level is in play and
    // not in mid-turn.
    ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 10));
    if (c.quit)
        flow->QuitGame();
    else
        flow->OnReplayButton();
    // Quitting and replaying ask through the same popup.
    ReplayPopup* q = flow->gameUI->replayPopup;
    ASSERT_TRUE(runUntil([&] { return q->IsActive(); }, 5));
    EXPECT_TRUE(switches.empty()) << "nothing happens before the answer";
    press(q, c.confirm ? q->btnYes : q->btnNo);
    // Half a second's worth of frames at 60 a second, so that a late switch after a no would still
    // be caught.
    step(30);
    if (c.confirm) {
        ASSERT_EQ(switches.size(), 1u);
        EXPECT_EQ(switches[0], c.scene);
    } else {
        EXPECT_TRUE(switches.empty());
        EXPECT_TRUE(flow->IsPlaying()) << "no: the level goes on";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MidLevelQuestions,
                         ::testing::Values(QuestionCase{true, true, "QUIT GAME?", "Scenes/MapLevel"},
                                           QuestionCase{true, false, "QUIT GAME?", ""},
                                           QuestionCase{false, true, "Replay?", "Game"},
                                           QuestionCase{false, false, "Replay?", ""}));

TEST_F(GameControllerTest, NextLevelDoesNothingUnlessTheLevelWasWon) {
    setLevel(1, Checker(10));
    open(1);
    // Called directly in a level still in play: it must neither switch the scene nor raise the
    // level number.
    flow->NextLevel();
    step();
    EXPECT_TRUE(switches.empty());
    EXPECT_EQ(Global::Level, 1);
}

TEST_F(GameControllerTest, TheBotsFirstLevelIsThePlayersCurrentOneWithADocument) {
    setLevel(1, TwoReds(5));
    setLevel(2, TwoReds(5));
    data->Player.CurrentLevel = 2;
    EXPECT_EQ(GameScene::MapStandInLevel(), 2);
    data->Player.CurrentLevel = 7;  // past the last level there is
    // Only levels 1 and 2 have documents, so 7 is brought back to 2.
    EXPECT_EQ(GameScene::MapStandInLevel(), 2);
}

TEST_F(GameControllerTest, LeavingAWonLevelOpensTheMapAtThatLevelWithItsNewStars) {
    // Three documents: one level before the won one, one to be opened by the win, and none for the
    // map's fourth node.
    for (int n = 1; n <= 3; ++n) setLevel(n, TwoReds(5));
    data->Player.CurrentLevel = 2;
    open(2);
    shootBest();
    VictoryPopup* v = flow->gameUI->victoryPopup;
    ASSERT_TRUE(runUntil([&] { return v->isVisible(); }, 20));
    press(v, v->btnHome);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0], "Scenes/MapLevel");
    // Read from the player's data and not fixed here, as the map only has to show the same number.
    const int stars = data->RatingOf(2);
    ASSERT_GE(stars, 1);
    EXPECT_EQ(data->Player.CurrentLevel, 3);

    // The map scene has to be registered before it can be loaded by name.
    MapUIManager::RegisterScene();
    // From here on the popup's play button switches for real too, which the end of the test needs.
    GameController::switchScene = nullptr;  // really switch
    ASSERT_TRUE(SceneManager::loadScene(switches[0]));
    step();
    ASSERT_NE(MapUIManager::Instance, nullptr);
    // The scene is loaded by its path, but the active name is only the last part.
    EXPECT_EQ(SceneManager::activeSceneName(), "MapLevel");
    TouchPadSelectLevel* pad = MapUIManager::Instance->touchPad;
    EXPECT_EQ(pad->progress.lastLevel, 3) << "the map ends at the last level document";
    LevelNode* won = pad->nodeOf(2);
    ASSERT_NE(won, nullptr);
    EXPECT_TRUE(won->rateStar->gameObject()->activeSelf());
    EXPECT_EQ(won->rateStar->shownRate(), stars);
    EXPECT_EQ(won->Avatar->sprite, won->sprtActive);
    EXPECT_EQ(MapUIManager::Instance->newStarsLevel(), 2) << "the new stars pop in";
    EXPECT_TRUE(pad->nodeOf(3)->HasListener()) << "the next level is open";
    // The fourth node exists but is switched off, so it can be asked for without a null check.
    EXPECT_FALSE(pad->nodeOf(4)->gameObject()->activeSelf()) << "no node without a document";

    // The node's popup starts the level it shows.
    pad->nodeOf(3)->Select();
    step();
    LevelInfo* popup = MapUIManager::Instance->lvInfoPopup;
    ASSERT_TRUE(popup->isVisible());
    // Selecting the node already sets the level, before play is pressed.
    EXPECT_EQ(Global::Level, 3);
    press(popup, popup->btnPlay);
    step(3);
    EXPECT_EQ(SceneManager::activeSceneName(), "Game");
    ASSERT_NE(GameController::instance, nullptr);
    // The number chosen on the map has reached the new controller.
    EXPECT_EQ(GameController::instance->levelNumber, 3);
}

}  // namespace
}  // namespace hp::test
