/*
 * Builds the level screen in code and keeps it up to date while a level runs: counters, star bar,
 * floating labels, popups and the back key. create() runs build(), which settles the store, audio
 * and pool before the HUD, settings panel and popups that use them. The level flow pushes values
 * in through the update and show methods, and the player's choices go back out through listener_,
 * or to a listener that does nothing when none is set. Floating labels are borrowed from the pool
 * and handed back when their animation ends.
 */
#include "ui/GameUI.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "bubbles/ParticlePresets.h"
#include "platform/world/ParticleSystem.h"
#include "player/DataController.h"
#include "player/SettingsKeys.h"
#include "services/Analytics.h"
#include "ui/DefeatPopup.h"
#include "ui/GameUILayout.h"
#include "ui/IGameUIListener.h"
#include "ui/LevelBackground.h"
#include "ui/LevelErrorPopup.h"
#include "ui/ReplayPopup.h"
#include "ui/SaveMePopup.h"
#include "ui/SettingField.h"
#include "ui/SettingsAudioSwitches.h"
#include "ui/SimplePopup.h"
#include "ui/PopupStack.h"
#include "ui/LevelTutorial.h"
#include "ui/AdsQuestPopup.h"
#include "ui/TutorialPopup.h"
#include "ui/UIButtonSimple.h"
#include "ui/UIEnergyBar.h"
#include "ui/UiSound.h"
#include "ui/VictoryPopup.h"
#include "ui/RateGamePopup.h"
#include "ui/XMLRate.h"

namespace hp {

namespace {

// The screen created last. It is not an owning pointer: onDestroy() clears it, and only when it
// still points to the screen being destroyed, so an old screen that goes late does not wipe out
// its successor.
GameUI* gInstance = nullptr;

// The listener used when the level flow has given none: every choice is ignored.
IGameUIListener& noListener() {
    static IGameUIListener none;
    return none;
}

const char* stateName(GameState s) {
    switch (s) {
        case GameState::Playing: return "Playing";
        case GameState::Lose: return "Lose";
        case GameState::Win: return "Win";
    }
    return "Unknown";
}

}  // namespace

GameUI* GameUI::Instance() { return gInstance; }

GameUI* GameUI::create(const GameUIOptions& options) {
    Canvas* c = UiFactory::canvas("GameUI", options.sortOrder);
    GameUI* ui = c->gameObject()->addComponent<GameUI>();
    ui->canvas = c;
    ui->build(options);
    // Set only after build(), so code that runs during the build still gets the previous screen,
    // or null, from Instance().
    gInstance = ui;
    return ui;
}

void GameUI::onDestroy() {
    if (gInstance == this) gInstance = nullptr;
    // The background lives in the world, outside the canvas: it goes with the screen.
    if (GameObject* b = GameObject::findById(bgId_)) GameObject::Destroy(b);
    bg = nullptr;
}

void GameUI::build(const GameUIOptions& o) {
    listener_ = o.listener;
    // The first source that exists wins: the store from the options, then the player data's store,
    // then the shared settings. Only a pointer is kept, so the chosen store has to outlive this
    // screen.
    if (o.store)
        store_ = o.store;
    else if (DataController* dc = DataController::Instance())
        store_ = &dc->Store();
    else
        store_ = &SettingsStore::Instance();
    // Switches are made here only when the caller gave none. ownAudio_ then keeps them alive,
    // because the settings panel receives just a raw pointer.
    AudioSwitches* audio = o.audio;
    if (!audio) {
        ownAudio_ = std::make_unique<SettingsAudioSwitches>(store_);
        audio = ownAudio_.get();
    }
    // A given pool comes first, then the main one. As a last resort a pool is added to this
    // screen's own object, and it then lives and dies with the screen.
    pool_ = o.pool ? o.pool : ObjectPool::main();
    if (!pool_) pool_ = gameObject()->addComponent<ObjectPool>();
    registerTemplates();

    for (std::string_view b : GameUILayout::backgrounds) backgrounds.emplace_back(b);
    if (o.withBackground) {
        bg = LevelBackground::create();
        // The id is kept beside the pointer so that onDestroy() can look the background up, and do
        // nothing if it has already gone.
        bgId_ = bg->gameObject()->instanceId();
    }

    GameObject* root = gameObject();
    buildHud(root);
    settingField = SettingField::create(root, "SettingField", audio);
    settingField->onHome.addListener([this] { OnQuit(); });
    settingField->onReplay.addListener([this] { (listener_ ? *listener_ : noListener()).OnReplayButton(); });
    buildPopups(root);
    canvas->updateLayout();
    SetUpRatingScores(GameUILayout::defaultStarThresholds);
}

void GameUI::buildHud(GameObject* root) {
    using L = GameUILayout;
    // Under everything: the room of the bottom bar and the floating labels.
    BottomBar = UiFactory::node(root, "BottomBar", L::bottomBar);
    floatingLayer = UiFactory::node(root, "FloatingTexts", RectSpec::stretch());

    Image* hud = UiFactory::panel(root, "TopBar", L::hud, L::hudColor, L::hudCorner, L::hudBorderWidth, L::hudBorder);
    hud->useGradient = true;
    hud->gradientTop = L::hudTop;
    GameObject* top = UiFactory::node(root, "TopBarContent", RectSpec::stretch())->gameObject();

    txtLevel = UiFactory::text(top, "Level", L::levelCaption, "", L::levelCaptionSize, L::captionColor);
    txtLevel->bold = true;

    UiFactory::text(top, "ScoreCaption", L::scoreCaption, "SCORE", L::scoreCaptionSize, L::captionColor)->bold = true;
    txtScore = UiFactory::text(top, "Score", L::score, "0", L::scoreSize, L::scoreColor);
    txtScore->bold = true;
    txtScore->outlineWidth = 3;
    txtScore->outlineColor = L::scoreOutline;
    txtScore->shadowOffset = {0, -3};

    Image* fill = UiFactory::fillBar(top, "StarBar", L::starBar, L::starBarBack, L::starBarFill, 0);
    // fillBar returns the inner fill. Its parent is the whole bar, which carries the energy bar
    // component and the stars, so the stars are placed against the full width and not the filled
    // part.
    GameObject* bar = fill->transform()->parent()->gameObject();
    ratingBar = bar->addComponent<UIEnergyBar>();
    ratingBar->animDuration = L::starBarSeconds;
    ratingBar->setUp(fill, nullptr, 0);
    // All three stars start at the bar's centre; SetUpRatingScores() later spreads them along it.
    // The grey state is more than a look: checkRatingStars() reads it to tell whether a star is
    // still to be earned.
    for (int i = 0; i < 3; ++i) {
        Image* s = UiFactory::image(bar, "Star" + std::to_string(i + 1),
                                    RectSpec::at(Anchor::Center, {0, 0}, {L::starSize, L::starSize}), L::star,
                                    Image::Shape::Star);
        s->useGradient = true;
        s->gradientTop = L::starTop;
        s->borderWidth = L::starBorderWidth;
        s->borderColor = L::starBorder;
        s->raycastTarget = false;
        s->setGrey(true);  // not yet earned
        ratingStars[size_t(i)] = s;
    }

    Image* ball = UiFactory::image(top, "Balls", L::ballCounter, L::ball, Image::Shape::Ellipse);
    ball->useGradient = true;
    ball->gradientTop = L::ballTop;
    ball->borderWidth = L::ballBorderWidth;
    ball->borderColor = L::ballBorder;
    ball->raycastTarget = false;
    ballCounterHolder = ball->rectTransform();
    txtTotalBallCount = UiFactory::text(ball->gameObject(), "Count", RectSpec::stretch(), "0", L::ballCountSize,
                                        Color::white());
    txtTotalBallCount->bold = true;
    txtTotalBallCount->outlineWidth = 3;
    txtTotalBallCount->outlineColor = Color::rgb8(140, 40, 20);
    UiFactory::text(top, "BallsCaption", L::ballCaption, "BALLS", L::ballCaptionSize, L::captionColor)->bold = true;

    Image* target = UiFactory::panel(root, "Targets", L::targetCounter, L::targetBack, L::targetCounter.sizeDelta.y / 2,
                                     4, L::targetBorder);
    target->raycastTarget = false;
    targetCounterHolder = target->rectTransform();
    Image* bird = UiFactory::image(target->gameObject(), "Bird", L::targetIcon, Color::white());
    targetIcon = bird->rectTransform();
    bird->sprite = Resources::loadTexture(L::targetPicture);
    bird->raycastTarget = false;
    // Without the picture the icon becomes a plain blue ellipse, so the counter still shows a mark
    // and TargetIconWorldPosition() still has a place to report.
    if (!bird->sprite) {
        bird->shape = Image::Shape::Ellipse;
        bird->color = Color::rgb8(90, 200, 255);
    }
    txtTotalTargetCount = UiFactory::text(target->gameObject(), "Count", L::targetText, "0/0", L::targetTextSize,
                                          L::targetTextColor);
    txtTotalTargetCount->bold = true;
    target->gameObject()->setActive(false);  // shown once the level has targets

    textEffect = UiFactory::node(root, "TextEffect", L::textEffect)->gameObject();
    textEffectLabel = UiFactory::text(textEffect, "Label", RectSpec::stretch(), "", L::textEffectSize,
                                      Color::white().withAlpha(0));
    textEffectLabel->bold = true;
    textEffectLabel->outlineWidth = L::textEffectOutlineWidth;
    textEffectLabel->outlineColor = L::textEffectOutline;
    textEffectLabel->shadowOffset = {0, -6};
}

void GameUI::buildPopups(GameObject* root) {
    // The callbacks hold the address of the member, not its present value, so each press goes to
    // whatever listener_ is at that moment, or to the idle listener when it is null. The address
    // is valid only while this screen exists.
    IGameUIListener* const* l = &listener_;
    auto flow = [l]() -> IGameUIListener& { return *l ? **l : noListener(); };

    // The level's lessons: over the field and the top bar, under every other popup.
    tutorialPopup = TutorialPopup::create(root, "TutorialPopup");
    levelTutorial = tutorialPopup->gameObject()->addComponent<LevelTutorial>();
    levelTutorial->popup = tutorialPopup;
    levelTutorial->store = store_;

    victoryPopup = VictoryPopup::create(root, "VictoryPopup");
    victoryPopup->SetOnButtonYes([flow] { flow().NextLevel(); });
    victoryPopup->SetOnButtonNo([flow] {
        UiSound::play("SfxBackButton");
        flow().BackToHome();
    });
    victoryPopup->SetOnButtonOK([flow] { flow().OnReplayButton(); });

    defeatPopup = DefeatPopup::create(root, "DefeatPopup");
    defeatPopup->SetOnButtonYes([flow] { flow().OnReplayButton(); });
    defeatPopup->SetOnButtonNo([flow] { flow().BackToHome(); });

    saveMePopup = SaveMePopup::create(root, "SaveMePopup");
    saveMePopup->requestAd = [flow](std::function<void(SaveMeAdResult)> report) {
        flow().OnSaveMeWatchAd(std::move(report));
    };
    saveMePopup->showNotice = [this](const std::string& s) { showPopupToast(s); };

    replayPopup = ReplayPopup::create(root, "ReplayPopup");
    levelErrorPopup = LevelErrorPopup::create(root, "LevelErrorPopup");
    adsQuestPopup = AdsQuestPopup::create(root, "AdsQuestPopup");
    noInternetPopup = SimplePopup::create(root, "NoticePopup");

    // The rate dialog after a won milestone level: rate stores 5, dislike -3, no thanks -1.
    rateGamePopup = RateGamePopup::create(root, "RateGamePopup");
    rateGamePopup->where = "GameScene";
    // The answer overwrites the count that ShowRateGameIfDue() stored before showing the dialog. A
    // 5 is above the limit of 2 tested there, so a player who has rated is not asked again.
    auto rated = [this](int value) {
        store_->SetInt(SettingsKeys::IsDoneRating, value);
        store_->Save();
    };
    rateGamePopup->onRate = [rated] { rated(5); };
    rateGamePopup->onDislike = [rated] { rated(-3); };
    rateGamePopup->onNoThanks = [rated] { rated(-1); };
}

// The pool may be shared and outlive this screen, so each template is registered only if its name
// is still free. For the same reason the factories capture nothing from the screen.
void GameUI::registerTemplates() {
    using L = GameUILayout;
    if (!pool_->hasTemplate("ScoreText")) {
        pool_->registerTemplate("ScoreText", [] {
            GameObject* o = GameObject::create("ScoreText");
            o->addComponent<RectTransform>(RectSpec::at(Anchor::Center, {0, 0}, L::scoreTextBox));
            Text* t = o->addComponent<Text>();
            t->fontSize = L::scoreTextSize;
            t->bold = true;
            t->color = L::scoreTextColor;
            t->outlineWidth = 3;
            t->outlineColor = L::scoreTextOutline;
            return o;
        });
    }
    if (!pool_->hasTemplate("TMPCombo")) {
        pool_->registerTemplate("TMPCombo", [] {
            GameObject* o = GameObject::create("TMPCombo");
            o->addComponent<RectTransform>(RectSpec::at(Anchor::Center, {0, 0}, L::comboBox));
            Text* t = o->addComponent<Text>();
            t->fontSize = L::comboSize;
            t->bold = true;
            t->color = L::comboColor;
            t->outlineWidth = 4;
            t->outlineColor = L::comboOutline;
            t->shadowOffset = {0, -4};
            return o;
        });
    }
}

void GameUI::start() {
    (listener_ ? *listener_ : noListener()).OnScreenShown("Game Screen", "GameUI");
}

// ---- Level start -------------------------------------------------------------

void GameUI::SetUpBg(int index) {
    if (!bg || backgrounds.empty()) return;
    const int n = static_cast<int>(backgrounds.size());
    // Wraps any index into the list, negative ones included, since % keeps the sign in C++. With 4
    // backgrounds, 5 gives 1, and -1 gives (-1 + 4) % 4 = 3.
    const int i = ((index % n) + n) % n;
    if (!bg->setPicture(backgrounds[size_t(i)])) Log::warn("GameUI: background " + backgrounds[size_t(i)] + " missing");
}

// Sets the share of the bar at which each star is earned and moves the star to that point. Only
// the position is clamped to 0..1; the thresholds are stored as given. checkRatingStars() takes
// them in order, so they should rise from first to last.
void GameUI::SetUpRatingScores(const std::array<float, 3>& percents) {
    ratingScorePercent = percents;
    // The layout has to be current before the fill width is read, or the stars would be placed for
    // a stale width.
    canvas->updateLayout();
    const float w = ratingBar->GetFillWidth();
    for (int i = 0; i < 3; ++i) {
        RectTransform* rt = ratingStars[size_t(i)]->rectTransform();
        const float p = std::clamp(percents[size_t(i)], 0.0f, 1.0f);
        // The stars are anchored to the bar's centre, so half the width is taken off: on a bar 400
        // wide, a threshold of 0.75 lands at 300 - 200 = 100.
        rt->setAnchoredPosition({w * p - w * 0.5f, rt->anchoredPosition().y});
    }
}

// Shrinks a label until its text fits its box, but not below minFitScale of the normal size. Each
// call starts again from the normal size, so a label that shrank for a long text grows back for a
// shorter one.
void GameUI::fitLabel(Text* t, float size) {
    using L = GameUILayout;
    t->fontSize = size;
    if (auto* rt = t->gameObject()->getComponent<RectTransform>()) {
        rt->applyLayoutUpwards();
        const float room = rt->size().x;
        const float smallest = size * L::minFitScale;
        // Glyph widths round to whole pixels, so the width does not shrink exactly with the size: a few steps.
        for (int i = 0; i < 4 && room > 0 && t->fontSize > smallest; ++i) {
            const float need = t->preferredWidth();
            if (need <= room) break;
            // Scales by the ratio of room to need, with 2% to spare for the rounding. Size 40 with
            // a need of 150 in a room of 100 becomes 40 * 100 / 150 * 0.98, about 26.1, unless the
            // floor is higher.
            t->fontSize = std::max(smallest, t->fontSize * room / need * 0.98f);
        }
    }
}

void GameUI::SetLevelNumber(int level) {
    level_ = level;
    txtLevel->setText(level > 0 ? "LEVEL " + std::to_string(level) : "");
    fitLabel(txtLevel, GameUILayout::levelCaptionSize);
}

// ---- Counters ----------------------------------------------------------------

void GameUI::UpdateScore(long long totalValue, long long addedAmount, float delay) {
    // totalValue already includes addedAmount. With nothing added the text is set at once;
    // otherwise it counts up from the old total, so 1500 with 200 added runs from 1300 to 1500 in
    // 0.4 seconds, once the delay has passed.
    if (addedAmount == 0) {
        txtScore->setText(FormatN0(totalValue));
        return;
    }
    Text* t = txtScore;
    const float from = static_cast<float>(totalValue - addedAmount);
    Tweens::to(from, static_cast<float>(totalValue), 0.4f,
               [t](float v) { t->setText(FormatN0(static_cast<long long>(std::llround(v)))); })
        .setEase(Ease::Linear)
        .setDelay(delay)
        .setTarget(t->gameObject());
}

void GameUI::UpdateRating(float percent, float delay) {
    // The star check is handed to the bar as its callback and not run here, so the stars follow
    // the bar's progress instead of lighting ahead of it.
    auto run = [this, percent] { ratingBar->UpdateValue(percent, [this, percent] { checkRatingStars(percent); }); };
    if (delay > 0)
        invoke(delay, run);
    else
        run();
}

void GameUI::checkRatingStars(float percent) {
    // activeRatingStar is both the number of lit stars and the index of the next one. Once it
    // reaches 3 there is no next star, and reading on would leave the arrays. A call looks only at
    // that one star.
    if (activeRatingStar >= 3) return;
    const int i = activeRatingStar;
    if (percent >= ratingScorePercent[size_t(i)] && ratingStars[size_t(i)]->grey()) lightStar(i);
}

void GameUI::lightStar(int index) {
    using L = GameUILayout;
    Image* s = ratingStars[size_t(index)];
    // The star is marked as earned and counted before its pop animation starts, so a check that
    // arrives during the pop already looks at the next star.
    s->setGrey(false);
    ++activeRatingStar;
    Transform* t = s->transform();
    Tweens::kill(s->gameObject());
    auto seq = Tweens::sequence();
    seq.append(Tweens::scale(t, L::starPopScale, L::starPopSeconds).setEase(Ease::OutQuad));
    seq.append(Tweens::scale(t, 1.0f, L::starPopSeconds).setEase(Ease::InQuad));
    seq.setTarget(s->gameObject());
}

void GameUI::UpdateTotalBallCount(int value) {
    txtTotalBallCount->setText(std::to_string(value));
    fitLabel(txtTotalBallCount, GameUILayout::ballCountSize);
}

void GameUI::scaleEffectTotalBall() {
    using L = GameUILayout;
    Transform* t = ballCounterHolder->transform();
    // A pulse that is cut short leaves the holder at some in-between size. Killing it and going
    // back to 1 first gives the new pulse the normal size as its base, so quick repeats do not
    // make the counter creep larger.
    Tweens::kill(t->gameObject());
    t->setLocalScale(1.0f);
    Text* count = txtTotalBallCount;
    Tweens::scale(t, L::ballPulseScale, L::ballPulseSeconds)
        .setLoops(L::ballPulseHalfCycles, LoopType::Yoyo)
        .onComplete([count] { count->transform()->setLocalScale(1.0f); });
}

// A negative current is shown as 0. The counter appears only when the level has targets, so a
// total of 0 hides it, and TargetIconWorldPosition() then returns nothing.
void GameUI::UpdateTotalTargetCount(int current, int total) {
    txtTotalTargetCount->setText(std::to_string(std::max(current, 0)) + "/" + std::to_string(total));
    fitLabel(txtTotalTargetCount, GameUILayout::targetTextSize);
    targetCounterHolder->gameObject()->setActive(total > 0);
}

// Gives the world point under the target icon, for things in the world that should head for it.
// The result is empty without a main camera or while the counter is hidden, so callers must test
// it.
std::optional<Vec2> GameUI::TargetIconWorldPosition() const {
    Camera* cam = Camera::main();
    if (!targetIcon || !cam || !targetCounterHolder->gameObject()->activeInHierarchy()) return std::nullopt;
    // Brings the icon's layout up to date first, since the counter may have been switched on or
    // moved in this same frame.
    targetIcon->applyLayoutUpwards();
    return cam->screenToWorld(targetIcon->localToScreen().apply({0, 0}));
}

void GameUI::pulseTargetIcon() {
    using L = GameUILayout;
    if (!targetIcon) return;
    Transform* t = targetIcon->transform();
    // The same restart as in scaleEffectTotalBall(): a running pulse is dropped and the scale
    // reset, so that pulses in quick succession all start from 1.
    Tweens::kill(t->gameObject());
    t->setLocalScale(1.0f);
    Tweens::scale(t, L::targetPulseScale, L::targetPulseSeconds)
        .setLoops(L::targetPulseHalfCycles, LoopType::Yoyo)
        .onComplete([t] { t->setLocalScale(1.0f); });
}

// ---- Effects -----------------------------------------------------------------

Vec2 GameUI::worldToLayer(Vec2 worldPos) const {
    Camera* cam = Camera::main();
    const Vec2 screen = cam ? cam->worldToScreen(worldPos) : worldPos;
    floatingLayer->applyLayoutUpwards();
    return floatingLayer->screenToLocal(screen);
}

// Takes a label from the pool and clears what its last use left behind: the scale, the rotation
// and the alpha, which ends at 0 after a fade. Returns null when there is no label to be had. The
// caller must see to it that the label is despawned.
GameObject* GameUI::spawnLabel(const char* templ, const std::string& text) {
    if (!pool_) return nullptr;
    GameObject* o = pool_->spawn(templ, floatingLayer->transform());
    if (!o) return nullptr;
    o->transform().setLocalScale(1.0f);
    o->transform().setLocalRotation(0);
    Text* t = o->getComponent<Text>();
    t->setText(text);
    t->setAlpha(1);
    return o;
}

void GameUI::ShowScoreText(Vec2 worldPos, int value, float delay) {
    using L = GameUILayout;
    // The conversion to layer coordinates waits until the label is due, so it uses the camera and
    // layout of that moment and not those of the call.
    invoke(delay + L::scoreTextDelay, [this, worldPos, value] { showScoreLabel(worldToLayer(worldPos), value); });
}

void GameUI::ShowScoreTextOnBag(float worldX, int value, float delay) {
    using L = GameUILayout;
    const float jitter = L::bagScoreJitter * static_cast<float>(Random::range(0, 2));
    invoke(delay, [this, worldX, value, jitter] {
        // Only x comes from the world point. The height is counted up from the layer's bottom
        // edge, which is minus half its height because the origin is in the middle.
        const float x = worldToLayer({worldX, 0}).x;
        const float bottom = -floatingLayer->size().y * 0.5f;
        showScoreLabel({x, bottom + L::bottomBarHeight + L::bagScoreRise + jitter}, value);
    });
}

// Keeps a label centred at pos inside the layer and below the HUD. `rise` is how far it will still
// climb, and is taken off the top limit so that the end of the climb fits too. On a layer 720
// wide, a label whose half width with margin is 60 stays between -300 and 300. A label too wide is
// centred, and one with no vertical room sits at the bottom limit.
Vec2 GameUI::clampFloating(Text* t, Vec2 pos, float rise) const {
    using L = GameUILayout;
    const Vec2 layer = floatingLayer->size();
    const float halfW = t->preferredWidth() * 0.5f + L::floatingMargin;
    const float halfH = t->preferredHeight() * 0.5f + L::floatingMargin;
    const float right = layer.x * 0.5f - halfW;
    pos.x = right > 0 ? std::clamp(pos.x, -right, right) : 0;
    const float top = layer.y * 0.5f - L::hudVisibleHeight - halfH - rise;
    const float bottom = -layer.y * 0.5f + halfH;
    pos.y = top > bottom ? std::clamp(pos.y, bottom, top) : bottom;
    return pos;
}

// Shows a score at pos, or adds it to a label that appeared close by a moment ago, so that a burst
// of hits reads as one number: 10 followed by 20 at the same spot becomes 30.
void GameUI::showScoreLabel(Vec2 pos, int value) {
    using L = GameUILayout;
    const double now = Time::timeAsDouble();
    // Labels are reused by the pool, so an id alone does not prove that this is still the same
    // showing; the life id does. Entries whose label has been returned or reused are dropped here,
    // which is why the loop below can use the object without a null check.
    std::erase_if(scoreLabels_, [](const ScoreLabel& s) {
        const GameObject* o = GameObject::findById(s.id);
        return !o || o->lifeId() != s.life || !o->activeInHierarchy();
    });
    for (ScoreLabel& s : scoreLabels_) {
        // Both tests use the first showing: its time, which a merge does not renew, and the place
        // asked for, not where the label has climbed to since. A steady run of hits therefore
        // starts a fresh label once scoreMergeSeconds have passed.
        if (now - s.shownAt > L::scoreMergeSeconds || (s.origin - pos).length() > L::scoreMergeDistance) continue;
        GameObject* o = GameObject::findById(s.id);
        auto* rt = o->getComponent<RectTransform>();
        Text* t = o->getComponent<Text>();
        s.value += value;
        t->setText(std::to_string(s.value));
        // The wider number may now reach past a side.
        const Vec2 at = rt->anchoredPosition();
        // Only x is corrected. The height belongs to the climb already in progress, so the current
        // y is put back unchanged and no further rise is reserved.
        rt->setAnchoredPosition({clampFloating(t, at, 0).x, at.y});
        return;
    }

    GameObject* o = spawnLabel("ScoreText", std::to_string(value));
    if (!o) return;
    auto* rt = o->getComponent<RectTransform>();
    Text* t = o->getComponent<Text>();
    const Vec2 p = clampFloating(t, pos, L::scoreTextRise);
    rt->setAnchoredPosition(p);
    ObjectPool* pool = pool_;
    UiTweens::anchorMoveY(rt, p.y + L::scoreTextRise, L::scoreTextSeconds).setEase(Ease::OutQuad);
    // The fade is delayed so that it ends together with the climb, and its end returns the label
    // to the pool. The callback holds the pool and the label, not the screen.
    UiTweens::fade(t, 0, L::scoreTextFadeSeconds)
        .setDelay(L::scoreTextSeconds - L::scoreTextFadeSeconds)
        .onComplete([pool, o] { pool->despawn(o); });
    // Stores the place asked for and not the clamped one, so later hits are compared like with
    // like even near an edge.
    scoreLabels_.push_back({o->instanceId(), o->lifeId(), pos, value, now});
}

void GameUI::showTextEffectCombo(Vec2 worldPos, const std::string& str) {
    using L = GameUILayout;
    GameObject* o = spawnLabel("TMPCombo", str);
    if (!o) return;
    auto* rt = o->getComponent<RectTransform>();
    Vec2 p = worldToLayer(worldPos);
    p.x = std::clamp(p.x, -L::comboClampX, L::comboClampX);
    const float top = floatingLayer->size().y * 0.5f - L::hudVisibleHeight - L::comboTopMargin;
    p.y = std::min(p.y, top);
    rt->setAnchoredPosition(p);
    Text* t = o->getComponent<Text>();
    ObjectPool* pool = pool_;
    // The label climbs one comboRise, rests, climbs a second one, fades out and goes back to the
    // pool. Both targets are counted from the starting height p.y, so the second is 2 * comboRise.
    auto seq = Tweens::sequence();
    seq.append(UiTweens::anchorMoveY(rt, p.y + L::comboRise, L::comboRiseSeconds).setEase(Ease::Linear));
    seq.appendInterval(L::comboHoldSeconds);
    seq.append(UiTweens::anchorMoveY(rt, p.y + 2 * L::comboRise, L::comboRiseSeconds).setEase(Ease::Linear));
    seq.append(UiTweens::fade(t, 0, L::comboFadeSeconds).setEase(Ease::Linear));
    seq.appendCallback([pool, o] { pool->despawn(o); });
    seq.setTarget(o);
}

void GameUI::showTextEffect(const std::string& text, Color c) {
    Text* label = textEffectLabel;
    Transform* t = &textEffect->transform();
    // There is one shared label for these texts, so a new text cuts off the one still playing.
    // Both objects are cleared before the starting scale and alpha are set, or an old tween could
    // overwrite them.
    Tweens::kill(textEffect);
    Tweens::kill(label->gameObject());
    label->setText(text);
    label->color = c.withAlpha(0);
    t->setLocalScale(0.25f);
    auto seq = Tweens::sequence();
    seq.append(Tweens::scale(t, 1.25f, 0.2f).setEase(Ease::InElastic));
    // join() runs the fade alongside the first scaling. The whole effect takes 0.2 + 0.1 + 0.2 +
    // 0.1 = 0.6 seconds.
    seq.join(UiTweens::fade(label, 1, 0.15f));
    seq.appendInterval(0.1f);
    seq.append(Tweens::scale(t, 1.0f, 0.2f).setEase(Ease::InElastic));
    seq.append(UiTweens::fade(label, 0, 0.1f));
    seq.appendCallback([label, c] { label->color = c.withAlpha(0); });
    seq.setTarget(textEffect);
}

void GameUI::showConfettiEffect() {
    using L = GameUILayout;
    // One burst at a time: calls made before the timer below has run are ignored.
    if (confettiShowing_) return;
    confettiShowing_ = true;
    GameObject* effect = nullptr;
    if (Camera* cam = Camera::main(); cam && ParticlePresets::has("Confetti")) {
        // The presets are made for a view one unit wide.
        const Rect view = cam->viewRect();
        effect = ParticlePresets::create("Confetti");
        // Centred, and 30% of the view height above view.y: a view that starts at -5 and is 10
        // high puts it at -2.
        effect->transform().setPosition({view.center().x, view.y + view.h * 0.3f});
        effect->transform().setLocalScale(view.w);
        for (ParticleSystem* ps : effect->getComponentsInChildren<ParticleSystem>()) ps->setSortingLayer("Foreground");
        if (auto* ps = effect->getComponent<ParticleSystem>()) ps->play();
    }
    // The timer keeps an id because the effect may be gone by the time it fires. It is started
    // even when no effect was made, since it is also what clears confettiShowing_.
    const uint64_t id = effect ? effect->instanceId() : 0;
    invoke(L::confettiSeconds, [this, id] {
        confettiShowing_ = false;
        if (GameObject* e = GameObject::findById(id)) GameObject::Destroy(e);
    });
}

void GameUI::ChangeBgBrightness(bool isDark) {
    using L = GameUILayout;
    if (bg) bg->fadeTint(isDark ? L::bgDark : Color::white(), L::bgFadeSeconds);
}

// ---- Popups ------------------------------------------------------------------

void GameUI::ShowGameEndState(GameState state, int rating, long long score, bool isHighestScore) {
    Log::info(std::string("ShowGameEndState: ") + stateName(state));
    if (state == GameState::Win)
        ShowVictory(rating, score, isHighestScore);
    else if (state == GameState::Lose)
        ShowDefeated();
}

void GameUI::ShowVictory(int rating, long long score, bool isHighestScore) {
    IGameUIListener& flow = listener_ ? *listener_ : noListener();
    Analytics::SetUserProperty("current_level_score", std::to_string(score));
    flow.OnScreenShown("Victory Screen", "VictoryPopup");
    settingField->Hide();
    // The popup is filled in before it is shown. The rate dialog comes last, so on a milestone
    // level it is opened after the victory popup.
    victoryPopup->SetUp(rating, score, isHighestScore, level_);
    if (rating > 0) UiSound::play("SfxVoiceVictory");
    victoryPopup->ShowUp("", true, true);
    UiSound::play("SfxVictory");
    ShowRateGameIfDue();
}

void GameUI::ShowRateGameIfDue() {
    const int done = store_->GetInt(SettingsKeys::IsDoneRating, SettingsKeys::IsDoneRatingDefault);
    const bool milestone = level_ == 10 || level_ == 20 || level_ == 30 || level_ == 60;
    if (done > 2 || !milestone) return;
    // The showing is counted and saved before the dialog opens, so leaving it without an answer
    // still uses up a turn. Starting from 0, the player is asked at most three times this way,
    // because a stored 3 fails the test above.
    store_->SetInt(SettingsKeys::IsDoneRating, done + 1);
    store_->Save();
    rateGamePopup->level = level_;
    rateGamePopup->SetUp(XMLRate::Shared());
    rateGamePopup->ShowUp();
    (listener_ ? *listener_ : noListener()).OnRateGame();
}

void GameUI::ShowDefeated() {
    IGameUIListener& flow = listener_ ? *listener_ : noListener();
    flow.OnScreenShown("Level Failed Screen", "DefeatPopup");
    flow.OnDefeatShown();
    settingField->Hide();
    defeatPopup->SetUp(level_);
    defeatPopup->ShowUp("", true);
    UiSound::play("SfxVoiceFailed");
}

void GameUI::ShowSaveMe(float time, std::function<void()> onSaveDone, std::function<void()> onIgnore) {
    (listener_ ? *listener_ : noListener()).OnScreenShown("Save Me Screen", "SaveMeUI");
    settingField->Hide();
    saveMePopup->SetUpSaveMe(time, std::move(onSaveDone), std::move(onIgnore));
    saveMePopup->ShowUp("", false);
    UiSound::play("SfxSaveMe");
}

// Works as a toggle: a call while the question is already open closes it and drops the new
// onConfirm.
void GameUI::ShowConfirmPopup(const std::string& content, std::function<void()> onConfirm) {
    ReplayPopup* p = replayPopup;
    if (p->isOpen()) {
        p->Hide();
        UiSound::play("SfxPopupNo");
        return;
    }
    SettingField* settings = settingField;
    settings->Hide();
    settings->CanToggle = false;
    p->IsClosedOnEsc = true;
    // The settings panel is unlocked when the popup is hidden and not in the button handlers, so
    // that closing it with the back key unlocks the panel as well.
    p->SetOnHidden([settings] { settings->CanToggle = true; });
    p->SetOnButtonYes([p, onConfirm = std::move(onConfirm)] {
        // The popup is hidden before onConfirm runs, because the confirmed action may replace the
        // level or leave the screen.
        p->Hide();
        UiSound::play("SfxPopupYes");
        if (onConfirm) onConfirm();
    });
    p->SetOnButtonNo([p] {
        p->Hide();
        UiSound::play("SfxPopupNo");
    });
    p->ShowUp(content, true);
}

void GameUI::OnQuit() {
    UiSound::play("SfxHomeButton");
    (listener_ ? *listener_ : noListener()).QuitGame();
}

void GameUI::showPopupToast(const std::string& str) { noInternetPopup->ShowUp(str, false, true); }

void GameUI::hidePopupToast() { noInternetPopup->Hide(); }

void GameUI::showAdsQuestPopup(int index, std::function<void()> okAct, std::function<void()> cancerAct) {
    adsQuestPopup->setIndex(index, std::move(okAct), std::move(cancerAct));
    adsQuestPopup->ShowUp("", true);
}

void GameUI::hideAdsQuestPopup() { adsQuestPopup->Hide(); }

void GameUI::ShowLevelError(const std::string& message) {
    Log::warn("GameUI: level cannot be played: " + message);
    settingField->Hide();
    // The settings panel is closed and locked, as there is no playable level behind the message.
    // The way out is onBack, which looks up the listener when it is called.
    settingField->CanToggle = false;
    levelErrorPopup->onBack = [this] { (listener_ ? *listener_ : noListener()).BackToHome(); };
    levelErrorPopup->ShowError(message);
}

// Tells whether one of the listed popups is on screen. The tutorial and rate popups are not in the
// list; update() asks PopupStack as well before it acts on the back key.
bool GameUI::anyPopupVisible() const {
    for (const SimplePopup* p : std::initializer_list<const SimplePopup*>{
             victoryPopup, defeatPopup, saveMePopup, replayPopup, levelErrorPopup, noInternetPopup, adsQuestPopup})
        if (p && p->isVisible()) return true;
    return false;
}

void GameUI::update(float) {
    // The back key is offered in a fixed order: popups first, then the open settings panel, and
    // only then quitting. A single press therefore does not both close something and leave the
    // level.
    if (!Canvas::backKeyPressed()) return;
    // A popup on screen handles the key itself; the open settings panel just closes.
    if (anyPopupVisible() || !PopupStack::empty()) return;
    if (settingField->isOpen()) {
        settingField->Hide();
        return;
    }
    IGameUIListener& flow = listener_ ? *listener_ : noListener();
    // With nothing open, the key acts like the home button, but only while the listener reports a
    // level in play.
    if (flow.IsLevelPlaying()) OnQuit();
}

}  // namespace hp
