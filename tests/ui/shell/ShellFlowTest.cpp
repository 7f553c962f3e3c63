// The way from the splash to the home screen, the home screen's buttons and
// back key, and the scene switcher's busy state and failed loads.
#include "ShellFixture.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "platform/ui/RectTransform.h"
#include "player/SettingsKeys.h"
#include "ui/QuitAppPopup.h"
#include "ui/RateGamePopup.h"
#include "ui/SimplePopup.h"
#include "ui/ToggleField.h"
#include "ui/UIEnergyBar.h"

namespace hp::test {
namespace {

// Gives null when the preload canvas is not there, for example once Home has replaced it.
PreloadUI* preload() {
    GameObject* c = GameObject::find("PreloadCanvas");
    return c ? c->getComponent<PreloadUI>() : nullptr;
}

TEST_F(ShellTest, TheSplashLoadsThePreloadScreenWhichOpensHome) {
    open("Splash");
    EXPECT_EQ(SceneManager::activeSceneName(), "Splash");
    seconds(0.5);
    EXPECT_EQ(SceneManager::activeSceneName(), "Splash") << "the splash stays up for its minimum time";
    // Half a second in, the splash must still be up; by 1.5 s it must have given way, and by 2.5 s
    // the preload screen must have done so too.
    seconds(1.0);
    EXPECT_EQ(SceneManager::activeSceneName(), "_Preload");
    seconds(1.0);
    EXPECT_EQ(SceneManager::activeSceneName(), "Home");
}

TEST_F(ShellTest, PreloadWithNothingToPrepareGoesStraightToHome) {
    int balancerReads = 0;
    // Has to be set before the scene is opened. The fixture leaves the preparations empty, so this
    // step is the only work the preload screen has.
    PreloadUI::startupSteps = {[&] { ++balancerReads; }};
    open("_Preload");
    step();
    ASSERT_NE(preload(), nullptr);
    // No preparations means a total of 0, yet the bar still runs to full before Home opens, hence
    // the wait below.
    EXPECT_EQ(preload()->totalProgress, 0);
    seconds(0.5);  // the bar's animation to full
    EXPECT_EQ(SceneManager::activeSceneName(), "Home");
    EXPECT_EQ(balancerReads, 1);
    EXPECT_EQ(mapBuilds, 0);
}

TEST_F(ShellTest, PreparationsRunOneAFrameWhileTheBarFollows) {
    std::vector<std::string> done;
    PreloadUI::preparations = {{"a", [&] { done.push_back("a"); }}, {"b", [&] { done.push_back("b"); }}};
    open("_Preload");
    // open() has already run one frame. After this second one just "a" may be done, and "b" has to
    // wait for the next step; running both in one frame would fail here.
    step();
    ASSERT_NE(preload(), nullptr);
    EXPECT_EQ(done, std::vector<std::string>{"a"});
    EXPECT_EQ(preload()->effectLoaded, 1);
    step();
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));
    seconds(0.6);
    EXPECT_EQ(SceneManager::activeSceneName(), "Home");
}

TEST_F(ShellTest, TheStartIsCountedOnceAndFlushed) {
    open("_Preload");
    step();
    // A second store reads the file itself, so a count held just in the memory of the first store
    // would not be found.
    EXPECT_EQ(SettingsStore((dir / "settings.txt").string()).GetInt(SettingsKeys::CountOpenGames, 0), 1)
        << "written to the file at once";
    seconds(0.6);
    // Nothing resets startCounted in the middle of a test, so this second pass belongs to the same
    // start and the count must stay at 1.
    open("_Preload");  // the editors' way back passes here again
    step();
    EXPECT_EQ(store->GetInt(SettingsKeys::CountOpenGames, 0), 1);
}

TEST_F(ShellTest, WithTheHomeScreenSwitchedOffThePreloadOpensTheMap) {
    Global::isActiveHomeScene = false;
    open("_Preload");
    seconds(0.6);
    // The fixture does not reset this flag. Left at false, it would send later tests to the map
    // instead of Home.
    Global::isActiveHomeScene = true;
    EXPECT_EQ(SceneManager::activeSceneName(), "MapLevel");
    EXPECT_EQ(mapBuilds, 1);
}

TEST_F(ShellTest, PlayPressedTwiceStartsOneSwitch) {
    HomeUI* h = openHome();
    ASSERT_NE(h, nullptr);
    tap(h->playBtn);
    EXPECT_TRUE(UIController::instance->isLoading);
    EXPECT_TRUE(UIController::instance->canvasObj->activeSelf()) << "the overlay covers the switch";
    // The first switch is still under way, so this tap must do nothing. The direct call below
    // checks the same rule without going through the button, and the single map build at the end
    // confirms it.
    tap(h->playBtn);
    EXPECT_FALSE(UIController::instance->SwitchScene("Home")) << "a switch during a switch is dropped";
    seconds(1.0);
    EXPECT_EQ(mapBuilds, 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "MapLevel");
    EXPECT_FALSE(UIController::instance->isLoading);
    EXPECT_FALSE(UIController::instance->canvasObj->activeSelf());
}

TEST_F(ShellTest, TheHomeScreenSlidesItsPiecesIn) {
    open("Home");
    HomeUI* h = home();
    ASSERT_NE(h, nullptr);
    // Taken one frame after the load. The distance is measured rather than the end position, so
    // this first frame must not have moved the cover by more than the tolerance of 0.5.
    const float coverStart = h->forceBG->anchoredPosition().y;
    seconds(2.0);
    EXPECT_NEAR(coverStart - h->forceBG->anchoredPosition().y, 1500, 0.5f);
    for (RectTransform* b : h->buttons) EXPECT_NEAR(b->anchoredPosition().y, 120, 0.5f);
    // Two samples half a second apart are compared, after the slide-in has ended, so a difference
    // comes from the pulse.
    const float s1 = h->playBtn->transform()->localScale().x;
    seconds(0.5);
    EXPECT_NE(s1, h->playBtn->transform()->localScale().x) << "the play button pulses";
    EXPECT_NE(analytics().find("\"Home Screen\""), std::string::npos);
}

TEST_F(ShellTest, BackKeyClosesAnOpenPanelFirstAndThenAsksToLeave) {
    HomeUI* h = openHome();
    ASSERT_NE(h, nullptr);
    for (ToggleField* panel : {h->settingField, h->moreField}) {
        if (panel == h->settingField) h->OnSettingButton(); else h->OnMoreButton();
        seconds(0.4);
        ASSERT_TRUE(panel->isOpen());
        // One press closes the panel at once as far as isOpen() tells, while its animation may
        // still be running. The wait at the end of the loop lets it finish before the next panel
        // or the exit question is tried.
        backKey();
        EXPECT_FALSE(h->confirmPopup->isVisible()) << "no exit question while a panel is open";
        EXPECT_FALSE(panel->isOpen());
        seconds(0.8);
    }
    backKey();
    EXPECT_TRUE(h->confirmPopup->isVisible());
    EXPECT_TRUE(h->isShowingExitAds);
    EXPECT_NE(analytics().find("\"Exit Game Popup\""), std::string::npos);
    // Lets the question finish opening before the second press. The flag isShowingExitAds must
    // fall together with the popup.
    seconds(0.5);
    backKey();  // the confirmation closes on the back key, and does not come straight back
    seconds(0.6);
    EXPECT_FALSE(h->confirmPopup->isVisible());
    EXPECT_FALSE(h->isShowingExitAds);
}

TEST_F(ShellTest, QuitYesSavesEverythingAndEndsTheProgram) {
    HomeUI* h = openHome();
    ASSERT_NE(h, nullptr);
    // The test itself never calls Save. Finding the 7 through a second store below shows that
    // quitting wrote the settings out.
    store->SetInt("unflushed", 7);
    backKey();
    seconds(0.5);
    tap(h->confirmPopup->btnYes);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(SettingsStore((dir / "settings.txt").string()).GetInt("unflushed", 0), 7)
        << "the settings are on disk before the process ends";
    EXPECT_TRUE(std::filesystem::exists(dir / "plok.gd"));
}

TEST_F(ShellTest, AFailedSceneLoadLeavesTheSwitcherUsable) {
    // Set before the home screen is opened, and put back to false by the next SetUp.
    HomeUI::showEditorButtons = true;
    HomeUI* h = openHome();
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(h->btnMapEditor->gameObject()->activeInHierarchy()) << "--editors shows the editor buttons";
    tap(h->btnMapEditor);  // no editor is registered in this test
    UIController* ui = UIController::instance;
    // The flag must be down again after a failed load: a request made while it is up is dropped,
    // so the player could not go anywhere any more.
    EXPECT_FALSE(ui->isLoading);
    EXPECT_EQ(ui->failedScene, "MapEditor");
    EXPECT_TRUE(ui->loadFailedPopup->isVisible()) << "a message with the way back";
    EXPECT_NE(Log::recent(50).find("MapEditor"), std::string::npos);
    seconds(0.5);
    tap(ui->loadFailedPopup->btnOK);
    seconds(0.6);
    EXPECT_FALSE(ui->loadFailedPopup->isVisible());
    EXPECT_EQ(SceneManager::activeSceneName(), "Home") << "the player is back where they were";
    // The same switcher is used again after the failure, and one map build shows that the new
    // request went through.
    tap(h->playBtn);
    seconds(1.0);
    EXPECT_EQ(mapBuilds, 1) << "later switches still work";
}

TEST_F(ShellTest, EditorButtonsAreHiddenWithoutTheOption) {
    HomeUI* h = openHome();
    ASSERT_NE(h, nullptr);
    // activeSelf() looks at the button's own switch, so a hidden parent cannot make this pass.
    EXPECT_FALSE(h->btnMapEditor->gameObject()->activeSelf());
    EXPECT_FALSE(h->btnPatternEditor->gameObject()->activeSelf());
    EXPECT_FALSE(h->btngenLevel->gameObject()->activeSelf());
}

TEST_F(ShellTest, TheSwitcherSetsTheDesignResolution) {
    // The fixture has already made a switcher, so it is taken down and built again after the
    // resolution has been set by hand. TearDown then destroys the new one.
    UIController::DestroyInstance();
    Constants::ScreenResolution = {float(Constants::ScreenWidth), float(Constants::ScreenHeight)};
    UIController::Create();
    EXPECT_EQ(Constants::ScreenResolution, (Vec2{720, 1280}));
}

}  // namespace
}  // namespace hp::test

namespace hp::test {
namespace {

TEST_F(ShellTest, TheRateButtonOpensTheRateDialogWhoseButtonsStoreTheRating) {
    HomeUI* h = openHome();
    ASSERT_NE(h, nullptr);
    // Element 2 is the button that opens the rate dialog, so the order of h->buttons matters here.
    // It is tapped at the centre of its bounds.
    tap(h->buttons[2]->screenBounds().center());
    ASSERT_TRUE(h->rateGamePopup->isVisible());
    seconds(1.0);
    backKey();
    seconds(1.0);
    EXPECT_FALSE(h->confirmPopup->isVisible()) << "the back key closes the dialog, it does not ask to leave";
    EXPECT_FALSE(h->rateGamePopup->isVisible());
    // The stored value has three states: 0 for no answer yet, 1 after the rate button and -1 after
    // the refusal. Closing with the back key must leave it at 0.
    EXPECT_EQ(store->GetInt(SettingsKeys::IsDoneRating, 0), 0) << "closing is no answer";
    tap(h->buttons[2]->screenBounds().center());
    seconds(1.0);
    tap(h->rateGamePopup->btnRate->screenCenter());
    // Read from the file straight after the tap, with no wait, so the answer has to be saved at
    // once.
    EXPECT_EQ(SettingsStore((dir / "settings.txt").string()).GetInt(SettingsKeys::IsDoneRating, 0), 1);
    seconds(1.0);
    // An answer already given does not keep the dialog from opening again, and the later answer
    // replaces the earlier one: 1 becomes -1.
    tap(h->buttons[2]->screenBounds().center());
    seconds(1.0);
    tap(h->rateGamePopup->btnNoThanks->screenCenter());
    EXPECT_EQ(SettingsStore((dir / "settings.txt").string()).GetInt(SettingsKeys::IsDoneRating, 0), -1);
    const std::string a = analytics();
    // The text is matched to the letter, including the blank at the end of the second parameter's
    // name. Trimming that name would break the match.
    EXPECT_NE(a.find("[\"rate_dialog_ev_btn_clk\",\"3\"],[\"rate_dialog_ev_from_where \",\"HomeScene\"]"),
              std::string::npos)
        << a;
    EXPECT_NE(a.find("[\"rate_dialog_ev_btn_clk\",\"2\"],[\"rate_dialog_ev_from_where \",\"HomeScene\"]"),
              std::string::npos)
        << a;
}

}  // namespace
}  // namespace hp::test
