/*
 * Runs one level from loading to leaving. coLevelStart loads the document, makes the Game record,
 * builds the field and hands over to the camera flight, whose end switches play on. Ball and
 * target counts then change through the controller until EndGame settles a win or a loss, perhaps
 * after one save-me offer. The flags gameRunning, ended_, outcomeReported_ and leaving_ keep late
 * callbacks from ending, reporting or leaving a level twice. Score changes pass through Game,
 * which calls back into this class as its score host.
 */
#include "play/GameController.h"

#include <algorithm>

#include "board/BubbleColorHelper.h"
#include "bubbles/BaseBubble.h"
#include "field/BubbleController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/Tweens.h"
#include "play/BaseCharacter.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "play/ILevelBalancer.h"
#include "levels/LevelBullets.h"
#include "levels/LevelLoader.h"
#include "player/DataController.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "shooter/CannonController.h"
#include "ui/BulletSlot.h"
#include "ui/GameUI.h"
#include "ui/LevelTutorial.h"
#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/ui/RectTransform.h"
#include "ui/MonkeyPowerBall.h"
#include "ui/SimplePopup.h"
#include "ui/SpecialBulletBar.h"
#include "services/GameSfxController.h"
#include "services/SoundController.h"
#include "ui/UiSound.h"

namespace hp {

namespace {

// Speed of the camera's fly-in, in design pixels per second.
constexpr float kCameraSpeed = 400;
// The tutorial's aiming spot above the cannon, and the band at the top where no bubble is pointed at (design pixels).
constexpr float kTutorialAimRise = 330;
// Measured down from the top of the design resolution.
constexpr float kTutorialTopMargin = 160;
// Pause before the end state shows, and before the win's ball show.
constexpr float kEndStateDelay = 0.5f;
constexpr int kSaveMeBalls = 5;

}  // namespace

// Ten levels share a background and five backgrounds repeat every 50 levels: level 50 gives 4,
// level 51 gives 5 - 5 = 0, and level 73 gives 7 - 5 = 2.
int GameController::BackgroundIndexFor(int level) {
    const int l = level - 1;
    return l / 10 - (l / 50) * 5;
}

// ====================================================================== life

void GameController::awake() { instance = this; }

void GameController::onDestroy() {
    // Another controller may have taken the pointer in its own awake() by now, so only a pointer
    // to this one is cleared.
    if (instance == this) instance = nullptr;
}

void GameController::start() { startCoroutine(coLevelStart()); }

Co GameController::coLevelStart() {
    PrepareAds();
    Analytics::SetUserProperty("current_level", std::to_string(Global::Level));

    bgIndex = BackgroundIndexFor(std::max(1, Global::Level));
    // Clamped here so that PlayLevelMusic can index bgms without a range check; with fewer tracks
    // than backgrounds, the last track serves the remaining ones.
    bgmIndex = bgms.empty() ? 0 : std::clamp(bgIndex, 0, int(bgms.size()) - 1);
    if (gameUI) {
        gameUI->SetUpBg(bgIndex);
        gameUI->SetLevelNumber(Global::Level);
        gameUI->UpdateScore(0, 0, 0);
        gameUI->UpdateTotalBallCount(0);
        gameUI->UpdateTotalTargetCount(0, 0);
    }
    PlayLevelMusic();

    willShowSaveMe = true;
    levelNumber = Global::Level;
    LevelLoader::Result loaded =
        Global::LevelFile.empty() ? LevelLoader::ForLevel(levelNumber) : LevelLoader::FromFile(Global::LevelFile);
    // After a failed load `game` stays null, which is why the methods below test it before use.
    if (!loaded.ok()) {
        ShowLoadError(loaded.error);
        co_return;
    }
    levelData = std::move(loaded.level);
    ShowSaveNotice();

    // Holds the camera far above the field while the level is built; MoveCamera gives it its real
    // starting place.
    if (CameraGame) CameraGame->setLocalPosition({0, 10000});
    isAvailablePowerBall = false;

    // This has to come before the Game is made, because its constructor copies the budget into
    // both ball counts. The result is held at one ball or more.
    if (Global::isUsingAIBalance && balancer)
        levelData->TotalBalls =
            std::max(1, balancer->checkBalancingLevel(levelNumber, levelData->TotalBalls, totalBallInLevel_));

    DataController* data = DataController::Instance();
    game = std::make_unique<Game>(Global::Level, GameMode::Normal, hp::Character::Hamster, levelData->TotalBalls);

    const std::vector<int>& r = *levelData->RatingScores;  // the loader checked there are three
    ratingScores = {r[0], r[1], r[2]};
    if (gameUI) {
        // The meter marks are shares of the three-star score: thresholds 1000, 2500 and 5000 give
        // 0.2, 0.5 and 1. The lower bound of 1 avoids dividing by zero.
        const float top = float(std::max(1, ratingScores[2]));
        gameUI->SetUpRatingScores({float(ratingScores[0]) / top, float(ratingScores[1]) / top, 1.0f});
    }

    if (ObjectPool* pool = ObjectPool::main(); pool && characterField) {
        if (GameObject* c = pool->spawn(BaseCharacter::PoolName, characterField)) {
            c->transform().setLocalPosition({0, 0});
            character = c->getComponent<BaseCharacter>();
        }
    }
    if (character) {
        if (BubbleColorHelper::Instance) BubbleColorHelper::Instance->SetUpBallSet(character->ColorBallSets);
        if (cannon) cannon->character = character->ForCannon();
    }

    // The Game exists by now, so targets announced through UpdateTargetBall during the build are
    // counted; without it that method returns at once. gameRunning must not be on yet, or a target
    // removed here could end the level.
    if (bubbleController) bubbleController->SetUpLevel(*levelData);

    if (data) {
        // Special bullets do not carry over from one level to the next. The counts are cleared
        // first, then boosts and the introduced bullet fill them, and only then do the bar and the
        // monkey read them.
        std::fill(data->Player.SpecialBullets.begin(), data->Player.SpecialBullets.end(), 0);
        if (!Global::GameBoosts.empty()) {
            game->ActivateBoosts(Global::GameBoosts, data->Player.SpecialBullets);
        }
        // A level that brings in a special bullet hands a few of it at the start.
        if (const std::optional<LevelBullet> intro = LevelBullets::For(levelNumber)) {
            std::vector<int32_t>& counts = data->Player.SpecialBullets;
            const auto at = static_cast<size_t>(intro->bullet);
            // The larger count wins and the two are not added: a boost's 1 and an introductory 3
            // leave 3.
            if (at < counts.size()) counts[at] = std::max(counts[at], int32_t(intro->count));
        }
        if (bulletBar) bulletBar->updateValueSlots(data->Player.SpecialBullets);
        if (monkey) monkey->SetUpHeld(data->Player.SpecialBullets);  // the boosts wait in the monkey's bag
    }
    // Boosts are good for one start: a restart loads the scene again and finds this list empty.
    Global::GameBoosts.clear();
    if (gameUI) gameUI->UpdateTotalTargetCount(0, game->TargetBallTotalCount);

    co_await wait(0.05f);
    numBallRemain = numBallSpecUsed = totalBallSpecial = 0;
    StartGame();
}

// Marking the level as ended lets the replay and quit buttons act at once, without a confirmation,
// and the outcome carries the error text to whoever listens.
void GameController::ShowLoadError(const std::string& message) {
    levelError = message;
    ended_ = true;
    if (gameUI) gameUI->ShowLevelError(message);
    ReportOutcome();
}

// The old best score is read before this level saves a result, so the end screen can tell whether
// it was beaten. It is not looked up for a level played from a file.
void GameController::StartGame() {
    if (DataController* data = DataController::Instance(); data && SavesResults())
        bestScore = data->BestScoreOf(levelNumber);
    SetUpStage();
}

void GameController::SetUpStage() {
    if (cannon) {
        cannon->SetUpGame();
        cannon->PrepareBall();
    }
    MoveCamera([this] { OnCameraArrived(); });
}

// `done` runs on each path, at once when there is no camera, no field or no distance to cover,
// otherwise when the tween completes. A start height of 800 takes 800 / 400 = 2 seconds.
void GameController::MoveCamera(std::function<void()> done) {
    if (!CameraGame || !bubbleController) {
        done();
        return;
    }
    const float y = bubbleController->SpawnFieldTopPosY + Constants::ScreenResolution.y * 0.5f;
    CameraGame->setLocalPosition({0, y});
    const float seconds = std::max(0.0f, y) / kCameraSpeed;
    if (seconds <= 0) {
        CameraGame->setLocalPosition({0, 0});
        done();
        return;
    }
    Tweens::localMoveY(CameraGame, 0, seconds).setEase(Ease::OutQuad).onComplete(std::move(done));
}

// From here on gameRunning is set, so freeing the last target can win the level. The cannon is
// joined to the camera only now, after the flight, so it is not carried along with it.
void GameController::OnCameraArrived() {
    if (bubbleController) bubbleController->enableBallCollidersInCamera();
    gameRunning = true;
    if (monkey) monkey->playAnimMonkeyReady();
    OnCannonReady();
    if (bubbleController) bubbleController->SetCameraDistance();
    if (cannon) cannon->setStoreToFront();
    StartTutorial();
}

bool GameController::HoldsKind(const BaseBubble& b, BubbleType kind) const {
    if (b.GetDataType() == kind) return true;
    // Some kinds take another type once on the field: the document's tile says what the cell began as.
    if (!levelData) return false;
    // Tile coordinates are integers, so comparing them exactly with the cell's float position
    // works for whole-numbered cells.
    const Vec2 cell = b.GetMatrixPos();
    for (const XMLTile& t : levelData->Tiles)
        if (t.ID == static_cast<int>(kind) && float(t.X) == cell.x && float(t.Y) == cell.y) return true;
    return false;
}

void GameController::StartTutorial() {
    if (!gameUI || !gameUI->levelTutorial || !levelData || !LevelTutorial::enabled) return;
    // Collects each tile kind once, in document order, and puts the bullet introduced by this
    // level last.
    std::vector<BubbleType> kinds;
    for (const XMLTile& t : levelData->Tiles) {
        const auto k = static_cast<BubbleType>(t.ID);
        if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.push_back(k);
    }
    if (const std::optional<LevelBullet> intro = LevelBullets::For(levelNumber)) kinds.push_back(intro->bullet);
    // Spots are worked out when the tutorial asks for them, not now, so they follow the current
    // positions of cannon, bubbles and slots. An empty result means that there is nothing to point
    // at.
    gameUI->levelTutorial->locate = [this](TutorialPage::Spot spot, BubbleType kind) -> std::optional<Vec2> {
        Camera* cam = Camera::main();
        if (!cam || !cannon) return std::nullopt;
        const Vec2 base = cam->worldToScreen(cannon->transform()->position());
        switch (spot) {
            case TutorialPage::Spot::Cannon: return base;
            case TutorialPage::Spot::AimArea: return Vec2{base.x, base.y + kTutorialAimRise};
            case TutorialPage::Spot::KindBubble:
                if (!bubbleController) return std::nullopt;
                for (BaseBubble* b : bubbleController->BubblesList()) {
                    if (!b || !HoldsKind(*b, kind)) continue;
                    const Vec2 p = cam->worldToScreen(b->transform()->position());
                    // With the cannon at height 200 on a screen 1280 high, only bubbles between
                    // 530 and 1120 qualify; the first match in the list is taken.
                    if (p.y > base.y + kTutorialAimRise && p.y < Screen::designResolution().y - kTutorialTopMargin)
                        return p;
                }
                return std::nullopt;
            case TutorialPage::Spot::BulletSlot:
                if (BulletSlot* slot = bulletBar ? bulletBar->slotOf(kind) : nullptr) {
                    if (auto* rt = slot->gameObject()->getComponent<RectTransform>()) {
                        // The layout is applied before the bounds are read, so the centre does not
                        // come from an outdated arrangement.
                        rt->applyLayoutUpwards();
                        return rt->screenBounds().center();
                    }
                }
                return std::nullopt;
            case TutorialPage::Spot::None: break;
        }
        return std::nullopt;
    };
    gameUI->levelTutorial->StartFor(kinds);
}

// Also notes the ball count and the start time, so the camera flight does not count as playing
// time. OnSaveMeDone repeats the cannon steps itself instead of calling this, which leaves both
// values as they were at the first start.
void GameController::OnCannonReady() {
    if (cannon) {
        cannon->isPending = false;
        cannon->SetUpStats();
        JoinCannonToCamera();
        cannon->ResetGuideLiners();
    }
    UpdateCurrentBall(0);
    totalBallForShoot = game->CurrentBallCount;
    timeStartGame = Time::timeAsDouble();
}

void GameController::JoinCannonToCamera() {
    Transform* t = cannon ? cannon->transform() : nullptr;
    // A cannon already under the camera is left alone, so the second call after a save-me changes
    // nothing.
    if (!t || !CameraGame || t->parent() == CameraGame) return;
    if (t->parent() == CameraGame->parent()) {
        // Both stand under the field's root and the camera neither turns nor scales: the cannon's place under the
        // camera is a plain difference, kept exact (a round trip through world space would shift the muzzle by a
        // rounding error, and every shot after it).
        const Vec2 local = t->localPosition() - CameraGame->localPosition();
        t->setParent(CameraGame, false);
        t->setLocalPosition(local);
        return;
    }
    t->setParent(CameraGame, true);
}

// ====================================================================== counts

void GameController::UpdateCurrentBall(int delta) {
    // A negative delta counts as shots only while the level is being played: -1 adds one shot, and
    // balls spent after the win add none. The count itself may drop below zero; only the display
    // is held at zero. A delta of 0 just refreshes the display and repeats the low-ball check.
    if (!game) return;
    game->CurrentBallCount += delta;
    if (delta < 0 && game->State == GameState::Playing) shots -= delta;
    if (gameUI) gameUI->UpdateTotalBallCount(std::max(0, game->CurrentBallCount));
    // On a field that was built with more than 100 bubbles, being down to the last ball triggers a
    // power update, unless a power ball is already available.
    if (game->CurrentBallCount <= 1 && !isAvailablePowerBall && totalBallInLevel_ > 100) UpdateCombo(1);
}

bool GameController::IsBallAvailable() const {
    return game && game->State == GameState::Playing && game->CurrentBallCount > 0;
}

// Raises only the balls left, not the budget in TotalBallCount.
void GameController::plus3Ball() {
    if (!game) return;
    game->CurrentBallCount += 3;
    if (gameUI) {
        gameUI->UpdateTotalBallCount(game->CurrentBallCount);
        gameUI->scaleEffectTotalBall();
    }
    if (cannon) {
        cannon->PrepareBall();
        // Three or fewer after the gift means that the count had reached zero, so the main guide
        // line is switched on again.
        if (game->CurrentBallCount <= 3) cannon->setActiveMainGuiline();
    }
}

void GameController::UpdateTargetBall(int delta) {
    if (!game) return;
    // The count never goes below zero (a target freed twice counts once).
    game->TargetBallCount = std::max(0, game->TargetBallCount + delta);
    // The total is the highest count seen. Ten targets added and three freed leave 7 of 10, shown
    // as 3 collected.
    game->TargetBallTotalCount = std::max(game->TargetBallTotalCount, game->TargetBallCount);
    if (gameRunning && game->TargetBallCount <= 0 && delta < 0) {
        // Cleared before the rest of the field is destroyed, because targets freed by that would
        // otherwise enter this branch again.
        gameRunning = false;
        if (bubbleController) bubbleController->DestroyAllTheRest();
        // With a cannon, the win is not declared here: the cannon is told to wait for the ball
        // effects first. Without one the level ends at once.
        if (cannon)
            cannon->waitBallEffectWhenNoMoreTarget();
        else
            EndGame(GameState::Win);
    }
    if (gameUI)
        gameUI->UpdateTotalTargetCount(game->TargetBallTotalCount - game->TargetBallCount, game->TargetBallTotalCount);
}

GameState GameController::State() const { return game ? game->State : GameState::Playing; }

// The fallback equals the default in Game, for callers that ask before the level is loaded.
int GameController::ScoreRemain() const { return game ? game->ScoreRemain : 250; }

int GameController::BubblesOnField() const {
    return bubbleController ? int(bubbleController->BubblesList().size()) : 0;
}

// ====================================================================== the end of a level

void GameController::EndGame(GameState state) {
    // The first result stands: later calls are ignored until an accepted save-me sets the state
    // back to Playing.
    if (!game || game->State != GameState::Playing || state == GameState::Playing) return;
    DataController* data = DataController::Instance();
    // Both values are taken before anything below changes them; the balancer gets the player's
    // level as it was before this win raised it.
    const int levelNoted = data ? data->Player.CurrentLevel : levelNumber;
    const int bubblesLeft = BubblesOnField();

    gameRunning = false;
    game->State = state;
    // Whole milliseconds, so 12.5 seconds give 12500. A negative start time means that play never
    // began, and the result is 0.
    timePlayGame = timeStartGame >= 0 ? (long long)((Time::timeAsDouble() - timeStartGame) * 1000.0) : 0;

    const bool win = state == GameState::Win;
    if (win) {
        // The bonus goes into the saved score only, not into game->Score. Four balls left at 250
        // each turn a saved 3000 into 4000.
        if (game->CurrentBallCount > 0) gameScore = Game::AddScore(gameScore, game->WinBonus());
        // Winning an old level again does not lower the progress: with CurrentLevel at 12, a win
        // in level 5 leaves 12.
        if (data && SavesResults()) data->Player.CurrentLevel = std::max(data->Player.CurrentLevel, levelNumber + 1);
        // Saved before the ball show starts, so leaving during the show does not lose the win.
        SaveData();
    }
    if (Global::isUsingAIBalance && balancer)
        balancer->setParamLevelFinished(levelNoted, win, true, totalBallInLevel_, bubblesLeft, totalBallForShoot,
                                        game->CurrentBallCount);

    if (win) {
        ended_ = true;
        isPlayerWin = 1;
        if (cannon) cannon->HideOnWin();
        if (character) character->PlayWin();
        numBallRemain = game->CurrentBallCount;
        if (numBallRemain > 0) {
            // Returning here leaves the end screen to SumUpScore, which shows it after the ball
            // show; falling through would show it twice.
            SumUpScore(numBallRemain);
            return;
        }
    } else {
        isPlayerWin = 0;
        if (character) character->PlayLose();
        if (willShowSaveMe) {
            // Cleared before the offer appears, so a second loss in the same level goes straight
            // to the final defeat. While the offer is open the state stays Lose, and
            // IsBallAvailable therefore returns false.
            willShowSaveMe = false;
            saveMeOffered_ = true;
            gameRunning = true;
            if (gameUI)
                gameUI->ShowSaveMe(saveMeSeconds, [this] { OnSaveMeDone(); }, [this] { OnSaveMeDeclined(); });
            else
                OnSaveMeDeclined();
            return;
        }
        ended_ = true;
        // The result is cleared before the save and before the delayed end screen, which reads
        // Rate and Score when it runs and so shows zeros.
        game->ClearResult(*this);
        SaveData();
    }
    invokeAfter(gameObject(), kEndStateDelay, [this, state] {
        ShowEndState(state, game->Rate, game->Score, bestScore < game->Score);
    });
}

void GameController::OnSaveMeDone() {
    saveMeOffered_ = false;
    // The state has to be Playing again for IsBallAvailable to accept shots and for the next
    // EndGame to take effect.
    game->State = GameState::Playing;
    game->CurrentBallCount += kSaveMeBalls;
    // Five is above the limit of 1 in Game::ApplyScore, so one accepted offer already caps the
    // level at two stars.
    game->SaveMeBallCount += kSaveMeBalls;
    if (gameUI) {
        gameUI->UpdateTotalBallCount(game->CurrentBallCount);
        gameUI->scaleEffectTotalBall();
    }
    if (cannon) {
        cannon->SetUpGame();
        cannon->isPending = false;
        cannon->SetUpStats();
        JoinCannonToCamera();
        cannon->PrepareBall();
    }
    UpdateCurrentBall(0);
    gameRunning = false;
    invokeAfter(gameObject(), 0.2f, [this] {
        // Play resumes after 0.2 seconds, but only if the level has not ended in the meantime.
        if (game && game->State == GameState::Playing) gameRunning = true;
    });
    if (cannon) cannon->ResetGuideLiners();
    PlayLevelMusic();
}

// The same clearing and saving as a final loss in EndGame, except that the end screen follows
// without the half-second pause.
void GameController::OnSaveMeDeclined() {
    saveMeOffered_ = false;
    ended_ = true;
    gameRunning = false;
    game->ClearResult(*this);
    SaveData();
    ShowEndState(GameState::Lose, 0, 0, false);
    PlayLevelMusic();
}

// The pause comes first, then the ball show, which receives `show` as its completion callback.
// Without a field there is no show and the end screen follows directly.
void GameController::SumUpScore(int ballsLeft) {
    invokeAfter(gameObject(), kEndStateDelay, [this, ballsLeft] {
        auto show = [this] {
            // The balls of the show may have lit more stars than there were at the win: keep them too.
            SaveData();
            ShowEndState(GameState::Win, game->Rate, game->Score, bestScore < game->Score);
        };
        if (bubbleController)
            bubbleController->ShowBubbleSpamEffect(ballsLeft, show);
        else
            show();
    });
}

void GameController::ShowEndState(GameState state, int rating, int score, bool isHighestScore) {
    if (gameUI) gameUI->ShowGameEndState(state, rating, score, isHighestScore);
    ReportOutcome();
}

// A level played from a file has no place in the player's progress, so neither its score nor a
// level unlock is kept.
bool GameController::SavesResults() const { return Global::LevelFile.empty(); }

void GameController::SaveData() {
    DataController* data = DataController::Instance();
    if (!data || !SavesResults()) return;
    data->ApplyLevelResult(levelNumber, gameScore, gameRate, bestScore);
    ShowSaveNotice();
}

void GameController::ShowSaveNotice() {
    DataController* data = DataController::Instance();
    if (!data || !gameUI) return;
    if (const std::string notice = data->TakeNotice(); !notice.empty()) gameUI->showPopupToast(notice);
}

// Without a Game only the level number and the load error are filled in. A win reports the saved
// score and stars, bonus included; any other state reports the running ones.
GameController::Outcome GameController::CurrentOutcome() const {
    Outcome o;
    o.level = levelNumber;
    o.error = levelError;
    if (!game) return o;
    o.won = game->State == GameState::Win;
    o.score = o.won ? gameScore : game->Score;
    o.stars = o.won ? gameRate : game->Rate;
    // numBallRemain was fixed at the win, so the ball show cannot change the number reported.
    o.ballsLeft = o.won ? numBallRemain : std::max(0, game->CurrentBallCount);
    o.shots = shots;
    o.seconds = timePlayGame / 1000.0;
    o.budget = levelData ? levelData->TotalBalls : 0;
    return o;
}

void GameController::ReportOutcome() {
    // Set before the callback runs, so a callback that leads back here cannot report a second
    // time.
    if (outcomeReported_) return;
    outcomeReported_ = true;
    if (onOutcome) onOutcome(CurrentOutcome());
}

// ====================================================================== leaving

void GameController::SendLevelFinish(int userAction) {
    // The callers pass 1 for going on to a level, 2 for going home and 3 for a restart. The event
    // reads Global::Level, so it must be sent before that value changes.
    const bool over = ended_ && game;
    Analytics::LogEvent("level_finish_state",
                        {{"level_finished", std::to_string(Global::Level)},
                         {"level_finished", std::to_string(over ? isPlayerWin : 1)},
                         {"time_level_play_value", std::to_string(over ? timePlayGame : 0)},
                         {"level_character_name", character ? BaseCharacter::CharacterName : ""},
                         {"level_finish_state_user_do", std::to_string(userAction)},
                         {"level_finish_state_score", std::to_string(gameScore)},
                         {"level_finish_state_stars", std::to_string(gameRate)},
                         {"level_finish_numball_remain", std::to_string(numBallRemain)},
                         {"level_finish_numballspec_remain", std::to_string(totalBallSpecial - numBallSpecUsed)},
                         {"level_finish_numballspec_used", std::to_string(numBallSpecUsed)}});
}

void GameController::LoadScene(const std::string& name) {
    if (leaving_) return;  // one way out per level screen
    leaving_ = true;
    if (switchScene)
        switchScene(name);
    else
        SceneManager::loadScene(name);
}

void GameController::NextLevel() {
    UiSound::play("SfxNextButton");
    // leaving_ is tested before an advert is requested, so a further tap on the way out does not
    // open one.
    if (!game || game->State != GameState::Win || leaving_) return;
    // The win interstitial first (when it is on and loaded); the next level when it is done.
    if (AdManager* ads = AdManager::Instance)
        ads->ShowInterstitialWinGame(gameObject(), [this] { GoToNextLevel(); });
    else
        GoToNextLevel();
}

void GameController::GoToNextLevel() {
    // Checked again because the advert may call back much later, when the screen could already be
    // on its way out by another button.
    if (!game || game->State != GameState::Win || leaving_) return;
    SendLevelFinish(1);
    // With a level file the number stays, and the scene loads the same file again.
    if (Global::LevelFile.empty()) Global::Level += 1;
    LoadScene("Game");
}

void GameController::PlayLevel(int level) {
    if (leaving_) return;
    SendLevelFinish(1);
    Global::Level = level;
    LoadScene("Game");
}

void GameController::BackToHome() {
    // Tested here as well as in LoadScene, so that a second tap does not send another finish
    // event.
    if (leaving_) return;
    SendLevelFinish(2);
    LoadScene(Global::ReturnSceneAfterLevel.empty() ? leaveScene : Global::ReturnSceneAfterLevel);
}

void GameController::Restart() {
    if (leaving_) return;
    SendLevelFinish(3);
    LoadScene("Game");
}

void GameController::OnReplayButton() {
    UiSound::play("SfxReplayButton");
    // A finished or unloaded level restarts at once; one in progress asks first and stores the
    // local data before it goes.
    if (ended_ || !game) {
        Restart();
        return;
    }
    if (gameUI)
        gameUI->ShowConfirmPopup("Replay?", [this] {
            if (DataController* data = DataController::Instance()) data->SaveLocal();
            Restart();
        });
}

void GameController::QuitGame() {
    // With 25 of 25 balls left nothing has been spent, so the player leaves without being asked.
    if (ended_ || !game || game->CurrentBallCount >= game->TotalBallCount) {
        BackToHome();
        return;
    }
    if (gameUI) {
        gameUI->ShowConfirmPopup("QUIT GAME?", [this] {
            if (DataController* data = DataController::Instance()) data->SaveLocal();
            BackToHome();
        });
    }
    UiSound::play("SfxQuitGamePopup");
}

// ====================================================================== the screen

bool GameController::IsLevelPlaying() const { return game && !ended_ && game->State == GameState::Playing; }

void GameController::OnDefeatShown() {
    Global::LoseTimes += 1;
    // Counts 1, 2 and then back to 0, so every third defeat completes a round.
    if (Global::LoseTimes > 2) Global::LoseTimes = 0;
}

void GameController::PrepareAds() {
    AdManager* ads = AdManager::Instance;
    if (!ads) return;
    ads->RequestInterstitialPowerBall();
    if (Global::turnOnAnimMonkeyPowerBall) ads->RequestInterstitialPickPowerBall();
    // Levels are started from here rather than from the map's level popup: the win advert is asked for now.
    ads->RequestInterstitialWinGame();
    ads->SetNoticeHandler(gameObject(), [this](const std::string& text) {
        if (gameUI) gameUI->showPopupToast(text);
    });
}

void GameController::OnSaveMeWatchAd(std::function<void(SaveMeAdResult)> report) {
    AdManager* ads = AdManager::Instance;
    if (!ads) {
        report(SaveMeAdResult::Rewarded);  // no ad service: the offer is simply granted
        return;
    }
    // The result handler is registered before the advert is shown, so a result that arrives during
    // the show call is not missed.
    ads->setCallBackInterstitalPowerBall(gameObject(), [report](ResultAdsPowerBall r) {
        switch (r) {
            case ResultAdsPowerBall::AdsRewarded: report(SaveMeAdResult::Rewarded); break;
            case ResultAdsPowerBall::AdsClosed: report(SaveMeAdResult::Closed); break;
            case ResultAdsPowerBall::AdsFailedToLoad: report(SaveMeAdResult::FailedToLoad); break;
            default: break;  // loaded: the player taps again
        }
    });
    ads->ShowInterstitialPowerBall([report] { report(SaveMeAdResult::NotReady); });
}

void GameController::OnScreenShown(const std::string& screen, const std::string& className) {
    Analytics::SetCurrentScreen(screen, className);
}

void GameController::ChangeBgBrightness(bool isDark) {
    if (gameUI) gameUI->ChangeBgBrightness(isDark);
}

void GameController::showConfettiEffect() {
    if (gameUI) gameUI->showConfettiEffect();
}

void GameController::showTextEffect(std::string_view text, Color color) {
    if (gameUI) gameUI->showTextEffect(std::string(text), color);
}

void GameController::showTextEffectCombo(std::string_view text, Vec2 pos) {
    if (!gameUI) return;
    // `pos` is local to the spawn field and is converted to world space; without a field it is
    // passed on unchanged.
    const Vec2 world = bubbleController && bubbleController->spawnField ? bubbleController->spawnField->localToWorld(pos) : pos;
    gameUI->showTextEffectCombo(world, std::string(text));
}

void GameController::showStarEffectFolllowPowerButton(int slot, std::function<void()> onArrived) {
    if (bulletBar) {
        bulletBar->FlyStar(slot, std::move(onArrived));
        return;
    }
    // The callback still runs without a bar, so whatever waits for the star's arrival can go on.
    if (onArrived) onArrived();
}

std::optional<Vec2> GameController::TargetCounterWorldPosition() const {
    if (!gameUI) return std::nullopt;
    return gameUI->TargetIconWorldPosition();
}

void GameController::PulseTargetCounter() {
    if (gameUI) gameUI->pulseTargetIcon();
}

void GameController::UpdateCombo(float fill) {
    // When there is a monkey it takes the power updates and the bar gets none.
    if (monkey)
        monkey->UpdateCombo(fill);
    else if (bulletBar)
        bulletBar->UpdatePower(fill);
}

void GameController::UpdateCombo(int value, int specialBullet) {
    if (monkey)
        monkey->UpdateCombo(value, specialBullet);
    else if (bulletBar && value >= 0)
        bulletBar->UpdatePower(std::min(1.0f, float(value) / 5.0f));
}

void GameController::enablePowrerBar(bool enable) {
    if (bulletBar) bulletBar->SetSlotsEnabled(enable);
}

void GameController::showEffectFullPowerMonkey() {
    if (monkey) monkey->showEffectFullPowerMonkey();
}

void GameController::RestartPowerBar() {
    if (bubbleController) bubbleController->totalBallDestroyed = 0;
}

void GameController::AddBallToSlot(int slot) {
    if (!bulletBar) return;
    if (BulletSlot* s = bulletBar->getBulletSlot(slot)) s->incNum();
}

// A missing cannon counts as busy, so callers need no separate null check.
bool GameController::IsCannonBusy() const { return !cannon || cannon->isSwitching || cannon->isPending; }

bool GameController::LoadSpecialBall(BubbleType type) {
    if (!cannon || !CanShootNow()) return false;
    const BaseBubble* cur = cannon->CurrentBall();
    // Read before the switch, which changes the current ball. No current ball is treated like a
    // colour ball: there is nothing to give back.
    const BubbleType replaced = cur ? cur->GetDataType() : BubbleType::Color;
    cannon->SwitchToSpecialBall(type);
    // A special bullet that was current goes back to its slot.
    if (replaced != BubbleType::Color && bulletBar && !monkey)
        if (BulletSlot* s = bulletBar->slotOf(replaced)) s->giveBack();
    if (replaced != BubbleType::Color && monkey) monkey->GiveBack(replaced);
    return true;
}

void GameController::ShowToast(const std::string& text) {
    if (gameUI) gameUI->showPopupToast(text);
}

void GameController::HideNoInternet() {
    if (gameUI && gameUI->noInternetPopup && gameUI->noInternetPopup->isVisible()) gameUI->noInternetPopup->Hide();
}

void GameController::PlaySingle(std::string_view sfx) {
    SoundController::Play(sfx);
}

void GameController::PlayLevelMusic() {
    if (bgms.empty()) return;
    if (SoundController* s = SoundController::Instance) s->PlayMusic(bgms[size_t(bgmIndex)]);
}

void GameController::GainBubbleScore(int bubbleCount, bool exploded, Vec2 pos, float delay) {
    // Passing *this as the host makes Game call back into the Show methods below and write the
    // saved score and stars held by this controller. Before the level is loaded the points are
    // dropped.
    if (game) game->GainBubbleScore(*this, bubbleCount, exploded, pos, delay);
}

void GameController::UpdateScore(Vec2 pos, int value, float delay) {
    if (game) game->UpdateScore(*this, pos, value, delay);
}

void GameController::UpdateScoreBallHitBag(float posx, int value, float delay) {
    if (game) game->UpdateScoreBallHitBag(*this, posx, value, delay);
}

void GameController::PlayBagSound() {
    SoundController* s = SoundController::Instance;
    // The clip name comes from GameSfxController and the playback from SoundController, so both
    // must exist for a sound.
    if (s && GameSfxController::Instance) s->PlaySingle(GameSfxController::Instance->SfxBubbleBounceWooden2);
}

void GameController::ShowScore(int score, int value, float delay) {
    if (gameUI) gameUI->UpdateScore(score, value, delay);
}

void GameController::ShowRating(float fraction, float delay) {
    if (gameUI) gameUI->UpdateRating(fraction, delay);
}

void GameController::ShowScoreText(Vec2 pos, int value, float delay) {
    if (gameUI) gameUI->ShowScoreText(pos, value, delay);
}

void GameController::ShowScoreTextOnBag(float posx, int value, float delay) {
    if (gameUI) gameUI->ShowScoreTextOnBag(posx, value, delay);
}

}  // namespace hp
