// The popups of the level screen: the replay / quit question, victory and
// defeat with their buttons pressed through the input queue, the level-error
// panel, the notice, the back key, and when the rate dialog is due.
#include <fstream>

#include "GameUIFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/SettingsKeys.h"
#include "services/Analytics.h"
#include "ui/DefeatPopup.h"
#include "ui/LevelErrorPopup.h"
#include "ui/RateGamePopup.h"
#include "ui/ReplayPopup.h"
#include "ui/SettingField.h"
#include "ui/SimplePopup.h"
#include "ui/VictoryPopup.h"

namespace hp::test {
namespace {

// Each test drives the level screen as a player would: it opens a popup through ui, lets its
// transition pass with seconds(), presses buttons with tap() or backKey(), then reads the popup's
// state. What leaves the popups is counted in flow, a RecordingFlow standing in for the level
// flow, and the rating count is read back from store. Many buttons are tapped twice in a row,
// since a popup that is still closing must not run its action again. The table-driven tests reuse
// the same popups, so each round hides them and waits before the next.
TEST_F(GameUITest, ConfirmationYesRunsTheActionOnceAndNoDoesNot) {
    int confirmed = 0;
    ui->ShowConfirmPopup("Replay?", [&] { ++confirmed; });
    seconds(0.5);
    ASSERT_TRUE(ui->replayPopup->IsActive());
    EXPECT_EQ(ui->replayPopup->txtContent->text(), "Replay?");
    EXPECT_FALSE(ui->settingField->CanToggle) << "the settings panel stays shut while asking";
    tap(ui->replayPopup->btnYes);
    // The second tap lands before any seconds() call, while the popup may still be closing. The
    // count must stay at 1 all the same.
    tap(ui->replayPopup->btnYes);
    seconds(0.5);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(ui->replayPopup->isVisible());
    EXPECT_TRUE(ui->settingField->CanToggle);

    // The same popup object is used for the next question, so both its text and its action must be
    // replaced. The No button then leaves confirmed at the 1 from the first question.
    ui->ShowConfirmPopup("QUIT GAME?", [&] { ++confirmed; });
    seconds(0.5);
    EXPECT_EQ(ui->replayPopup->txtContent->text(), "QUIT GAME?");
    tap(ui->replayPopup->btnNo);
    seconds(0.5);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(ui->replayPopup->isVisible());
    EXPECT_TRUE(ui->settingField->CanToggle);
}

TEST_F(GameUITest, AskingTwiceClosesTheQuestionWithoutConfirming) {
    int confirmed = 0;
    ui->ShowConfirmPopup("QUIT GAME?", [&] { ++confirmed; });
    seconds(0.5);
    // Asking while the question is open acts as a toggle: the popup closes, neither action runs,
    // and the settings panel can be opened again.
    ui->ShowConfirmPopup("QUIT GAME?", [&] { ++confirmed; });
    seconds(0.5);
    EXPECT_FALSE(ui->replayPopup->isVisible());
    EXPECT_EQ(confirmed, 0);
    EXPECT_TRUE(ui->settingField->CanToggle);
}

TEST_F(GameUITest, BackKeyClosesTheQuestionWithoutQuitting) {
    int confirmed = 0;
    ui->ShowConfirmPopup("Replay?", [&] { ++confirmed; });
    seconds(0.5);
    backKey();
    seconds(0.5);
    EXPECT_FALSE(ui->replayPopup->isVisible());
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(flow.quit, 0);
    backKey();
    EXPECT_EQ(flow.quit, 1) << "with nothing open the back key quits";
}

TEST_F(GameUITest, BackKeyQuitsOnlyWhileTheLevelIsPlayed) {
    flow.playing = false;
    backKey();
    EXPECT_EQ(flow.quit, 0);
    flow.playing = true;
    backKey();
    EXPECT_EQ(flow.quit, 1);
    // The level counts as played here, so a key that ignored the panel would raise quit to 2.
    ui->settingField->Show();
    backKey();
    EXPECT_EQ(flow.quit, 1) << "the open settings panel closes first";
    EXPECT_FALSE(ui->settingField->isOpen());
}

TEST_F(GameUITest, VictoryButtonsReachTheLevelFlowOnce) {
    // Pointers to members pair each button with the counter it must raise, so one loop body covers
    // all three buttons.
    const struct {
        const char* name;
        UIButtonSimple* VictoryPopup::*button;
        int RecordingFlow::*call;
    } cases[] = {{"next", &VictoryPopup::btnNext, &RecordingFlow::next},
                 {"replay", &VictoryPopup::btnReplay, &RecordingFlow::replay},
                 {"home", &VictoryPopup::btnHome, &RecordingFlow::home}};
    for (const auto& c : cases) {
        // Assigning a fresh value keeps the same flow object and only sets its counters back, so
        // each round can expect exactly 1.
        flow = RecordingFlow{};
        ui->ShowGameEndState(GameState::Win, 2, 45670, false);
        seconds(0.6);
        UIButtonSimple* b = ui->victoryPopup->*(c.button);
        tap(b);
        tap(b);
        EXPECT_EQ(flow.*(c.call), 1) << c.name;
        // The sum over all three counters also catches a button that raises its own counter and
        // another one as well.
        EXPECT_EQ(flow.next + flow.replay + flow.home, 1) << c.name;
        ui->victoryPopup->Hide();
        seconds(0.5);
    }
}

TEST_F(GameUITest, VictoryShowsScoreStarsOneByOneAndTheBestMark) {
    ui->SetLevelNumber(7);
    ui->ShowGameEndState(GameState::Win, 2, 1234567, true);
    VictoryPopup* v = ui->victoryPopup;
    // The score text is ready at once, without a wait, and has a dot between groups of three
    // digits: 1234567 becomes 1.234.567.
    EXPECT_EQ(v->txtScore->text(), "1.234.567");
    EXPECT_EQ(v->txtLevel->text(), "Level 7");
    EXPECT_TRUE(v->bestScoreMark->activeSelf());
    // The stars follow on a timeline: none at 0.45 s, the first by 0.65 s, the second by 1.65 s.
    // Changing the delays in the popup means changing these waits too.
    seconds(0.45);
    EXPECT_EQ(v->starsShown(), 0);
    seconds(0.2);
    EXPECT_EQ(v->starsShown(), 1);
    seconds(1.0);
    EXPECT_EQ(v->starsShown(), 2);
    EXPECT_TRUE(v->stars[1]->gameObject()->activeSelf());
    // Two stars were earned, so index 1 is the last one lit and index 2 must stay off.
    EXPECT_FALSE(v->stars[2]->gameObject()->activeSelf());
    EXPECT_EQ(flow.screens.back(), "Victory Screen");

    v->Hide();
    seconds(0.5);
    // The popup is reused with no stars and no best score, so anything left lit from the first
    // showing would be seen here. The 2 s wait is longer than both stars needed before.
    ui->ShowGameEndState(GameState::Win, 0, 10, false);
    seconds(2);
    EXPECT_FALSE(v->bestScoreMark->activeSelf());
    EXPECT_EQ(v->starsShown(), 0);
}

TEST_F(GameUITest, DefeatButtonsReachTheLevelFlowAndTheDefeatIsCounted) {
    // Each row gives the button and the counts it must leave: Yes replays the level, No goes home.
    const struct {
        bool yes;
        int replay, home;
    } cases[] = {{true, 1, 0}, {false, 0, 1}};
    for (const auto& c : cases) {
        flow = RecordingFlow{};
        ui->ShowGameEndState(GameState::Lose, 0, 0, false);
        seconds(0.6);
        // The defeat is counted by showing the popup, before a button is pressed, and flow is new
        // in each round, so 1 means once per showing.
        EXPECT_EQ(flow.defeats, 1);
        EXPECT_EQ(flow.screens.back(), "Level Failed Screen");
        UIButtonSimple* b = c.yes ? ui->defeatPopup->btnYes : ui->defeatPopup->btnNo;
        tap(b);
        tap(b);
        EXPECT_EQ(flow.replay, c.replay);
        EXPECT_EQ(flow.home, c.home);
        ui->defeatPopup->Hide();
        seconds(0.5);
    }
}

TEST_F(GameUITest, BackKeyOnAnEndPopupChangesNothing) {
    // The level is over: the popup's buttons are the only ways on, so the back key neither closes it nor leaves.
    for (GameState state : {GameState::Win, GameState::Lose}) {
        flow = RecordingFlow{};
        // The same state in which the screen itself ignores the back key, as it is after a level
        // has ended.
        flow.playing = false;
        ui->ShowGameEndState(state, 1, 500, false);
        seconds(0.8);
        // The two branches have different pointer types, so one is cast to the common base for the
        // conditional to compile.
        SimplePopup* p = state == GameState::Win ? static_cast<SimplePopup*>(ui->victoryPopup) : ui->defeatPopup;
        ASSERT_TRUE(p->IsActive());
        // Several keys with time between them would also catch a popup that only ignores the first
        // one.
        for (int i = 0; i < 3; ++i) {
            backKey();
            seconds(0.3);
        }
        EXPECT_TRUE(p->IsActive()) << "the back key closed the end popup";
        EXPECT_EQ(flow.quit + flow.home + flow.next + flow.replay, 0);
        p->Hide();
        seconds(0.5);
    }
}

TEST_F(GameUITest, PlayingStateOpensNoEndPopup) {
    // Stars and the best mark are passed on purpose: the state alone decides whether a popup
    // opens.
    ui->ShowGameEndState(GameState::Playing, 3, 100, true);
    seconds(0.5);
    EXPECT_FALSE(ui->anyPopupVisible());
}

TEST_F(GameUITest, LevelErrorPanelShowsTheReasonAndLeadsBackToTheMap) {
    const std::string why = "Level 31: the tile at row 14, column 3 lies outside its 12 x 11 grid.";
    ui->ShowLevelError(why);
    seconds(0.5);
    LevelErrorPopup* e = ui->levelErrorPopup;
    ASSERT_TRUE(e->IsActive());
    EXPECT_EQ(e->txtContent->text(), why);
    EXPECT_TRUE(e->errorMark->activeSelf());
    EXPECT_FALSE(ui->settingField->CanToggle);
    tap(e->btnBack);
    // The second press must not lead home twice, so home is still 1 below.
    tap(e->btnBack);
    seconds(0.5);
    EXPECT_EQ(flow.home, 1);
    EXPECT_FALSE(e->isVisible());

    ui->ShowLevelError("");
    seconds(0.5);
    EXPECT_FALSE(e->txtContent->text().empty()) << "an empty reason still says something";
    backKey();
    // The count runs on from the first panel: its button gave 1 and this key makes it 2. Quit
    // stays at 0, so the panel took the key and the screen did not.
    EXPECT_EQ(flow.home, 2) << "the back key leads back too";
    EXPECT_EQ(flow.quit, 0);
}

TEST_F(GameUITest, NoticeShownTwiceHidesWithOneOkAndRunsItsActionOnce) {
    int oks = 0;
    SimplePopup* n = ui->noInternetPopup;
    // The action is added once, before both showings, so showing the notice again must neither
    // drop it nor make it run twice.
    n->AddOnButtonOK([&] { ++oks; });
    ui->showPopupToast("Ads was not loaded !");
    seconds(0.5);
    ui->showPopupToast("Ads was not loaded !");
    seconds(0.5);
    EXPECT_EQ(n->txtContent->text(), "Ads was not loaded !");
    EXPECT_TRUE(n->btnOK->gameObject()->activeSelf());
    EXPECT_FALSE(n->btnYes->gameObject()->activeSelf());
    tap(n->btnOK);
    seconds(0.5);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(oks, 1);
}

TEST_F(GameUITest, BackKeyClosesOnlyTheTopPopup) {
    SimplePopup* parent = ui->noInternetPopup;
    SimplePopup* child = ui->replayPopup;
    // These two popups are not linked in the other tests here. The link makes the replay popup
    // take the notice's back key while it is shown.
    child->ParentPopup = parent;
    parent->ShowUp("parent", false, true);
    seconds(0.5);
    child->ShowUp("child", true);
    seconds(0.5);
    EXPECT_FALSE(parent->IsClosedOnEsc);
    backKey();
    seconds(0.5);
    EXPECT_FALSE(child->isVisible());
    EXPECT_TRUE(parent->isOpen());
    // The flag is given back when the child closes, which is what lets the next key close the
    // parent.
    EXPECT_TRUE(parent->IsClosedOnEsc);
    backKey();
    seconds(0.5);
    EXPECT_FALSE(parent->isVisible());
    EXPECT_EQ(flow.quit, 0);
}

TEST_F(GameUITest, RateDialogIsDueAtMilestoneLevelsUntilAskedThreeTimes) {
    // The stored count goes up by one when the dialog opens: at level 10 a count of 2 opens it and
    // becomes 3, and a count of 3 keeps it shut. A count of -1 still opens it and becomes 0. Level
    // 11 is no milestone, so nothing changes even at count 0.
    const struct {
        int level, doneBefore;
        bool opens;
        int doneAfter;
    } cases[] = {{10, 2, true, 3}, {10, 3, false, 3}, {20, 0, true, 1}, {60, -1, true, 0},
                 {11, 0, false, 0}, {30, 5, false, 5}};
    for (const auto& c : cases) {
        flow.rate = 0;
        store->SetInt(SettingsKeys::IsDoneRating, c.doneBefore);
        ui->SetLevelNumber(c.level);
        ui->ShowGameEndState(GameState::Win, 1, 100, false);
        // Read without any wait, so the dialog must be decided within the call that shows the
        // victory popup.
        EXPECT_EQ(flow.rate, c.opens ? 1 : 0) << c.level << " " << c.doneBefore;
        EXPECT_EQ(store->GetInt(SettingsKeys::IsDoneRating), c.doneAfter) << c.level << " " << c.doneBefore;
        EXPECT_EQ(ui->rateGamePopup->isVisible(), c.opens) << c.level << " " << c.doneBefore;
        // Both popups have to be gone before the next row, or the dialog left by one row would
        // count as visible in the next.
        ui->victoryPopup->Hide();
        ui->rateGamePopup->Hide();
        seconds(0.5);
    }
}

TEST_F(GameUITest, TheLevelScreensRateDialogStoresFiveForARating) {
    Analytics::SetFileForTesting((std::filesystem::path(dirName()) / "analytics.jsonl").string());
    store->SetInt(SettingsKeys::IsDoneRating, 0);
    ui->SetLevelNumber(20);
    ui->ShowGameEndState(GameState::Win, 1, 100, false);
    ASSERT_TRUE(ui->rateGamePopup->isVisible());
    // Lets the dialog finish appearing, so that the button's screen position is settled before it
    // is used for the tap.
    seconds(1.0);
    tap(ui->rateGamePopup->btnRate->screenCenter());
    // Opening the dialog had raised the count from 0, and the rating overwrites it with 5. The
    // table above shows that a stored 5 keeps the dialog shut at level 30.
    EXPECT_EQ(store->GetInt(SettingsKeys::IsDoneRating), 5);
    seconds(1.0);
    EXPECT_FALSE(ui->rateGamePopup->isVisible());
    EXPECT_TRUE(ui->victoryPopup->isVisible()) << "the victory popup stays";
    std::ifstream in(std::filesystem::path(dirName()) / "analytics.jsonl");
    const std::string a((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Analytics::SetFileForTesting("");
    // The match is on the raw text, so the order of the three pairs, the numbers written as
    // strings and the space at the end of the last key all count.
    EXPECT_NE(a.find("[[\"rate_dialog_ev_level\",\"20\"],[\"rate_dialog_ev_btn_clk\",\"3\"],"
                     "[\"rate_dialog_ev_from_where \",\"GameScene\"]]"),
              std::string::npos)
        << a;
}

}  // namespace
}  // namespace hp::test
