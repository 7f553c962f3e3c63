/*
 * Builds the level map screen and runs it until the player leaves for a level or for home. Build
 * creates the widgets, hooks their callbacks to the component, opens the touch pad at one level
 * and notes whether that level's stars have risen; start then sets off the bobbing avatar, the
 * music, the adverts and those stars. Global::Level carries the chosen level between scenes, while
 * shownRates outlives each map so that the next one can compare. The ways out all go through
 * Switch, and the home button and the back key share OnBackKey.
 */
#include "ui/MapUIManager.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "common/Global.h"
#include "levels/LevelDocuments.h"
#include "levels/LevelResources.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "player/DataController.h"
#include "player/PlayerData.h"
#include "player/SettingsKeys.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/SoundController.h"
#include "services/UISfxController.h"
#include "ui/LevelInfo.h"
#include "ui/LevelNode.h"
#include "ui/MapLayout.h"
#include "ui/MapPieces.h"
#include "ui/RateGamePopup.h"
#include "ui/TouchPadSelectLevel.h"
#include "ui/UIButtonSimple.h"
#include "ui/UIController.h"
#include "ui/UIRate.h"
#include "ui/UiSound.h"
#include "ui/XMLRate.h"

namespace hp {

namespace {
using L = MapLayout;

SettingsStore& store() {
    if (DataController* d = DataController::Instance()) return d->Store();
    return SettingsStore::Instance();
}

// Levels count from 1, so a missing controller or a stored level of 0 or less gives 1. There is no
// upper limit here.
int currentLevel() {
    DataController* d = DataController::Instance();
    return d ? std::max(1, int(d->Player.CurrentLevel)) : 1;
}

// Stars of a level for its node: -1 (none shown) for a level below 301 that has none.
int rateOf(int level) {
    DataController* d = DataController::Instance();
    if (!d) return -1;
    const int r = d->RatingOf(level);
    if (level > PlayerData::LevelSlots) return r;
    return r >= 1 ? r : -1;
}

// The stars each node showed when the map was last open in this run.
std::map<int, int>& shownRates() {
    // Being static inside the function, the table survives the scene and its component, which lets
    // a new Build compare with the previous visit.
    static std::map<int, int> rates;
    return rates;
}

// Adds up the first lastLevel ratings, or fewer when the list is shorter, with each entry held to
// 0..3 so a damaged save cannot bend the sum. Ratings 3, -1, 9, 2 with lastLevel 3 give 3 + 0 + 3
// = 6.
int totalStars(int lastLevel) {
    DataController* d = DataController::Instance();
    if (!d) return 0;
    int sum = 0;
    const int n = std::min<int>(int(d->Player.LevelRatings.size()), lastLevel);
    for (int i = 0; i < n; ++i) sum += std::clamp(int(d->Player.LevelRatings[size_t(i)]), 0, 3);
    return sum;
}
}  // namespace

void MapUIManager::RegisterScene() {
    SceneManager::registerScene(kSceneName, [] { Build(); });
}

const XMLRate& MapUIManager::rateLanguage() { return XMLRate::Shared(); }

// Probes the documents upwards from level 1 and stops at the first gap, so one beyond a gap does
// not count: with 1 to 7 and 9 there, the answer is 7. A call can take a lookup for every slot, so
// the shortcut's methods prefer the figure kept in the touch pad.
int MapUIManager::LastLevel() {
    // Only whether each document is there: the level screen checks its content when it opens.
    const LevelResources::Store docs = LevelResources::CurrentStore();
    if (!docs) return 1;
    for (int level = 1; level <= PlayerData::LevelSlots; ++level) {
        bool present = false;
        try {
            present = docs(LevelDocuments::LevelResourceName(level)).has_value();
        } catch (const std::exception&) {
            present = true;  // there but unreadable: the level screen says so
        }
        if (!present) return std::max(1, level - 1);
    }
    return L::endlessLastLevel;
}

// The touch pad needs its map, pieces, avatar and progress before Open, so those are filled in
// first, and the stars are compared only after it. The callbacks hold the bare pointer m; the
// widgets that own them sit under m's own canvas object.
MapUIManager* MapUIManager::Build() {
    Canvas* canvas = UiFactory::canvas("MapCanvas");
    GameObject* root = canvas->gameObject();
    auto* m = root->addComponent<MapUIManager>();

    // The scrolled content: four piece containers, then the avatar over them.
    UiFactory::image(root, "Backdrop", RectSpec::stretch(), Color::rgb8(142, 212, 120))->raycastTarget = false;
    RectTransform* map =
        UiFactory::node(root, "Map", RectSpec{Anchor::Bottom, Anchor::Bottom, Anchor::Bottom, {0, 0}, {L::pieceWidth, 0}});
    GameObject* padObj = nullptr;
    {
        Image* surface = UiFactory::image(root, "TouchPadSelectLevel", RectSpec::stretch(), Color::clear());
        surface->raycastTarget = true;
        padObj = surface->gameObject();
    }
    auto* pad = padObj->addComponent<TouchPadSelectLevel>();
    pad->map = map;
    for (int p = 0; p < L::kPieces; ++p) {
        TouchPadSelectLevel::Piece& piece = pad->arrPieceMap[size_t(p)];
        piece.container = UiFactory::node(map->gameObject(), "Piece" + std::to_string(p),
                                          RectSpec{Anchor::Bottom, Anchor::Bottom, Anchor::Bottom,
                                                   {0, float(MapPieces::PieceBottom(p))},
                                                   {L::pieceWidth, L::heightBGArray[size_t(p)]}});
        piece.picture = UiFactory::image(piece.container->gameObject(), "Picture", RectSpec::stretch(), Color::white());
        piece.picture->sprite = Resources::loadTexture(L::piecePictures[size_t(p)]);
        // Without its picture the piece takes the backdrop's green, so the nodes still stand on
        // even ground.
        if (!piece.picture->sprite) piece.picture->color = Color::rgb8(142, 212, 120);
        for (int i = 0; i < L::numNodeInEachPieceMap[size_t(p)]; ++i)
            piece.nodes.push_back(LevelNode::create(piece.container->gameObject(), L::nodePlace(p, i)));
    }
    // The avatar: the hamster in a soap bubble, bobbing over the current node.
    m->characterLevel = UiFactory::node(map->gameObject(), "Avatar",
                                        RectSpec{Anchor::Bottom, Anchor::Bottom, Anchor::Center, {0, 0}, L::avatarSize});
    {
        Image* ball = UiFactory::image(m->characterLevel->gameObject(), "Bubble", RectSpec::stretch(), Color::white());
        ball->sprite = Resources::loadTexture("Pictures/bubble_blank");
        ball->raycastTarget = false;
        Image* head = UiFactory::image(ball->gameObject(), "Head", RectSpec::stretch(18, 14, 18, 24), Color::white());
        head->sprite = Resources::loadTexture("Pictures/hamster_head");
        head->raycastTarget = false;
        if (!ball->sprite) ball->shape = Image::Shape::Ellipse;
    }
    pad->characterLevel = m->characterLevel;
    m->touchPad = pad;

    // The top bar: home, and the stars earned in all.
    UiFactory::image(root, "TopBar", L::topBar, L::topBarColor)->raycastTarget = false;
    GameButtonStyle home = PopupLayout::blue;
    home.round = true;
    home.fontSize = L::homeIconSize;
    home.shadowDepth = 6;
    m->btnHome = UIButtonSimple::create(root, "Home", L::homeButton, "\u2302", home);
    m->btnHome->onPress.addListener([m] { m->OnHomeButton(); });
    m->txtStars = UiFactory::text(root, "Stars", L::title, "", L::titleSize);
    m->txtStars->bold = true;
    m->txtStars->outlineWidth = 3;
    m->txtStars->outlineColor = Color::rgb8(20, 40, 90);

    // The designers' shortcut: - number + and Go.
    {
        RectTransform* box = UiFactory::node(root, "Shortcut", L::shortcut);
        GameButtonStyle s = PopupLayout::grey;
        s.fontSize = L::shortcutTextSize;
        s.cornerRadius = 20;
        s.shadowDepth = 4;
        UIButtonSimple::create(box->gameObject(), "Less", RectSpec::at(Anchor::Left, {0, 0}, {70, 80}), "\u2212", s)
            ->onPress.addListener([m] { m->StepShortcut(-1); });
        Image* field = UiFactory::panel(box->gameObject(), "Field", RectSpec::at(Anchor::Left, {78, 0}, {100, 72}),
                                        Color::white(), 14, 3, Color::rgb8(100, 106, 128));
        field->raycastTarget = false;
        m->inpPreselectLevel = UiFactory::text(field->gameObject(), "Text", RectSpec::stretch(), "1",
                                               L::shortcutTextSize, Color::rgb8(40, 40, 60));
        UIButtonSimple::create(box->gameObject(), "More", RectSpec::at(Anchor::Left, {186, 0}, {70, 80}), "+", s)
            ->onPress.addListener([m] { m->StepShortcut(1); });
        s = PopupLayout::green;
        s.fontSize = L::shortcutTextSize;
        s.cornerRadius = 20;
        s.shadowDepth = 4;
        UIButtonSimple::create(box->gameObject(), "Go", RectSpec::at(Anchor::Left, {264, 0}, {86, 80}), "Go", s)
            ->onPress.addListener([m] { m->OnPreselectPlayButton(); });
        // The box is built even when hidden, so inpPreselectLevel exists in both cases and the
        // code that writes to it needs no check.
        box->gameObject()->setActive(showShortcut);
    }

    m->lvInfoPopup = LevelInfo::create(root, "LevelInfo");
    // Play drops the banner and asks for the advert of a won level ahead of time. If the scene
    // change is refused the map stays up, so the play button is reset to take another tap.
    m->lvInfoPopup->onPlay = [m] {
        if (AdManager* ads = AdManager::Instance) {
            ads->HideBanner();
            ads->RequestInterstitialWinGame();
        }
        if (!m->Switch(kGameScene)) m->lvInfoPopup->btnPlay->ResetTap();
    };
    m->rateGamePopup = RateGamePopup::create(root, "RateGame");
    m->rateGamePopup->where = "MapLevelScene";
    m->rateGamePopup->onRate = [m] { m->OnRateMeButton(); };
    m->rateGamePopup->onDislike = [m] { m->OnDislikeButton(); };
    m->rateGamePopup->onNoThanks = [m] { m->OnNoThanks(); };

    // Where the player stands: the level just played, else the current one.
    const int last = LastLevel();
    const int current = currentLevel();
    pad->progress.currentLevel = current;
    pad->progress.lastLevel = last;
    pad->progress.rateOf = rateOf;
    pad->progress.onSelect = [m](int level, int rate) { m->OnLevelSelect(level, rate); };
    m->txtStars->setText("\u2605 " + std::to_string(totalStars(last)));
    canvas->updateLayout();
    const int focus = Global::Level >= 1 ? Global::Level : current;
    pad->Open(focus);
    // Stars the map has not shown before for the level just played pop in once the map is up.
    if (LevelNode* n = pad->nodeOf(focus)) {
        // Unseen in this run counts as no stars (the run began in that level).
        const auto seen = shownRates().find(focus);
        const int before = seen != shownRates().end() ? seen->second : -1;
        // A rise counts only after a level was opened and only when there are stars to show. Level
        // 12 last seen with 1 star and now at 3 pops in; seen with 3 and still at 3, it does not.
        if (Global::Level >= 1 && before < n->Rate && n->Rate > 0) m->newStarsLevel_ = focus;
    }
    // Recorded after the comparison: done earlier, each node's old value would already equal its
    // new one and no rise would show. Levels without a node now keep the value of an earlier
    // visit.
    for (const auto& piece : pad->arrPieceMap)
        for (LevelNode* n : piece.nodes) shownRates()[n->Level] = n->Rate;
    // The shortcut starts at the focused level, held to the levels the game can play, since a
    // saved current level may lie beyond last.
    m->preselectLevel = std::clamp(Global::Level >= 1 ? Global::Level : current, 1, last);
    m->inpPreselectLevel->setText(std::to_string(m->preselectLevel));
    return m;
}

void MapUIManager::awake() {
    Instance = this;
    // The quit advert for the next visit home, and the map's banner.
    if (AdManager* ads = AdManager::Instance) {
        ads->RequestInterstitialQuitGame();
        ads->RequestBanner();
    }
}

void MapUIManager::onDestroy() {
    // If a newer map has already taken Instance, the old one must not clear it on its way out.
    if (Instance == this) Instance = nullptr;
}

void MapUIManager::start() {
    (void)rateLanguage();
    Analytics::SetCurrentScreen("Main Screen", "MapUIManager");
    characterLevel->gameObject()->transform().setAsLastSibling();
    // The avatar swings without end between its height at this moment and avatarBobUnits from
    // there, so it must already stand in its place when start runs.
    UiTweens::anchorMoveY(characterLevel, characterLevel->anchoredPosition().y + L::avatarBobUnits, L::avatarBobSeconds)
        .setEase(Ease::InOutSine)
        .setLoops(-1, LoopType::Yoyo);
    if (SoundController* s = SoundController::Instance) {
        const SoundClip* music = UISfxController::Instance ? UISfxController::Instance->Find(bgm) : nullptr;
        if (music)
            s->PlayMusic(*music);
        else
            s->PlayMusic(bgm);
    }
    // The banner comes shortly after the scene is up, and the manager is fetched again then, as it
    // may be gone by that time. The open-game advert below follows 0.02 s later.
    invoke(0.02f, [] {
        if (AdManager* ads = AdManager::Instance) ads->ShowBanner();
    });
    if (LevelNode* n = newStarsLevel_ > 0 ? touchPad->nodeOf(newStarsLevel_) : nullptr) {
        // The new stars pop in with their bells, then the empty ones come back.
        UIRate* stars = n->rateStar;
        stars->hasEffect = true;
        stars->EffectSounds = {"SfxRatingStars_1", "SfxRatingStars_2", "SfxRatingStars_3"};
        stars->SetUp(n->Rate, UIRateType::Enable);
        // The delayed call keeps the level number, not the node, and looks it up again, so nothing
        // happens if the level has no node by then. The effect is switched off before the second
        // SetUp, which would otherwise ask for it again.
        const int level = newStarsLevel_;
        invoke(L::newStarsSeconds, [this, level] {
            if (LevelNode* node = touchPad->nodeOf(level)) {
                node->rateStar->hasEffect = false;
                node->rateStar->SetUp(node->Rate, UIRateType::Replace);
            }
        });
    }
    invoke(0.04f, [] {
        if (AdManager* ads = AdManager::Instance) ads->ShowInterstitialOpenGame();
    });
}

bool MapUIManager::Switch(const std::string& scene) {
    if (UIController* ui = UIController::instance) return ui->SwitchScene(scene);
    return SceneManager::loadScene(scene);
}

// Offers the dialog only while the stored count of starts is exactly 2 and the rating flag is not
// above 0. With count 2 and flag 0, the first call shows it and stores 3, so a later call returns
// false and OnBackKey goes home.
bool MapUIManager::isSecondTimePlayGame() {
    SettingsStore& s = store();
    if (s.GetInt(SettingsKeys::CountOpenGames, SettingsKeys::CountOpenGamesDefault) != 2) return false;
    if (s.GetInt(SettingsKeys::IsDoneRating, SettingsKeys::IsDoneRatingDefault) > 0) return false;
    rateGamePopup->level = 0;
    rateGamePopup->SetUp(rateLanguage());
    rateGamePopup->ShowUp();
    // Written as soon as the dialog is up, not when it is answered, so leaving it unanswered does
    // not bring it back.
    s.SetInt(SettingsKeys::CountOpenGames, 3);
    s.Save();
    Analytics::SetCurrentScreen("Rate Game Popup", "RateGamePopup");
    return true;
}

void MapUIManager::OnLevelSelect(int level, int rate) {
    DataController* d = DataController::Instance();
    lvInfoPopup->SetUp(level, rate, d ? d->BestScoreOf(level) : 0);
    lvInfoPopup->ShowUp();
    UiSound::play("SfxLevelSelectButton");
    Analytics::SetCurrentScreen("Level Info Popup", "LevelInfoPopup");
}

void MapUIManager::OnRateButton() { UiSound::play("SfxHomeLike"); }

void MapUIManager::OnRateMeButton() {
    // The game has no network of its own to wait for: the rating always counts.
    SettingsStore& s = store();
    s.SetInt(SettingsKeys::IsDoneRating, s.GetInt(SettingsKeys::IsDoneRating, SettingsKeys::IsDoneRatingDefault) + 1);
    s.Save();
    UiSound::play("SfxHomeLike");
}

// -3 marks a dislike and -1, in OnNoThanks, a refusal. Both pass as not rated in
// isSecondTimePlayGame, whose stored count of 3 is what keeps the dialog away.
void MapUIManager::OnDislikeButton() {
    store().SetInt(SettingsKeys::IsDoneRating, -3);
    store().Save();
}

void MapUIManager::OnNoThanks() {
    store().SetInt(SettingsKeys::IsDoneRating, -1);
    store().Save();
}

// Takes the text only if all of it is a number that fits an int: "12a", "+5", an empty text and an
// overflow leave the level as it was. "0" and "-5" do get through; OnPreselectPlayButton turns
// those away and also applies the upper limit.
void MapUIManager::OnPreselectLevel(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return;  // not a whole number: unchanged
    preselectLevel = value;
}

// Steps stop at both ends: at level 1 a step of -1 stays at 1. The label is written from the
// stored level, so the two cannot drift apart.
void MapUIManager::StepShortcut(int by) {
    const int last = touchPad ? touchPad->progress.lastLevel : LastLevel();
    const int next = std::clamp(preselectLevel + by, 1, last);
    OnPreselectLevel(std::to_string(next));
    inpPreselectLevel->setText(std::to_string(preselectLevel));
}

void MapUIManager::OnPreselectPlayButton() {
    if (preselectLevel <= 0) return;
    // Any level the game can play, whatever the player's progress.
    Global::Level = std::min(preselectLevel, touchPad ? touchPad->progress.lastLevel : LastLevel());
    // Boosts chosen for another level must not carry over into this one, which starts without the
    // popup.
    Global::GameBoosts.clear();
    if (AdManager* ads = AdManager::Instance) ads->HideBanner();
    Switch(kGameScene);
}

// Takes the same way as the back key, so a press may bring up the rate dialog instead of leaving
// the map.
void MapUIManager::OnHomeButton() {
    UiSound::play("SfxHomeButton");
    OnBackKey();
}

void MapUIManager::OnBackKey() {
    if (lvInfoPopup->isVisible() || rateGamePopup->isVisible()) return;  // the popup closes first
    if (isSecondTimePlayGame()) return;
    Switch(kHomeScene);
}

void MapUIManager::update(float) {
    if (Canvas::backKeyPressed()) OnBackKey();
}

}  // namespace hp
