// The special-ball slots on the real level screen: boosts reaching the slots,
// a tap loading a bullet (and only pulsing during a hand-over), a special
// bullet swapped for another, an empty slot paid by the power-ball advert,
// the power bar's grant of a bullet with its star, the shop of packs, and an
// advert's reward that arrives once the level no longer takes shots.
#include "FlowFixture.h"

#include "platform/GameObject.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ui/Image.h"
#include "ui/UIButtonSimple.h"
#include "platform/ui/RectTransform.h"
#include "player/SaveFile.h"
#include "services/AdManager.h"
#include "ui/BulletSlot.h"
#include "ui/CoinFillPopup.h"
#include "ui/GameUI.h"
#include "ui/CoinFillPopup.h"
#include "ui/SpecialBulletBar.h"
#include "ui/UIEnergyBar.h"
#include "ui/SpecialBulletPurchasePopup.h"

namespace hp::test {
namespace {

class SpecialBulletSlotTest : public GameControllerTest {
protected:
    // The advert network is static state shared by all tests, so it is reset on both sides of each
    // one.
    void SetUp() override {
        GameControllerTest::SetUp();
        AdNetwork::Reset();
    }
    void TearDown() override {
        // The manager was built on a raw pointer to the fixture's store, so it goes before the
        // base teardown.
        ads.reset();
        AdNetwork::Reset();
        GameControllerTest::TearDown();
    }
    // Every request is filled after 0.2 seconds and a card lasts one second, which keeps the
    // advert tests predictable. The network is configured before the manager that uses it is made.
    void startAds() {
        AdNetworkSettings s;
        s.fillRate = 1;
        s.latencySeconds = 0.2f;
        s.cardSeconds = 1;
        AdNetwork::Configure(s);
        ads = std::make_unique<AdManager>(store.get());
    }
    // A level of `rows` full rows in which no two neighbours share a colour.
    void openMixed(int rows, int balls = 20) {
        std::vector<std::string> text;
        const std::string colours = "rbygcop";
        for (int r = 0; r < rows; ++r) {
            std::string row;
            // Neighbours in a row differ by 1 in the index and those in adjoining rows by 2, 3 or
            // 4, never by a multiple of 7. Row 0 starts r, b, y and row 1 starts g, c, o.
            for (int c = 0; c < ((r & 1) ? 10 : 11); ++c) row += colours[size_t((c + 3 * r) % 7)];
            text.push_back(row);
        }
        setLevel(1, LevelFromRows(text, balls, {100, 200, 300}, rows + 2));
        open(1);
    }
    BulletSlot* slot(BubbleType t) const { return flow->bulletBar->slotOf(t); }
    void tapSlot(BulletSlot* s) {
        auto* rt = s->gameObject()->getComponent<RectTransform>();
        // The layout is brought up to date first, or the bounds could give a place where the slot
        // is not yet drawn.
        rt->applyLayoutUpwards();
        tap(rt->screenBounds().center());
    }
    // With no ball in the cannon this answers BulletStart, which none of the tests expects, so a
    // comparison fails instead of reading through null.
    BubbleType current() const {
        const BaseBubble* b = flow->cannon->CurrentBall();
        return b ? b->GetDataType() : BubbleType::BulletStart;
    }

    // Stays null in tests that do not call startAds.
    std::unique_ptr<AdManager> ads;
};

TEST_F(SpecialBulletSlotTest, BoostsOfTheLevelStartReachTheSlots) {
    // Set before the level is opened, since the boosts are handed out at its start. Lightning
    // arrives as LightBullet; Bomb is left out to show an empty slot with its plus button.
    Global::GameBoosts = {GameBoost::Hammer, GameBoost::Rainbow, GameBoost::Lightning};
    openMixed(4);
    EXPECT_EQ(slot(BubbleType::Hammer)->getNum(), 1);
    EXPECT_EQ(slot(BubbleType::Rainbow)->getNum(), 1);
    EXPECT_EQ(slot(BubbleType::LightBullet)->getNum(), 1);
    EXPECT_EQ(slot(BubbleType::Bomb)->getNum(), 0);
    EXPECT_TRUE(slot(BubbleType::Bomb)->btnPlus->activeSelf());
    EXPECT_FALSE(slot(BubbleType::Hammer)->btnPlus->activeSelf());
    EXPECT_EQ(data->Player.SpecialBullets[size_t(BubbleType::Hammer)], 1);
}

// The bar shows value / 5, capped at full: 2 gives 0.4 and 9 gives 1. The values go up, down and
// up again, so a bar that stays where it was cannot pass.
TEST_F(SpecialBulletSlotTest, TheIntegerUpdateMovesTheClassicBarAFifthPerStep) {
    openMixed(4);
    for (auto [value, shown] : {std::pair{5, 1.0f}, {0, 0.0f}, {2, 0.4f}, {9, 1.0f}}) {
        flow->UpdateCombo(value, 0);
        // The bar is given some frames to reach its new value before it is read.
        step(20);
        EXPECT_NEAR(flow->bulletBar->powerBar->value(), shown, 1e-3f) << value;
    }
    // Filling the bar this way, even past its end, must not hand out bullets.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(flow->bulletBar->getBulletSlot(i)->getNum(), 0) << "the bar grants nothing";
}

TEST_F(SpecialBulletSlotTest, ATapLoadsTheBulletStopsTheBlinkAndATapDuringAHandOverOnlyPulses) {
    openMixed(4);
    BulletSlot* bomb = slot(BubbleType::Bomb);
    BulletSlot* hammer = slot(BubbleType::Hammer);
    flow->AddBallToSlot(bomb->index);
    flow->AddBallToSlot(hammer->index);
    EXPECT_EQ(flow->totalBallSpecial, 2);
    step(60);  // the gain's pulse, then the blink
    EXPECT_TRUE(bomb->isBlinking());
    // Taken before any bullet is loaded; the counts below are all relative to it.
    const int balls = flow->game->CurrentBallCount;

    tapSlot(bomb);
    // The slot pays at the tap, before the bomb has reached the cannon.
    EXPECT_EQ(bomb->getNum(), 0);
    EXPECT_TRUE(bomb->btnPlus->activeSelf());
    EXPECT_FALSE(bomb->isBlinking());
    ASSERT_TRUE(flow->IsCannonBusy());  // the bomb is being handed over
    tapSlot(hammer);
    EXPECT_EQ(hammer->getNum(), 1);  // only the pulse
    ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 5));
    EXPECT_EQ(current(), BubbleType::Bomb);
    // A loaded bullet comes on top of the level's balls, so the count rises by one until it is
    // shot.
    EXPECT_EQ(flow->game->CurrentBallCount, balls + 1);

    // Another slot while the bomb is current: the hammer takes its place, the bomb goes back to its slot.
    const size_t store = flow->cannon->storeBalls.size();
    tapSlot(hammer);
    ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 5));
    EXPECT_EQ(current(), BubbleType::Hammer);
    // A swap replaces the bullet instead of stacking a second one: neither the stored balls nor
    // the ball count grow, and the bomb is refunded.
    EXPECT_EQ(flow->cannon->storeBalls.size(), store);
    EXPECT_EQ(flow->game->CurrentBallCount, balls + 1);
    EXPECT_EQ(bomb->getNum(), 1);
    EXPECT_EQ(hammer->getNum(), 0);

    EXPECT_TRUE(flow->bulletBar->slotsEnabled());
    shootBest();
    EXPECT_FALSE(flow->bulletBar->slotsEnabled()) << "shaded while the shot is on its way";
    ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 10));
    EXPECT_TRUE(flow->bulletBar->slotsEnabled());
    EXPECT_EQ(current(), BubbleType::Color);
    EXPECT_EQ(flow->game->CurrentBallCount, balls);  // the bullet cost no ball
}

TEST_F(SpecialBulletSlotTest, AnEmptySlotIsPaidByTheAdvertOnceAndTheCountStaysZero) {
    startAds();
    openMixed(4);
    // The advert must be loaded before the tap, as an empty slot can only be paid by one that is
    // ready.
    ASSERT_TRUE(runUntil([&] { return ads->interstitialPowerBall && ads->interstitialPowerBall->IsLoaded(); }, 3));
    BulletSlot* rainbow = slot(BubbleType::Rainbow);
    // The click counter is kept in the store, so the test compares with its value before the tap.
    const int clicks = store->GetInt(std::string(AdManager::CountClickKey), 0);
    tapSlot(rainbow);
    EXPECT_EQ(store->GetInt(std::string(AdManager::CountClickKey), 0), clicks + 1);
    ASSERT_NE(AdNetwork::ShownCard(), nullptr);
    ASSERT_TRUE(runUntil([&] { return current() == BubbleType::Rainbow; }, 3));
    // The rewarded bullet goes on to the cannon, so the slot's own count does not keep it, while
    // the level's total does.
    EXPECT_EQ(rainbow->getNum(), 0);
    EXPECT_EQ(flow->totalBallSpecial, 1);
    EXPECT_TRUE(rainbow->isRewardVideoDone);
    EXPECT_TRUE(rainbow->isBlinking());
    rainbow->OnAdResult(ResultAdsPowerBall::AdsRewarded);  // a second report of the same request
    EXPECT_EQ(flow->totalBallSpecial, 1);
}

TEST_F(SpecialBulletSlotTest, AnAdvertsRewardAfterTheLevelEndedGivesNothing) {
    // A single ball: once it is shot the level has nothing left to play with and ends.
    openMixed(2, 1);
    BulletSlot* hammer = slot(BubbleType::Hammer);
    shootAt(90);
    ASSERT_TRUE(runUntil([&] { return !flow->IsPlaying(); }, 15));
    // Cleared so that the reward cannot be turned down as a repeat; only the ended level is left
    // to refuse it.
    hammer->isRewardVideoDone = false;
    hammer->OnAdResult(ResultAdsPowerBall::AdsRewarded);
    EXPECT_EQ(flow->totalBallSpecial, 0);
    EXPECT_FALSE(hammer->isBlinking());
}

// The destroyed-bubble counter is driven directly, without shots, so the exact step at which the
// grant comes can be checked.
TEST_F(SpecialBulletSlotTest, EverySixteenthDestroyedBubbleOfFiftySendsTheStarToASlot) {
    // 50 bubbles: rows of 11, 10, 11, 10, 8.
    std::vector<std::string> rows = {"rbygcoprbyg", "coprbygcop", "rbygcoprbyg", "coprbygcop", "rbygcopr"};
    setLevel(1, LevelFromRows(rows, 20, {100, 200, 300}, 8));
    open(1);
    ASSERT_EQ(flow->totalBallInLevel_, 50);
    // Sums all slots, because which one receives the bullet is not fixed.
    auto total = [&] {
        int n = 0;
        for (BulletSlot* s : flow->bulletBar->slots) n += s->getNum();
        return n;
    };
    for (int i = 0; i < 15; ++i) flow->bubbleController->incTotalBallDestroyed();
    // Long enough for a star to have landed, so zero here means that 15 bubbles granted nothing.
    step(120);
    EXPECT_EQ(total(), 0);
    EXPECT_FALSE(flow->bulletBar->star->gameObject()->activeSelf());
    flow->bubbleController->incTotalBallDestroyed();  // the 16th
    // The star shows at once, but the bullet is credited only when it lands; the checks on both
    // sides of the flight hold that order.
    EXPECT_TRUE(flow->bulletBar->star->gameObject()->activeSelf());
    step(30);
    EXPECT_EQ(total(), 0);  // still flying
    ASSERT_TRUE(runUntil([&] { return total() == 1; }, 2));
    EXPECT_FALSE(flow->bulletBar->star->gameObject()->activeSelf());
    EXPECT_EQ(flow->totalBallSpecial, 1);
    int granted = -1;
    for (BulletSlot* s : flow->bulletBar->slots)
        if (s->getNum() == 1) granted = s->index;
    EXPECT_GE(granted, 0);
    EXPECT_LT(granted, 4);  // one of the power bar's four
    // Another 16 bring the total to 32 and the second bullet, so the grant repeats within a level.
    for (int i = 0; i < 16; ++i) flow->bubbleController->incTotalBallDestroyed();
    ASSERT_TRUE(runUntil([&] { return total() == 2; }, 3));
}

// Each purchase is checked in three places: the slot, the player data in memory and the save file
// read back from disk.
TEST_F(SpecialBulletSlotTest, PacksCostTheirCoinsAndCreditTheirBulletsToTheSlotAndTheSave) {
    struct Case {
        int pack, quantity, price;
    };
    const Case cases[] = {{0, 3, 11}, {1, 9, 69}, {2, 18, 99}};
    openMixed(3);
    BulletSlot* dynamite = slot(BubbleType::Dynamite);
    SpecialBulletPurchasePopup* shop = flow->bulletBar->purchasePopup;
    // Adds up over the rounds to 3, 12 and 30, as the bullets stay in the slot while the coins are
    // set anew.
    int held = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        // The same purse each round leaves 139, 81 and 51 coins after the three prices.
        data->Player.TotalCoin = 150;
        flow->bulletBar->OpenShop(*dynamite);
        EXPECT_EQ(shop->ballID, 0);
        // The popup takes taps only once it is active, so each tap on it waits for that.
        ASSERT_TRUE(runUntil([&] { return shop->IsActive(); }, 3));
        auto* buy = shop->packsButton[size_t(c.pack)];
        tap(buy->screenCenter());
        held += c.quantity;
        EXPECT_EQ(data->Player.TotalCoin, 150 - c.price);
        EXPECT_EQ(dynamite->getNum(), held);
        EXPECT_EQ(data->Player.SpecialBullets[size_t(BubbleType::Dynamite)], held);
        // The shop must be gone before the next round opens it again.
        ASSERT_TRUE(runUntil([&] { return !shop->isVisible(); }, 3));
        // A fresh object filled from the file shows that the purchase was saved by itself, with no
        // save call from the test.
        PlayerData saved;
        std::string error;
        ASSERT_EQ(SaveFile::Read(data->SavePath(), saved, error), SaveFile::ReadStatus::Loaded) << error;
        EXPECT_EQ(saved.TotalCoin, 150 - c.price);
        EXPECT_EQ(saved.SpecialBullets[size_t(BubbleType::Dynamite)], held);
    }
    // Too few coins: the question about more coins, nothing taken.
    data->Player.TotalCoin = 10;
    // 10 coins are one short of the cheapest pack, which costs 11.
    flow->bulletBar->OpenShop(*dynamite);
    ASSERT_TRUE(runUntil([&] { return shop->IsActive(); }, 3));
    tap(shop->packsButton[0]->screenCenter());
    EXPECT_EQ(data->Player.TotalCoin, 10);
    EXPECT_EQ(dynamite->getNum(), held);
    EXPECT_TRUE(shop->confirmPopup->isOpen());
    // Its "yes" opens the coin shop.
    ASSERT_NE(shop->confirmPopup->btnYes, nullptr);
    // The question already counts as open above, yet its button is tapped only after it has become
    // active.
    ASSERT_TRUE(runUntil([&] { return shop->confirmPopup->IsActive(); }, 3));
    tap(shop->confirmPopup->btnYes->screenCenter());
    ASSERT_TRUE(runUntil([&] { return flow->bulletBar->coinShop->isOpen(); }, 3));
    EXPECT_EQ(data->Player.TotalCoin, 10) << "opening the shop takes and gives nothing";
}

}  // namespace
}  // namespace hp::test
