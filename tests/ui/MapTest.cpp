// The level map: its pieces' arithmetic, the nodes of a first start and of a
// player further on, taps against drags, the glide at any frame time, the
// bounds of the scroll, the reuse of the four containers, and the rate dialog
// of the second start.
#include <cmath>
#include <limits>

#include "MapFixture.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "services/AdManager.h"
#include "player/SettingsKeys.h"
#include "ui/MapLayout.h"
#include "ui/MapPieces.h"

namespace hp::test {
namespace {

// Levels count from 1 and pieces from 0.
struct PieceCase {
    int level;
    int piece;
};

class PieceOfLevel : public ::testing::TestWithParam<PieceCase> {};

// Checks the three functions against each other as well as against the table: the level must lie
// between its piece's first level and the first of the next. Piece 1 starts at 14 and holds 13
// levels, so it covers 14 to 26.
TEST_P(PieceOfLevel, CountsThePiecesNodes) {
    const PieceCase c = GetParam();
    EXPECT_EQ(MapPieces::PieceOfLevel(c.level), c.piece);
    EXPECT_LE(MapPieces::FirstLevel(c.piece), c.level);
    EXPECT_GT(MapPieces::FirstLevel(c.piece) + MapPieces::NodeCount(c.piece), c.level);
}

// Pieces hold 13, 13, 12 and 12 levels, so level 14 is the first of piece 1.
INSTANTIATE_TEST_SUITE_P(Table, PieceOfLevel,
                         ::testing::Values(PieceCase{1, 0}, PieceCase{13, 0}, PieceCase{14, 1}, PieceCase{26, 1},
                                           PieceCase{27, 2}, PieceCase{38, 2}, PieceCase{39, 3}, PieceCase{50, 3},
                                           PieceCase{51, 4}, PieceCase{64, 5}, PieceCase{300, 23},
                                           PieceCase{1000000, 79999}));

TEST(MapPieces, ThePieceAtAHeightCountsTheWholePiecesBelowIt) {
    // A height exactly on a border still belongs to the lower piece: 1644 is piece 0 and 1644.5 is
    // piece 1. Four pieces make 7560 units, so ten such rounds and one unit more give piece 40.
    // Heights below zero and NaN fall back to piece 0.
    const struct {
        double a;
        int piece;
    } cases[] = {{-5, 0}, {0, 0}, {1644, 0}, {1644.5, 1}, {3616, 1}, {3617, 2}, {7560, 3}, {7561, 4},
                 {7560.0 * 10 + 1, 40}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) EXPECT_EQ(MapPieces::PieceAt(c.a), c.piece) << c.a;
    EXPECT_DOUBLE_EQ(MapPieces::PieceBottom(4), 7560);
    // The heights repeat every four pieces, so piece 4 is as tall as piece 0, 1644 units.
    EXPECT_DOUBLE_EQ(MapPieces::PieceBottom(5), 7560 + 1644);
}

TEST(MapPieces, TheMoveToALevelIsComputedAndBounded) {
    // Level 1 sits low on piece 0: the view stays at the start.
    EXPECT_EQ(MapPieces::ScrollToCentre(1, 1280, 1e9), 0.0);
    // The largest int must neither overflow nor run past the limit given as the last argument.
    const double far = MapPieces::ScrollToCentre(std::numeric_limits<int>::max(), 1280, 5000);
    EXPECT_EQ(far, 5000.0);
    // The limit of 1e9 is out of reach here, so the result is the pure centring: half the view of
    // 1280 above the scroll lies the node.
    const double mid = MapPieces::ScrollToCentre(60, 1280, 1e9);
    EXPECT_NEAR(mid + 640, MapPieces::NodePosition(60).y, 0.5);
}

TEST(LevelNodeLabel, TwoDigitsBelowAHundred) {
    EXPECT_EQ(LevelNode::LevelLabel(7), "07");
    EXPECT_EQ(LevelNode::LevelLabel(10), "10");
    EXPECT_EQ(LevelNode::LevelLabel(100), "100");
    EXPECT_EQ(LevelNode::LevelLabel(1234), "1234");
}

TEST_F(MapTest, AtTheFirstStartOnlyNodeOneIsPlayable) {
    MapUIManager* m = openMap();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(pad()->scroll(), 0.0) << "the view stays at the bottom";
    // Levels 1 to 13 are the whole of piece 0.
    for (int level = 1; level <= 13; ++level) {
        LevelNode* n = node(level);
        ASSERT_NE(n, nullptr) << level;
        EXPECT_EQ(n->HasListener(), level == 1) << level;
        EXPECT_FALSE(n->rateStar->gameObject()->activeSelf()) << "no stars yet on " << level;
        EXPECT_EQ(n->Avatar->sprite, level == 1 ? n->sprtCurrent : n->sprtGray) << level;
    }
    EXPECT_EQ(node(7)->txtLevel->text(), "07");
    // A tap on node 2 does nothing; on node 1 the popup opens a quarter second later.
    tap(centreOf(node(2)));
    // Twice the wait before a popup opens, so a popup that was merely late would be seen.
    seconds(0.5);
    EXPECT_FALSE(m->lvInfoPopup->isVisible());
    tap(centreOf(node(1)));
    seconds(0.1);
    EXPECT_FALSE(m->lvInfoPopup->isVisible()) << "the tap waits 0.25 s";
    seconds(0.3);
    ASSERT_TRUE(m->lvInfoPopup->isVisible());
    EXPECT_EQ(Global::Level, 1);
    EXPECT_EQ(m->lvInfoPopup->txtTitle->text(), "Level 1");
    seconds(0.6);
    // The position is kept because the first tap may already put the popup away; the second must
    // still land on the same spot.
    const Vec2 play = m->lvInfoPopup->btnPlay->screenCenter();
    tap(play);
    tap(play);
    step(2);
    EXPECT_EQ(gameBuilds, 1) << "one level start for a double tap";
}

TEST_F(MapTest, ADragOfMoreThanSixPixelsTapsNoNode) {
    // Makes level 3 a won one, which a tap would open; otherwise the missing popup would prove
    // nothing.
    data->Player.CurrentLevel = 5;
    MapUIManager* m = openMap();
    const Vec2 at = centreOf(node(3));
    // Each of the four moves is only 5 pixels, below the limit of six. The distance has to be
    // measured from where the press began, 20 in all, and not from frame to frame.
    drag(at, {0, 20}, 4);
    seconds(0.5);
    EXPECT_FALSE(m->lvInfoPopup->isVisible()) << "a drag that ends still is a drag all the same";
    drag(at, {0, -30}, 1);
    seconds(0.5);
    EXPECT_FALSE(m->lvInfoPopup->isVisible());
    // A press that wobbles a little is still a tap.
    const Vec2 again = centreOf(node(3));
    // A move of 3 and 4 is 5 pixels long, just inside the limit.
    drag(again, {3, 4}, 2);
    seconds(0.5);
    ASSERT_TRUE(m->lvInfoPopup->isVisible());
    EXPECT_EQ(m->lvInfoPopup->level(), 3);
}

TEST_F(MapTest, APlayerFurtherOnSeesWonLevelsAndOpensAtTheCurrentOne) {
    data->Player.CurrentLevel = 14;
    // Ratings are stored from index 0, so entry 0 belongs to level 1 and entry 1 to level 2.
    data->Player.LevelRatings.assign(300, 0);
    data->Player.LevelRatings[0] = 2;
    data->Player.LevelRatings[1] = 7;  // an edited save
    MapUIManager* m = openMap();
    ASSERT_NE(m, nullptr);
    // The middle of the view is the scroll, its lower edge, plus half its height.
    EXPECT_NEAR(pad()->scroll() + pad()->viewHeight() / 2, MapPieces::NodePosition(14).y, 0.5)
        << "level 14 is centred: it lies on piece 1";
    EXPECT_EQ(MapPieces::PieceAt(pad()->scroll() + pad()->viewHeight() / 2), 1);
    EXPECT_EQ(node(1)->rateStar->shownRate(), 2);
    EXPECT_EQ(node(2)->rateStar->shownRate(), 3) << "more than three stars is shown as three";
    EXPECT_FALSE(node(3)->rateStar->gameObject()->activeSelf()) << "a won level below 301 with 0 stars shows none";
    EXPECT_EQ(node(13)->Avatar->sprite, node(13)->sprtActive);
    EXPECT_TRUE(node(14)->HasListener());
    EXPECT_FALSE(node(15)->HasListener());
    // The avatar stands at level 14's node.
    const Vec2 avatar = m->characterLevel->anchoredPosition();
    EXPECT_NEAR(avatar.y, MapPieces::NodePosition(14).y + MapLayout::avatarOffset.y, 30);
}

TEST_F(MapTest, ALevelFarBeyondTheLastNodeIsBounded) {
    data->Player.CurrentLevel = 2000000000;
    openMap();
    // The last level comes from the documents the level store holds, 30 here, not from the saved
    // level.
    EXPECT_EQ(pad()->progress.lastLevel, 30);
    EXPECT_LE(pad()->scroll(), pad()->maxScroll());
    ASSERT_NE(node(30), nullptr);
    EXPECT_EQ(node(30)->Avatar->sprite, node(30)->sprtActive) << "everything is won";
    EXPECT_TRUE(node(30)->HasListener());
    // Level 30 lies on piece 2, which holds levels 27 to 38. The nodes from 31 on therefore share
    // a loaded piece with it and have to be switched off, unless they are not found at all.
    EXPECT_TRUE(node(31) == nullptr || !node(31)->gameObject()->activeSelf()) << "no node past the last level";
    // The shortcut plays no level past the last one.
    MapUIManager::Instance->OnPreselectLevel("999999");
    MapUIManager::Instance->OnPreselectPlayButton();
    EXPECT_EQ(Global::Level, 30);
}

TEST_F(MapTest, TheShortcutReadsOnlyWholeNumbers) {
    MapUIManager* m = openMap();
    m->OnPreselectLevel("12");
    EXPECT_EQ(m->preselectLevel, 12);
    // Text that is not a whole number, or is too large for an int, leaves the last good value in
    // place instead of setting it to 0.
    for (const char* bad : {"", "12a", "-", "1.5", "99999999999999"}) {
        m->OnPreselectLevel(bad);
        EXPECT_EQ(m->preselectLevel, 12) << bad;
    }
    // The shortcut is not bound to the player's progress: level 12 starts although at a first
    // start only node 1 can be tapped.
    m->OnPreselectPlayButton();
    step(2);
    EXPECT_EQ(Global::Level, 12);
    EXPECT_EQ(gameBuilds, 1);
}

TEST_F(MapTest, ScrollingFarUpAndBackReusesTheFourContainers) {
    documents = 300;  // the map runs on
    data->Player.CurrentLevel = 5000;
    openMap();
    GameObject* containers[4];
    // The addresses are kept to show later that scrolling refilled these same objects and built no
    // new ones.
    for (int i = 0; i < 4; ++i) containers[i] = pad()->arrPieceMap[size_t(i)].container->gameObject();
    // Up a piece at a time and back down.
    for (double a = 0; a < 40 * 1972; a += 700) pad()->ScrollTo(a);
    for (double a = 40 * 1972; a > 0; a -= 700) pad()->ScrollTo(a);
    pad()->ScrollTo(0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pad()->arrPieceMap[size_t(i)].container->gameObject(), containers[i]);
        EXPECT_EQ(pad()->arrPieceMap[size_t(i)].piece, i);
    }
    EXPECT_EQ(pad()->bottomIndex, 0);
    EXPECT_EQ(pad()->topIndex, 3);
    // Every node shows a level of the piece its container holds.
    pad()->ScrollTo(MapPieces::PieceBottom(9) + 10);
    for (const auto& piece : pad()->arrPieceMap) {
        const int first = MapPieces::FirstLevel(piece.piece);
        // Two rounds of 50 levels and the 13 of piece 8 come before piece 9, so its first node has
        // to show level 114.
        for (size_t c = 0; c < piece.nodes.size(); ++c) EXPECT_EQ(piece.nodes[c]->Level, first + int(c));
        const float bottom = piece.container->anchoredPosition().y;
        EXPECT_FLOAT_EQ(bottom, float(MapPieces::PieceBottom(piece.piece)));
    }
    EXPECT_NE(pad()->pieceShown(MapPieces::PieceAt(pad()->scroll())), nullptr);
    EXPECT_NE(pad()->pieceShown(MapPieces::PieceAt(pad()->scroll() + pad()->viewHeight())), nullptr)
        << "the view's top edge is on a loaded piece";
    // A tap on a node filled after the reuse opens its level once.
    LevelNode* n = node(MapPieces::FirstLevel(9) + 2);
    ASSERT_NE(n, nullptr);
    int selected = 0;
    // Takes the place of the map's own handler, so the selection is counted and opens no popup. A
    // node that gained another listener with every refill would report more than once.
    pad()->progress.onSelect = [&](int level, int) {
        ++selected;
        EXPECT_EQ(level, n->Level);
    };
    n->Select();
    EXPECT_EQ(selected, 1);
}

// Runs the same glide with different frame times; the parameter is the length of a frame in
// seconds.
class Glide : public MapTest, public ::testing::WithParamInterface<float> {};

TEST_P(Glide, SlowsToAStopInBoundedTimeWithoutTurning) {
    documents = 300;
    data->Player.CurrentLevel = 400;
    openMap();
    const float dt = GetParam();
    for (const float start : {40.0f, -40.0f, 3.0f}) {
        pad()->ScrollTo(200000);
        // Read back instead of taken as 200000, so the distance is measured from where the view
        // really stands.
        const double from = pad()->scroll();
        // Puts the pad into the state a flick leaves behind, without any touch: `fY` is the speed
        // in units per frame at 60 frames a second, and `dY` has the opposite sign because it
        // brakes.
        pad()->fY = start;
        pad()->dY = start > 0 ? -1.0f : 1.0f;
        pad()->isMoving = true;
        double last = from;
        int frames = 0;
        // The frame limit turns a glide that never ends into a failed check instead of a hanging
        // test.
        while (pad()->isMoving && frames < 100000) {
            pad()->Glide(dt);
            ++frames;
            const double now = pad()->scroll();
            // fY > 0 moves the content up: the view sinks.
            if (start > 0) EXPECT_LE(now, last + 1e-6);
            else EXPECT_GE(now, last - 1e-6);
            // Compared with the frame before, so braking that runs past zero and pushes the view
            // back is caught.
            last = now;
        }
        EXPECT_FALSE(pad()->isMoving);
        // 40 units a frame slowing by 32 a second stops within 1.25 s (and the frame it stops in).
        EXPECT_LE(double(frames) * dt, 1.25 + dt + 1e-3) << start;
        // And goes no further than the glide at 60 fps would: v^2 / 2a.
        const double v = double(std::fabs(start)) * 60.0, a = 32.0 * 60.0;
        EXPECT_LE(std::fabs(last - from), v * v / (2 * a) + 1) << start;
    }
}

// A very short frame, the usual one and a long stall.
INSTANTIATE_TEST_SUITE_P(FrameTimes, Glide, ::testing::Values(0.001f, 1.0f / 60, 0.5f));

TEST_F(MapTest, AFlickGlidesAndTheMapNeverGoesBelowItsStart) {
    documents = 300;
    data->Player.CurrentLevel = 200;
    openMap();
    const double before = pad()->scroll();
    drag({360, 900}, {0, -300}, 10);  // the finger moves down: the view climbs
    EXPECT_TRUE(pad()->isMoving);
    seconds(2.0);
    EXPECT_FALSE(pad()->isMoving);
    // The finger itself moved only 300 pixels, so anything beyond that comes from the glide after
    // the release.
    EXPECT_GT(pad()->scroll(), before + 300);
    pad()->ScrollTo(500);
    // 900 pixels upward is more than the 500 left below the view, so both the drag and the glide
    // after it have to stop exactly at 0.
    drag({360, 200}, {0, 900}, 3);
    seconds(2.0);
    EXPECT_EQ(pad()->scroll(), 0.0);
    EXPECT_FLOAT_EQ(pad()->map->anchoredPosition().y, 0.0f);
}

TEST_F(MapTest, TheBackKeyGoesHome) {
    // Any count other than 2 keeps the rate dialog from taking the key press.
    store->SetInt(SettingsKeys::CountOpenGames, 3);
    openMap();
    backKey();
    step(2);
    EXPECT_EQ(homeBuilds, 1);
}

TEST_F(MapTest, TheSecondStartShowsTheRateDialogOnceAndStoresTheRating) {
    store->SetInt(SettingsKeys::CountOpenGames, 2);
    MapUIManager* m = openMap();
    backKey();
    step(2);
    EXPECT_EQ(homeBuilds, 0) << "the dialog instead of leaving";
    ASSERT_TRUE(m->rateGamePopup->isVisible());
    // Opens a second store on the same file, so the value is seen only if it has reached the disk.
    // The count has moved on from 2 to 3, which is what lets the next press leave the map.
    EXPECT_EQ(SettingsStore((dir / "settings.txt").string()).GetInt(SettingsKeys::CountOpenGames, 0), 3)
        << "stored and flushed";
    EXPECT_EQ(m->rateGamePopup->txtTitle->text(), XMLRate::Shared().Text(1));
    seconds(1.0);
    tap(m->rateGamePopup->btnRate->screenCenter());
    EXPECT_EQ(SettingsStore((dir / "settings.txt").string()).GetInt(SettingsKeys::IsDoneRating, 0), 1);
    seconds(1.0);
    EXPECT_FALSE(m->rateGamePopup->isVisible());
    // The text must match to the letter, including the blank at the end of
    // "rate_dialog_ev_from_where ", which is part of the name as it is reported.
    EXPECT_NE(analytics().find("{\"t\":\"event\",\"name\":\"rate_dialog_ev\",\"params\":[[\"rate_dialog_ev_level\",\"0\"],"
                               "[\"rate_dialog_ev_btn_clk\",\"3\"],[\"rate_dialog_ev_from_where \",\"MapLevelScene\"]]}"),
              std::string::npos)
        << analytics();
    backKey();
    step(2);
    EXPECT_EQ(homeBuilds, 1) << "at the next press it leaves";
}

// Pairs the code a button reports with the value kept under IsDoneRating; the two are different
// numbers.
struct RateButtonCase {
    int button;  // RateGamePopup::ButtonCode
    int stored;
};

class MapRateButtons : public MapTest, public ::testing::WithParamInterface<RateButtonCase> {};

TEST_P(MapRateButtons, StoreAndReportTheirCodes) {
    const RateButtonCase c = GetParam();
    store->SetInt(SettingsKeys::CountOpenGames, 2);
    MapUIManager* m = openMap();
    // Not a plain question: when it answers true it has also opened the dialog and used up the
    // occasion, so a second call answers false.
    ASSERT_TRUE(m->isSecondTimePlayGame());
    EXPECT_FALSE(m->isSecondTimePlayGame()) << "once";
    seconds(1.0);
    RateGamePopup* p = m->rateGamePopup;
    UIButtonSimple* b = c.button == RateGamePopup::kRate ? p->btnRate
                        : c.button == RateGamePopup::kDislike ? p->btnDislike
                                                              : p->btnNoThanks;
    tap(b->screenCenter());
    // Sent to the same place while the dialog may be closing; it must neither store nor report
    // anything more.
    tap(b->screenCenter());
    EXPECT_EQ(SettingsStore((dir / "settings.txt").string()).GetInt(SettingsKeys::IsDoneRating, 0), c.stored);
    const std::string code = "[\"rate_dialog_ev_btn_clk\",\"" + std::to_string(c.button) + "\"]";
    const std::string a = analytics();
    ASSERT_NE(a.find(code), std::string::npos) << a;
    // The first and the last place where the code is found are the same only if it occurs once.
    EXPECT_EQ(a.find(code), a.rfind(code)) << "one report for a double tap";
}

INSTANTIATE_TEST_SUITE_P(Table, MapRateButtons,
                         ::testing::Values(RateButtonCase{RateGamePopup::kRate, 1},
                                           RateButtonCase{RateGamePopup::kDislike, -3},
                                           RateButtonCase{RateGamePopup::kNoThanks, -1}));

TEST_F(MapTest, NoRateDialogOnceRatedOrAtOtherStarts) {
    // The first pair is the second start of a player who has already rated; the other two are
    // unrated players at the first and the third start.
    for (const auto& [count, rating] : {std::pair{2, 1}, std::pair{1, 0}, std::pair{3, 0}}) {
        store->SetInt(SettingsKeys::CountOpenGames, count);
        store->SetInt(SettingsKeys::IsDoneRating, rating);
        MapUIManager* m = openMap();
        EXPECT_FALSE(m->isSecondTimePlayGame()) << count << " " << rating;
    }
}

TEST_F(MapTest, WithTheAdvertSwitchesOnTheMapShowsTheBannerAndTheOpenGameAdvert) {
    // The advert network is shared by the whole process, so it is cleared before this test and
    // again after it.
    AdNetwork::Reset();
    AdNetworkSettings net;
    net.latencySeconds = 0.05f;
    // Keeps the advert on screen until the test has looked for it.
    net.autoClose = false;
    AdNetwork::Configure(net);
    // Both switches have to be on before the map opens, and are turned off again at the end for
    // the tests that follow.
    Global::turnOnBanner = Global::turnOnInterstitalOpenGame = true;
    {
        AdManager ads(store.get());
        ads.RequestInterstitialOpenGame();  // as the preload screen does
        // Loading takes some frames because of the latency set above. The limit of 60 frames ends
        // the wait if the advert never arrives, and the check after it then fails.
        for (int i = 0; i < 60 && !(ads.interstitialOpenGame && ads.interstitialOpenGame->IsLoaded()); ++i) step();
        ASSERT_TRUE(ads.interstitialOpenGame->IsLoaded());
        openMap();
        for (int i = 0; i < 60 && !(ads.bannerView && ads.bannerView->IsVisible()); ++i) step();
        EXPECT_TRUE(ads.bannerView && ads.bannerView->IsVisible()) << "the map's banner";
        for (int i = 0; i < 60 && !AdNetwork::ShownCard(); ++i) step();
        EXPECT_NE(AdNetwork::ShownCard(), nullptr) << "the open-game advert";
        // The map is taken down inside this block, while the advert manager it works with still
        // exists.
        GameObject::destroyScene();
        step();
    }
    Global::turnOnBanner = Global::turnOnInterstitalOpenGame = false;
    AdNetwork::Reset();
}

}  // namespace
}  // namespace hp::test
