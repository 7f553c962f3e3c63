// The coin shop: a pack's buy button says buying is not available and credits
// nothing; the free-coins offer credits its coins only when the advert pays,
// once per advert, and only then confirms; the child popups take the back key.
#include "GameUIFixture.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ui/Text.h"
#include "player/DataController.h"
#include "services/AdManager.h"
#include "services/ResultAdsPowerBall.h"
#include "ui/AdsQuestPopup.h"
#include "ui/CoinField.h"
#include "ui/CoinFillPopup.h"
#include "ui/CoinShopLayout.h"
#include "ui/PurchaseConfirmPopup.h"

namespace hp::test {
namespace {

// Builds a coin field with its shop on the game UI, over player data kept in the test's own
// folder. Adverts are not set up here; a test that needs them calls makeAds before it opens the
// shop.
class CoinShopTest : public GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        // Needs the folder, the store and the UI that the base SetUp has just made, so it must
        // come after it.
        data = std::make_unique<DataController>(dir.string(), store.get());
        data->LoadLocal();
        field = CoinField::create(ui->gameObject(), "CoinField", ui->gameObject());
        shop = field->coinFillPopup;
        step();
    }
    // Takes things down in order: the ad manager first, then the engine while the player data
    // still exists, then the data, and the base last. The network's settings are shared by the
    // whole program, so they are put back to the defaults for the next test.
    void TearDown() override {
        ads.reset();
        AdNetwork::Configure(AdNetworkSettings{});
        engine.reset();
        data.reset();
        GameUITest::TearDown();
    }
    // A fill of 1 makes the advert load and 0 makes the load fail. The times are short, 0.1 s to
    // load and 0.2 s on show, and the card closes by itself, so the tests' short waits are enough.
    void makeAds(float fill) {
        AdNetworkSettings s;
        s.fillRate = fill;
        s.latencySeconds = 0.1f;
        s.cardSeconds = 0.2f;
        s.autoClose = true;
        AdNetwork::Configure(s);
        ads = std::make_unique<AdManager>(store.get());
        AdManager::Instance = ads.get();
    }
    int coins() const { return data->Player.TotalCoin; }
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void openShop() {
        tap(field->button);
        seconds(0.6);
        ASSERT_TRUE(shop->IsActive());
    }

    std::unique_ptr<DataController> data;
    std::unique_ptr<AdManager> ads;
    CoinField* field = nullptr;
    CoinFillPopup* shop = nullptr;
};

TEST_F(CoinShopTest, BuyingAPackSaysItIsNotAvailableAndCreditsNothing) {
    openShop();
    // Each round must end with the notice shut and the shop still open, or the next pack could not
    // be tapped.
    for (UIButtonSimple* pack : shop->packButtons) {
        tap(pack);
        seconds(0.6);
        EXPECT_TRUE(shop->noticePopup->IsActive());
        EXPECT_EQ(shop->noticePopup->txtContent->text(), CoinShopLayout::notAvailable);
        EXPECT_FALSE(shop->confirmPopup->isVisible()) << "no success without coins";
        backKey();
        seconds(0.6);
        EXPECT_FALSE(shop->noticePopup->isVisible()) << "the back key closes the notice first";
        EXPECT_TRUE(shop->IsActive());
    }
    EXPECT_EQ(coins(), 0);
    // With no child popup left, the same key now closes the shop itself.
    backKey();
    seconds(0.6);
    EXPECT_FALSE(shop->isVisible());
}

TEST_F(CoinShopTest, TheFreeCoinsOfferCreditsOnceWhenTheAdvertPaysAndThenConfirms) {
    makeAds(1);
    openShop();
    seconds(0.5);  // the advert loads
    tap(shop->btnFreeCoins);
    seconds(0.6);
    ASSERT_TRUE(shop->offerPopup->IsActive());
    tap(shop->offerPopup->btnYes);
    // Steps until the confirmation shows, but at most 120 times, so an advert that never pays
    // fails the checks below instead of hanging the test.
    for (int i = 0; i < 120 && !shop->confirmPopup->isVisible(); ++i) step();
    seconds(0.6);
    EXPECT_EQ(coins(), CoinShopLayout::offerCoins);
    EXPECT_TRUE(shop->confirmPopup->IsActive());
    std::string times = "x";
    times += std::to_string(CoinShopLayout::offerCoins);
    EXPECT_EQ(shop->confirmPopup->txtNum->text(), times);
    EXPECT_EQ(field->txtCoin->text(), std::to_string(CoinShopLayout::offerCoins));
    // A late second report of the same advert pays nothing more.
    shop->OnAdResult(ResultAdsPowerBall::AdsRewarded);
    seconds(0.2);
    EXPECT_EQ(coins(), CoinShopLayout::offerCoins);
    // Saved: a fresh read of the save file has the coins.
    DataController again(dir.string(), store.get());
    again.LoadLocal();
    EXPECT_EQ(again.Player.TotalCoin, CoinShopLayout::offerCoins);
}

TEST_F(CoinShopTest, AnOfferWithoutAnAdvertSaysSoAndPaysNothing) {
    makeAds(0);
    openShop();
    seconds(0.5);  // the load fails
    tap(shop->btnFreeCoins);
    seconds(0.6);
    tap(shop->offerPopup->btnYes);
    seconds(1);
    // The failed advert takes the other path: no coins and no confirmation, but the shop's notice
    // with the ad manager's own text.
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(shop->confirmPopup->isVisible());
    EXPECT_TRUE(shop->noticePopup->IsActive());
    EXPECT_EQ(shop->noticePopup->txtContent->text(), AdManager::NotLoadedNotice);
}

TEST_F(CoinShopTest, RefusingTheOfferClosesItAndLeavesTheShopOpen) {
    openShop();
    tap(shop->btnFreeCoins);
    seconds(0.6);
    tap(shop->offerPopup->btnNo);
    seconds(0.6);
    EXPECT_FALSE(shop->offerPopup->isVisible());
    EXPECT_TRUE(shop->IsActive());
    // Being open is not enough: the flag must be set again too, or the back key would no longer
    // close the shop.
    EXPECT_TRUE(shop->IsClosedOnEsc) << "the shop has its back key again";
}

}  // namespace
}  // namespace hp::test
