/*
 * Builds the home screen in code and runs it: title cover, play button, round button row, two pill
 * panels, editor buttons and popups. Build() creates the objects, wires their presses to HomeUI
 * methods and ends with PlaceOffScreen(), which records the resting places that SlideIn() later
 * animates back to. start() sets the music, the slide-in and the quit ad going, and update()
 * handles the back key and the catcher behind an open panel. Scene changes go through Switch(),
 * and the rating answers are written to one settings store. Sound, ads, player data and the UI
 * controller are optional here: their instances are checked before use.
 */
#include "ui/HomeUI.h"

#include <algorithm>

#include "platform/AppServices.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "player/DataController.h"
#include "player/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "services/Analytics.h"
#include "services/IShellAds.h"
#include "services/SoundController.h"
#include "services/UISfxController.h"
#include "ui/PopupLayout.h"
#include "ui/ShellBackdrop.h"
#include "ui/QuitAppPopup.h"
#include "ui/RateGamePopup.h"
#include "ui/CoinField.h"
#include "ui/BallMoveAnimation.h"
#include "ui/DecorationLayout.h"
#include "ui/HandClickTween.h"
#include "ui/MoveUpDown.h"
#include "ui/SettingFieldLayout.h"
#include "ui/ShellLayout.h"
#include "ui/ToggleField.h"
#include "ui/ToggleSwitch.h"
#include "ui/UIButtonSimple.h"
#include "ui/UIController.h"
#include "ui/XMLRate.h"

namespace hp {

namespace {

using L = ShellLayout;

// Takes a pointer to a member of UISfxController, so callers name a clip without holding the
// controller. Silent when either controller is absent.
void playUi(const SoundClip UISfxController::*clip) {
    if (SoundController::Instance && UISfxController::Instance)
        SoundController::Instance->PlaySingle(UISfxController::Instance->*clip);
}

// A picture that lets presses through. The white tint keeps the texture's own colours; when the
// texture cannot be loaded, an ellipse in `fallback` stands in, so a clear fallback makes a
// missing picture invisible.
Image* picture(GameObject* parent, const std::string& name, const RectSpec& spec, std::string_view resource,
               Color fallback) {
    Image* img = UiFactory::image(parent, name, spec, Color::white());
    img->sprite = Resources::loadTexture(std::string(resource));
    if (!img->sprite) {
        img->color = fallback;
        img->shape = Image::Shape::Ellipse;
    }
    img->raycastTarget = false;
    return img;
}

// One pill of a panel's column: a rounded back with an icon and a caption.
RectTransform* pill(GameObject* parent, const std::string& name, int index, const std::string& icon,
                    const std::string& caption) {
    using S = SettingFieldLayout;
    // Index 0 is the lowest pill and each further index sits one pillStep higher, so a panel of
    // two uses 1 for the upper entry and 0 for the lower.
    const RectSpec spec = RectSpec::at(Anchor::Bottom, {0, L::pillStep * float(index)}, L::pillSize);
    Image* back = UiFactory::panel(parent, name, spec, S::widgetColor, S::widgetCorner, S::widgetBorderWidth,
                                   S::widgetBorder);
    back->useGradient = true;
    back->gradientTop = {1.0f, 1.0f, 1.0f, 1};
    UiFactory::text(back->gameObject(), "Icon", RectSpec::at(Anchor::Left, {16, 0}, {56, 56}), icon, S::iconSize,
                    S::iconColor)
        ->bold = true;
    UiFactory::text(back->gameObject(), "Caption", RectSpec::stretch(82, 0, 12, 0), caption, S::labelSize,
                    S::labelColor, Text::HAlign::Left)
        ->bold = true;
    return back->rectTransform();
}

// A panel of pills that opens above the button at `x`; its content is the panel's first child.
ToggleField* panel(GameObject* root, const std::string& name, float x) {
    // The holder fills the root and carries the ToggleField, while `content` is the column itself,
    // centred `x` units from the middle. The field comes back without widgets: the caller adds the
    // pills, fills `widgets` and then calls setUpWidgets().
    GameObject* holder = UiFactory::node(root, name, RectSpec::stretch())->gameObject();
    GameObject* content =
        UiFactory::node(holder, "Content", RectSpec::at(Anchor::Bottom, {x, L::panelBottom}, {L::pillSize.x, 300}))
            ->gameObject();
    auto* f = holder->addComponent<ToggleField>();
    f->content = content;
    return f;
}

// Works on a copy, so the shared PopupLayout styles passed in keep their own shape and font size.
GameButtonStyle roundStyle(GameButtonStyle s) {
    s.round = true;
    s.fontSize = L::roundIconSize;
    s.shadowDepth = 7;
    return s;
}

}  // namespace

// Makes the scene loadable by name; the whole screen is rebuilt by Build() whenever the scene
// manager runs this function.
void HomeUI::RegisterScene() {
    SceneManager::registerScene(kSceneName, [] { Build(); });
}

namespace {

// The looping decorations: bubbles bobbing on ropes from the top, a hand
// tapping the play button, a row of balls running across the grass.
void addDecorations(HomeUI* home, GameObject* root, GameObject* cover) {
    using D = DecorationLayout;
    const char* hanging[2] = {"Pictures/bubble_cyan", "Pictures/bubble_orange"};
    for (int i = 0; i < 2; ++i) {
        // The anchor is the top centre, so 360 is taken off to turn hangingX into an offset from
        // the middle: a hangingX of 360 would give 0, the centre line.
        const Vec2 at{D::hangingX[i] - 360, D::hangingY};
        // The pivot is the rope's lower end and the position is the ball's centre, so the rope
        // reaches upward from the ball, which is created after it.
        Image* rope = UiFactory::image(cover, "Rope", RectSpec{{0.5f, 1}, {0.5f, 1}, {0.5f, 0}, at, {D::ropeWidth, D::ropeLength}},
                                       D::rope);
        rope->fillMethod = Image::FillMethod::Vertical;
        rope->fillOrigin = Image::FillOrigin::Top;
        rope->raycastTarget = false;
        Image* ball = UiFactory::image(cover, "Hanging", RectSpec{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, at, D::hangingSize},
                                       Color::white());
        ball->sprite = Resources::loadTexture(hanging[i]);
        ball->raycastTarget = false;
        // Each ball has its own MoveUpDown, which is handed the rope belonging to that ball.
        auto* bob = ball->gameObject()->addComponent<MoveUpDown>();
        bob->rope = rope;
        // The rope hangs from 800 above the resting place down to the ball.
        rope->rectTransform()->setAnchoredPosition({at.x, at.y});
        rope->rectTransform()->setPivot({0.5f, 0});
    }

    // A child of the play button, so the hand follows the button's slide-in and its pulse while
    // HandClickTween moves it relative to the button. It must not be a raycast target, or it would
    // take presses meant for the button.
    Text* hand = UiFactory::text(home->playBtn->gameObject(), "Hand", D::hand, "\u261D", D::handGlyphSize, Color::white());
    hand->outlineWidth = 4;
    hand->outlineColor = Color::rgb8(60, 40, 30, 230);
    hand->raycastTarget = false;
    hand->transform()->setLocalRotation(18);
    hand->gameObject()->addComponent<HandClickTween>();

    // Anchored across the full width with a zero width offset, so the row is as wide as its parent
    // and ballSize high. Ball positions inside it count from its left edge.
    RectTransform* row = UiFactory::node(root, "BallRow", RectSpec{{0, 0}, {1, 0}, {0, 0}, {0, D::ballRowY}, {0, D::ballSize}});
    auto* run = row->gameObject()->addComponent<BallMoveAnimation>();
    run->speed = D::ballSpeed;
    run->posStart = D::ballStart;
    run->posEnd = D::ballEnd;
    // The loop below reads the first ballCount entries and the line after it reads one more, so
    // with these seven pictures ballCount may be at most 6. Raising it needs more entries here.
    const char* colours[] = {"Pictures/bubble_red",   "Pictures/bubble_yellow", "Pictures/bubble_blue",
                             "Pictures/bubble_green", "Pictures/bubble_purple", "Pictures/bubble_orange",
                             "Pictures/bubble_cyan"};
    for (int i = 0; i < D::ballCount; ++i) {
        Image* b = UiFactory::image(row->gameObject(), "Ball",
                                    RectSpec{{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {D::ballStart + D::ballGap * float(i), 0},
                                             {D::ballSize, D::ballSize}},
                                    Color::white());
        b->sprite = Resources::loadTexture(colours[i]);
        b->raycastTarget = false;
        // lsObj and lsImg are filled in step: entry i of lsImg is the picture that ball i starts
        // with.
        run->lsObj.push_back(b->rectTransform());
        run->lsImg.push_back(b->sprite);
    }
    // One sprite beyond the balls on screen, so lsImg ends up one longer than lsObj.
    run->lsImg.push_back(Resources::loadTexture(colours[D::ballCount]));
}

}  // namespace

// Creates the whole screen and returns its HomeUI. The order matters in places: playBtn must exist
// before addDecorations() hangs the hand on it, and the moving parts must stand at their resting
// places before PlaceOffScreen().
HomeUI* HomeUI::Build() {
    Canvas* c = UiFactory::canvas("HomeCanvas");
    GameObject* root = c->gameObject();
    ShellBackdrop::create(root, L::homeBackground, L::splashTop);

    // Listeners below capture this pointer by value, since they run long after Build() has
    // returned.
    auto* home = root->addComponent<HomeUI>();
    home->moreGamesAddress = std::string(L::moreGamesAddress);
    home->followAddress = std::string(L::followAddress);

    // The cover: the title spelt in bubbles, the decorations and the mascot.
    home->forceBG = UiFactory::node(root, "Cover", RectSpec::stretch());
    GameObject* cover = home->forceBG->gameObject();
    for (const auto& d : L::decos) {
        picture(cover, "Deco", RectSpec::at(Anchor::Top, d.at, {d.size, d.size}), d.picture,
                Color::rgb8(255, 255, 255, 120));
    }
    RectTransform* title = UiFactory::node(cover, "Title", L::title);
    const int n = int(L::titleLetters.size());
    for (int i = 0; i < n; ++i) {
        // Centres the row: with 5 letters the offsets are -2, -1, 0, 1 and 2 steps. A step is 4
        // units less than a bubble, so neighbours overlap slightly. Even letters sit 8 up and lean
        // one way, odd ones 8 down and lean the other.
        const float x = (float(i) - float(n - 1) * 0.5f) * (L::titleBubbleSize - 4);
        const float y = (i % 2 == 0) ? 8.0f : -8.0f;
        // The bubble pictures repeat in turn when the title has more letters than there are
        // pictures.
        Image* b = picture(title->gameObject(), "Letter", RectSpec::at(Anchor::Center, {x, y},
                                                                       {L::titleBubbleSize, L::titleBubbleSize}),
                           L::titleBubbles[size_t(i) % L::titleBubbles.size()], Color::rgb8(240, 80, 80));
        b->transform()->setLocalRotation(i % 2 == 0 ? -6.0f : 6.0f);
        Text* t = UiFactory::text(b->gameObject(), "Glyph", RectSpec::stretch(0, 6, 0, 0),
                                  std::string(1, L::titleLetters[size_t(i)]), L::titleLetterSize);
        t->bold = true;
        t->outlineWidth = 4;
        t->outlineColor = Color::rgb8(20, 30, 80, 200);
    }
    Text* sub = UiFactory::text(cover, "Subtitle", L::subtitle, "Pop them all!", L::subtitleSize);
    sub->bold = true;
    sub->outlineWidth = 3;
    sub->outlineColor = Color::rgb8(20, 60, 140);
    // The mascot peeks out of a big soap bubble above the play button.
    Image* ball = picture(cover, "Mascot", L::mascot, "Pictures/bubble_blank", Color::rgb8(255, 255, 255, 90));
    // Has a clear fallback: without the head texture the bubble simply looks empty instead of
    // showing a coloured disc.
    picture(ball->gameObject(), "Head", RectSpec::stretch(36, 30, 36, 42), "Pictures/hamster_head", Color::clear());
    int level = 1;
    // The caption never shows a level below 1: a stored 0 reads "Level 1", as does a start without
    // player data.
    if (DataController* d = DataController::Instance()) level = std::max(1, int(d->Player.CurrentLevel));
    home->txtLevel = UiFactory::text(cover, "Level", L::levelCaption, "Level " + std::to_string(level),
                                     L::levelCaptionSize);
    home->txtLevel->bold = true;
    home->txtLevel->outlineWidth = 3;
    home->txtLevel->outlineColor = Color::rgb8(20, 60, 140);

    // Play.
    GameButtonStyle play = PopupLayout::green;
    // `play` is a copy of the green style, so these changes stay with this button.
    play.fontSize = L::playLabelSize;
    play.cornerRadius = 64;
    play.shadowDepth = 10;
    home->playBtn = UIButtonSimple::create(root, "Play", L::playButton, "PLAY", play);
    home->playBtn->onPress.addListener([home] { home->OnTapToStart(); });

    // The row: settings, more, rate.
    const struct {
        // The order of the entries is tied to L::buttonsX: entry i is placed at buttonsX[i]. The
        // panels further down use buttonsX[0] for Settings and buttonsX[1] for More, so reordering
        // the row means changing those too.
        const char* name;
        const char* icon;
        GameButtonStyle style;
        void (HomeUI::*action)();
    } row[] = {{"Settings", "\u2699", roundStyle(PopupLayout::blue), &HomeUI::OnSettingButton},
               {"More", "\u2026", roundStyle(PopupLayout::orange), &HomeUI::OnMoreButton},
               {"Rate", "\u2605", roundStyle(PopupLayout::red), &HomeUI::OnRateButton}};
    for (size_t i = 0; i < std::size(row); ++i) {
        UIButtonSimple* b = UIButtonSimple::create(
            root, row[i].name, RectSpec::at(Anchor::Bottom, {L::buttonsX[i], L::buttonsY}, L::roundButtonSize),
            row[i].icon, row[i].style);
        // Copied out because `row` is local to Build(); the listener keeps the member pointer
        // itself, not a reference into the array.
        auto action = row[i].action;
        b->onPress.addListener([home, action] { (home->*action)(); });
        // `buttons` keeps the row's order, which PlaceOffScreen() and SlideIn() rely on to match
        // each button with its resting height and delay.
        home->buttons.push_back(b->gameObject()->getComponent<RectTransform>());
    }

    // The panels above the settings and more buttons, over a catcher that closes them.
    Image* outside = UiFactory::image(root, "Outside", RectSpec::stretch(), SettingFieldLayout::outside);
    Button* outsideButton = outside->gameObject()->addComponent<Button>();
    // No shrink on press: this button covers the whole screen, and scaling it would be visible as
    // a jump of the dimmed area.
    outsideButton->pressedScale = 1;
    outsideButton->onClick.addListener([home] {
        if (home->settingField->isOpen()) home->settingField->Hide();
        if (home->moreField->isOpen()) home->moreField->Hide();
    });
    home->outside = outside->gameObject();
    // Starts inactive, as an active full-screen catcher would take presses meant for the buttons.
    // update() switches it on while a panel is open.
    home->outside->setActive(false);
    home->settingField = panel(root, "SettingField", L::buttonsX[0] + 80);
    RectTransform* sound = pill(home->settingField->content, "Sound", 1, "\u266B", "Sound");
    RectTransform* music = pill(home->settingField->content, "Music", 0, "\u266A", "Music");
    SoundController* audio = SoundController::Instance;
    // The switches open in the audio controller's present state, or on when there is no
    // controller.
    home->tgSound = ToggleSwitch::create(sound->gameObject(), "Switch", SettingFieldLayout::toggle,
                                         audio ? audio->IsSoundOn() : true);
    home->tgMusic = ToggleSwitch::create(music->gameObject(), "Switch", SettingFieldLayout::toggle,
                                         audio ? audio->IsMusicOn() : true);
    // Looks the controller up again at each change instead of capturing `audio`, so the switch
    // does nothing harmful if no controller exists by then.
    home->tgSound->onValueChanged.addListener([](bool on) {
        if (SoundController* s = SoundController::Instance) s->ToggleSound(on, true);
    });
    home->tgMusic->onValueChanged.addListener([](bool on) {
        if (SoundController* s = SoundController::Instance) s->ToggleMusic(on, true);
    });
    home->settingField->widgets = {sound, music};
    home->settingField->setUpWidgets();

    home->moreField = panel(root, "MoreField", L::buttonsX[1]);
    RectTransform* games = pill(home->moreField->content, "MoreGames", 1, "\u25B6", "More games");
    RectTransform* follow = pill(home->moreField->content, "Follow", 0, "\u2665", "Follow us");
    // These pills carry no switch; the whole pill becomes the button. The member pointer is copied
    // into the listener because `entry` is gone after the loop.
    for (const auto& entry : {std::pair{games, &HomeUI::OnMoreGamesButton}, std::pair{follow, &HomeUI::OnFollowFBButton}}) {
        Button* b = entry.first->gameObject()->addComponent<Button>();
        b->pressedScale = 0.95f;
        b->onClick.addListener([home, fn = entry.second] { (home->*fn)(); });
    }
    home->moreField->widgets = {games, follow};
    home->moreField->setUpWidgets();

    // Editors, top right.
    GameButtonStyle ed = PopupLayout::grey;
    ed.fontSize = L::editorButtonFont;
    ed.cornerRadius = 20;
    ed.shadowDepth = 5;
    // Stacks the buttons downward from editorButtonsTop: index 0 is at the top and index 2 two
    // steps below it. The helper itself captures by reference and is used inside Build() alone,
    // but the listener it adds must hold `home` and `fn` by value.
    auto editor = [&](const char* name, const char* label, int i, void (HomeUI::*fn)()) {
        UIButtonSimple* b = UIButtonSimple::create(
            root, name,
            RectSpec::at(Anchor::TopRight, {-20, L::editorButtonsTop - L::editorButtonStep * float(i)},
                         L::editorButtonSize),
            label, ed);
        b->onPress.addListener([home, fn] { (home->*fn)(); });
        return b;
    };
    home->btnMapEditor = editor("MapEditorButton", "Map editor", 0, &HomeUI::OnMapEditorClick);
    home->btnPatternEditor = editor("PatternEditorButton", "Pattern editor", 1, &HomeUI::OnPatternEditorClick);
    home->btngenLevel = editor("GenLevelButton", "Level generator", 2, &HomeUI::OnGenLevelEditorClick);

    addDecorations(home, root, cover);
    home->coinField = CoinField::create(root, "CoinField", root);
    home->confirmPopup = QuitAppPopup::create(root, "ExitConfirm");
    home->rateGamePopup = RateGamePopup::create(root, "RateGame");
    home->rateGamePopup->where = "HomeScene";
    // The popup reports the player's answer through these three callbacks; HomeUI does the
    // storing.
    home->rateGamePopup->onRate = [home] { home->OnRateMeButton(); };
    home->rateGamePopup->onDislike = [home] { home->OnDislikeButton(); };
    home->rateGamePopup->onNoThanks = [home] { home->OnNoThanks(); };
    c->updateLayout();
    home->PlaceOffScreen();
    return home;
}

// Must run exactly once, after Build() has placed everything. A second call would take the shifted
// places for the resting ones, so SlideIn() would stop off screen, and would append a second set
// of heights to buttonRestY_.
void HomeUI::PlaceOffScreen() {
    // Everything waits off screen: the cover above, the play button and the row below.
    coverRestY_ = forceBG->anchoredPosition().y;
    forceBG->setAnchoredPosition({forceBG->anchoredPosition().x, coverRestY_ + L::coverRise});
    RectTransform* p = playBtn->gameObject()->getComponent<RectTransform>();
    playRestY_ = p->anchoredPosition().y;
    p->setAnchoredPosition({p->anchoredPosition().x, playRestY_ - L::playDrop});
    for (RectTransform* b : buttons) {
        // buttonRestY_[i] belongs to buttons[i]; the height is saved before the button is moved
        // down.
        buttonRestY_.push_back(b->anchoredPosition().y);
        b->setAnchoredPosition({b->anchoredPosition().x, buttonRestY_.back() - L::buttonsDrop});
    }
}

void HomeUI::start() {
    Analytics::SetCurrentScreen("Home Screen", "HomeUI");
    // Read here and not in Build(), so whoever built the screen can still set showEditorButtons
    // before it starts.
    const bool editors = showEditorButtons;
    for (UIButtonSimple* b : {btnMapEditor, btnPatternEditor, btngenLevel})
        if (b) b->gameObject()->setActive(editors);
    if (SoundController* s = SoundController::Instance) {
        // Prefers the clip that UISfxController knows under the name `bgm`; without that
        // controller, or when it finds no such clip, the name itself goes to PlayMusic().
        const SoundClip* music = UISfxController::Instance ? UISfxController::Instance->Find(bgm) : nullptr;
        if (music)
            s->PlayMusic(*music);
        else
            s->PlayMusic(bgm);
    }
    SlideIn();
    if (IShellAds* ads = IShellAds::Instance) {
        ads->HideBanner();
        ads->ShowQuitGameAd(gameObject(), [this] {
            // Whatever the ad paused plays on.
            if (SoundController* s = SoundController::Instance) s->ResumeAll();
            // Checked before the call because OnBackKey() would otherwise close an open panel.
            // This way the end of the ad leads to the exit question, or straight to quitting under
            // isInstantQuit, but leaves an open panel or popup alone.
            if (CanShowExit()) OnBackKey();
        });
    }
}

// A chain: the cover drops, on its arrival the play button rises, and on that arrival the pulse
// and the row start together. It moves to the heights saved by PlaceOffScreen(), which must have
// run first.
void HomeUI::SlideIn() {
    UiTweens::anchorMoveY(forceBG, coverRestY_, L::coverSeconds).setEase(Ease::OutQuad).onComplete([this] {
        RectTransform* p = playBtn->gameObject()->getComponent<RectTransform>();
        UiTweens::anchorMoveY(p, playRestY_, L::playSeconds).setEase(Ease::Linear).onComplete([this, p] {
            pulse_ = Tweens::scale(p->transform(), L::pulseScale, L::pulseSeconds).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
            // Each button waits one stagger longer than the one before: the first starts at once,
            // the third after two staggers.
            for (size_t i = 0; i < buttons.size(); ++i)
                UiTweens::anchorMoveY(buttons[i], buttonRestY_[i], L::buttonsSeconds)
                    .setEase(Ease::OutBack)
                    .setDelay(L::buttonsStagger * float(i));
        });
    });
    // The decorations bob gently around their places.
    int i = 0;
    // Finds the pictures by the name "Deco" given in Build(); renaming them there would stop the
    // bobbing. Their motion is relative to the cover, so it can run during the slide. `i` advances
    // for matching children alone, giving delays of 0, 0.2, 0.4 s and so on.
    for (Transform* t : forceBG->transform()->children()) {
        auto* rt = t->gameObject()->getComponent<RectTransform>();
        if (!rt || t->gameObject()->name() != "Deco") continue;
        UiTweens::anchorMoveY(rt, rt->anchoredPosition().y + L::decoBobUnits, L::decoBobSeconds)
            .setEase(Ease::InOutSine)
            .setLoops(-1, LoopType::Yoyo)
            .setDelay(0.2f * float(i++));
    }
}

// Goes through the UI controller when there is one, else loads the scene directly. The result
// tells whether the switch started, which OnTapToStart() needs to release its guard.
bool HomeUI::Switch(const std::string& scene) {
    if (UIController* ui = UIController::instance) return ui->SwitchScene(scene);
    return SceneManager::loadScene(scene);
}

void HomeUI::OnTapToStart() {
    // Further taps are ignored while a switch is under way, so the play scene is not requested
    // twice.
    if (isTapped) return;
    isTapped = true;
    if (IShellAds* ads = IShellAds::Instance) ads->HideBanner();
    // A switch that could not start leaves the button usable.
    if (!Switch(kPlayScene)) isTapped = false;
}

void HomeUI::OnSettingButton() {
    // Closing the other panel first keeps the two from being open together; OnMoreButton() does
    // the same the other way round. Here the sound is played on opening, there on every press.
    if (moreField->isOpen()) moreField->Hide();
    settingField->Toggle();
    if (settingField->isOpen()) playUi(&UISfxController::SfxSettingOn);
}

void HomeUI::OnMoreButton() {
    if (settingField->isOpen()) settingField->Hide();
    moreField->Toggle();
    playUi(&UISfxController::SfxHomeSocial);
}

void HomeUI::OnRateButton() {
    playUi(&UISfxController::SfxHomeLike);
    ShowRateGame();
}

void HomeUI::ShowRateGame() {
    // A press while the popup is still on screen is ignored, so it is not set up again under the
    // player's eyes.
    if (rateGamePopup->isVisible()) return;
    rateGamePopup->level = 0;
    rateGamePopup->SetUp(XMLRate::Shared());
    rateGamePopup->ShowUp();
    Analytics::SetCurrentScreen("Rate Game Popup", "RateGamePopup");
}

namespace {
// The player data owner's store comes first, then the process-wide one, the same order
// GameUIOptions gives for the level screen's IsDoneRating. Changing one side alone could split the
// value over two stores.
SettingsStore& rateStore() {
    if (DataController* d = DataController::Instance()) return d->Store();
    return SettingsStore::Instance();
}
}  // namespace

void HomeUI::OnRateMeButton() {
    SettingsStore& s = rateStore();
    // Adds one to the stored value, counting from the default when the key is missing: a stored 1
    // becomes 2. The other two answers overwrite the value instead.
    s.SetInt(SettingsKeys::IsDoneRating, s.GetInt(SettingsKeys::IsDoneRating, SettingsKeys::IsDoneRatingDefault) + 1);
    s.Save();
    playUi(&UISfxController::SfxHomeLike);
}

void HomeUI::OnDislikeButton() {
    rateStore().SetInt(SettingsKeys::IsDoneRating, -3);
    rateStore().Save();
}

void HomeUI::OnNoThanks() {
    rateStore().SetInt(SettingsKeys::IsDoneRating, -1);
    rateStore().Save();
}

void HomeUI::OnMoreGamesButton() {
    playUi(&UISfxController::SfxHomeSocial);
    AppServices::OpenAddress(moreGamesAddress);
}

void HomeUI::OnFollowFBButton() {
    playUi(&UISfxController::SfxHomeFacebook);
    AppServices::OpenAddress(followAddress);
}

void HomeUI::OnQuitButton() {
    isShowingExitAds = false;
    QuitAppPopup::QuitProgram();
}

void HomeUI::OnCloseQuit() {
    // isShowingExitAds needs no reset here: the callback set in OnBackKey() clears it once the
    // popup has hidden.
    confirmPopup->Hide();
    playUi(&UISfxController::SfxPopupClose);
}

// Ignores the result of Switch(): unlike the play button, the editor buttons set no guard that a
// failed switch would have to release.
void HomeUI::OpenEditor(const char* scene) { Switch(scene); }
void HomeUI::OnMapEditorClick() { OpenEditor(kMapEditorScene); }
void HomeUI::OnPatternEditorClick() { OpenEditor(kPatternEditorScene); }
void HomeUI::OnGenLevelEditorClick() { OpenEditor(kGenLevelScene); }

// True when neither the exit question, the rating popup nor a panel is up. Other popups, such as a
// coin shop, are not covered; update() tests for those with AnyOpen().
bool HomeUI::CanShowExit() const {
    return !confirmPopup->isVisible() && !rateGamePopup->isVisible() && !settingField->isOpen() &&
           !moreField->isOpen();
}

void HomeUI::OnBackKey() {
    // If a popup is what blocks the exit, neither line below applies and the call does nothing.
    if (!CanShowExit()) {
        // An open panel closes first; the exit question waits for the next press.
        if (settingField->isOpen()) settingField->Hide();
        if (moreField->isOpen()) moreField->Hide();
        return;
    }
    if (isInstantQuit) {
        QuitAppPopup::QuitProgram();
        return;
    }
    isShowingExitAds = true;
    // Set before ShowUp(), so the flag is cleared however the popup gets closed.
    confirmPopup->SetOnHidden([this] { isShowingExitAds = false; });
    confirmPopup->ShowUp();
    Analytics::SetCurrentScreen("Exit Game Popup", "ExitGamePopup");
}

void HomeUI::update(float) {
    // A popup on screen (the coin shop, say) takes the key itself.
    if (Canvas::backKeyPressed() && !SimplePopup::AnyOpen()) OnBackKey();
    // Read after the back key was handled, so a panel closed by that key counts in the same frame.
    // Polling covers every way a panel opens or closes, and the comparison limits setActive() to
    // real changes.
    const bool panelOpen = settingField->isOpen() || moreField->isOpen();
    if (outside->activeSelf() != panelOpen) outside->setActive(panelOpen);
}

}  // namespace hp
