// The monkey mode of the level screen: the slot bar hidden, the full bar's
// offer taken through the pick-power-ball advert (the ball flies to the
// cannon), nothing once the level no longer takes shots, and the bag's
// buttons paid by the power-ball advert (one ball per request, the bag closes).
#include "FlowFixture.h"

#include "platform/GameObject.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/SponsorCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/AdManager.h"
#include "ui/MonkeyPowerBall.h"
#include "ui/PowerBarMonkey.h"
#include "ui/SpecialBulletBar.h"
#include "ui/UIEnergyBar.h"

namespace hp::test {
namespace {

class MonkeyPowerBallTest : public GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        AdNetwork::Reset();
        Global::turnOnAnimMonkeyPowerBall = true;
    }
    void TearDown() override {
        Global::turnOnAnimMonkeyPowerBall = false;
        ads.reset();
        AdNetwork::Reset();
        GameControllerTest::TearDown();
    }
    void startAds() {
        AdNetworkSettings s;
        s.fillRate = 1;
        s.latencySeconds = 0.2f;
        s.cardSeconds = 1;
        AdNetwork::Configure(s);
        ads = std::make_unique<AdManager>(store.get());
    }
    void openLevel(int balls = 20) {
        setLevel(1, LevelFromRows({"rbygcoprbyg", "coprbygcop", "rbygcoprbyg", "coprbygcop"}, balls, {100, 200, 300}, 6));
        open(1);
        monkey = flow->monkey;
        ASSERT_NE(monkey, nullptr);
        step(60);  // the monkey's entrance jump is over
    }
    void tapAt(GameObject* o) {
        auto* rt = o->getComponent<RectTransform>();
        rt->applyLayoutUpwards();
        tap(rt->screenBounds().center());
    }
    // The bar fills as bubbles are destroyed until it is full.
    void fillBar() {
        for (int i = 0; i < 42 && !monkey->isFullPowerBallOfMonkey; ++i) flow->bubbleController->incTotalBallDestroyed();
        ASSERT_TRUE(monkey->isFullPowerBallOfMonkey);
    }
    void closeCard() {
        ASSERT_TRUE(runUntil([] { return AdNetwork::ShownCard() && AdNetwork::ShownCard()->canClose(); }, 5));
        step();
        auto* rt = AdNetwork::ShownCard()->closeButton->gameObject()->getComponent<RectTransform>();
        rt->applyLayoutUpwards();
        tap(rt->screenBounds().center());
    }
    BubbleType current() const {
        const BaseBubble* b = flow->cannon->CurrentBall();
        return b ? b->GetDataType() : BubbleType::BulletStart;
    }

    std::unique_ptr<AdManager> ads;
    MonkeyPowerBall* monkey = nullptr;
};

TEST_F(MonkeyPowerBallTest, TheFullBarOffersABallThatTheAdvertPutsInTheCannon) {
    startAds();
    openLevel();
    EXPECT_FALSE(flow->bulletBar->gameObject()->activeSelf()) << "no slot bar in the monkey mode";
    EXPECT_TRUE(monkey->animMonkey->gameObject()->activeSelf()) << "the monkey came in at the level start";
    ASSERT_TRUE(runUntil([&] { return ads->interstitialPickPowerBall && ads->interstitialPickPowerBall->IsLoaded(); }, 3));
    fillBar();
    EXPECT_TRUE(monkey->offerPicture->gameObject()->activeSelf());
    EXPECT_TRUE(monkey->lightFill2->gameObject()->activeSelf());
    const BubbleType offered = monkey->powerBallType;
    EXPECT_NE(std::find(MonkeyPowerBall::bagTypes.begin(), MonkeyPowerBall::bagTypes.end(), offered),
              MonkeyPowerBall::bagTypes.end()) << "only kinds with a picture";
    ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 5));
    tapAt(monkey->barButton->gameObject());
    ASSERT_NE(AdNetwork::ShownCard(), nullptr);
    closeCard();
    ASSERT_TRUE(runUntil([&] { return current() == offered; }, 5)) << "the ball flew to the cannon";
    EXPECT_FALSE(monkey->isFullPowerBallOfMonkey);
    EXPECT_FALSE(monkey->offerPicture->gameObject()->activeSelf());
    EXPECT_EQ(flow->totalBallSpecial, 1);
    EXPECT_EQ(flow->bubbleController->totalBallDestroyed, 0) << "the bar starts over";
    EXPECT_NEAR(monkey->powerUpBarMonkey->value(), 0, 0.05f);
}

TEST_F(MonkeyPowerBallTest, WithoutAReadyAdvertTheOfferIsGivenAtOnceAndNothingAfterTheLevelEnded) {
    openLevel(2);
    fillBar();
    const BubbleType offered = monkey->powerBallType;
    tapAt(monkey->barButton->gameObject());
    ASSERT_TRUE(runUntil([&] { return current() == offered; }, 5));
    EXPECT_EQ(flow->totalBallSpecial, 1);
    shootAt(90);
    ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 10));
    fillBar();
    for (int i = 0; i < 2 && flow->IsPlaying(); ++i) {
        if (!runUntil([&] { return readyToShoot() || !flow->IsPlaying(); }, 10) || !flow->IsPlaying()) break;
        shootAt(90);
    }
    ASSERT_TRUE(runUntil([&] { return !flow->IsPlaying(); }, 15));
    tapAt(monkey->barButton->gameObject());
    step(120);
    EXPECT_TRUE(monkey->isFullPowerBallOfMonkey) << "the offer stays";
    EXPECT_EQ(flow->totalBallSpecial, 1);
    monkey->callBackHandlerPickPowerBall(ResultAdsPowerBall::AdsRewarded);
    EXPECT_EQ(flow->totalBallSpecial, 1);
}

TEST_F(MonkeyPowerBallTest, TheBagsButtonsArePaidByTheAdvertOnceAndTheBagCloses) {
    startAds();
    openLevel();
    ASSERT_TRUE(runUntil([&] { return ads->interstitialPowerBall && ads->interstitialPowerBall->IsLoaded(); }, 3));
    ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 5));
    tapAt(monkey->animMonkey->gameObject());
    EXPECT_TRUE(monkey->powerBarMonkeyField->isOpen());
    step(30);
    tapAt(monkey->bagButtons[1]->gameObject());  // lightning
    ASSERT_NE(AdNetwork::ShownCard(), nullptr);
    ASSERT_TRUE(runUntil([&] { return current() == BubbleType::LightBullet; }, 3));
    EXPECT_EQ(flow->totalBallSpecial, 1);
    EXPECT_FALSE(monkey->powerBarMonkeyField->isOpen());
    monkey->callBackHandlerPowerBall(ResultAdsPowerBall::AdsClosed);
    monkey->callBackHandlerPowerBall(ResultAdsPowerBall::AdsRewarded);  // a late second report
    EXPECT_EQ(flow->totalBallSpecial, 1);
    EXPECT_EQ(current(), BubbleType::LightBullet);
}

}  // namespace
}  // namespace hp::test
