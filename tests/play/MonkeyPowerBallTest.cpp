// The monkey mode of the level screen: the slot bar hidden, the full bar's
// offer taken through the pick-power-ball advert (the ball flies to the
// cannon), nothing once the level no longer takes shots, and the bag's
// buttons paid by the power-ball advert (one ball per request, the bag closes);
// the level's boosts held in the bag; the monkey's figure with its "ready" and
// "idle" animations, the glow of the offer, and a layout clear of the cannon.
#include "FlowFixture.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/world/CharacterAnimator.h"
#include "ui/MonkeyCharacter.h"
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

// Runs each test with the monkey mode on and the advert network reset. Tests that need adverts
// call `startAds` before `openLevel`; the others run with `ads` null. `monkey` is usable only
// after `openLevel`.
class MonkeyPowerBallTest : public GameControllerTest {
protected:
    // The mode is a global switch, set here so that it is already on when a test opens its level.
    void SetUp() override {
        GameControllerTest::SetUp();
        AdNetwork::Reset();
        Global::turnOnAnimMonkeyPowerBall = true;
    }
    // Undoes the setup from the inside out: the advert manager goes before the network is reset
    // and before the base fixture is torn down, since it was built on a raw pointer to that
    // fixture's store. The switch is cleared so that later tests don't inherit the mode.
    void TearDown() override {
        Global::turnOnAnimMonkeyPowerBall = false;
        ads.reset();
        AdNetwork::Reset();
        GameControllerTest::TearDown();
    }
    // Makes adverts predictable: every request is filled, after 0.2 seconds, with a card of 1
    // second. The network is configured before the manager is built, so anything the manager
    // requests from its first moment meets these settings.
    void startAds() {
        AdNetworkSettings s;
        s.fillRate = 1;
        s.latencySeconds = 0.2f;
        s.cardSeconds = 1;
        AdNetwork::Configure(s);
        ads = std::make_unique<AdManager>(store.get());
    }
    // Four rows of mixed colours keep the level going while the bar and the bag are tried. Tests
    // that want the level to end pass a small ball count instead.
    void openLevel(int balls = 20) {
        setLevel(1, LevelFromRows({"rbygcoprbyg", "coprbygcop", "rbygcoprbyg", "coprbygcop"}, balls, {100, 200, 300}, 6));
        open(1);
        monkey = flow->monkey;
        ASSERT_NE(monkey, nullptr);
        step(60);  // the monkey's entrance jump is over
    }
    // Taps through the screen's input instead of calling the handler, so the button must really be
    // reachable. The layout is applied first because the tap point comes from the laid-out bounds.
    void tapAt(GameObject* o) {
        auto* rt = o->getComponent<RectTransform>();
        rt->applyLayoutUpwards();
        tap(rt->screenBounds().center());
    }
    // The bar fills as bubbles are destroyed until it is full.
    void fillBar() {
        // Stops at the first count that fills the bar; the limit of 42 keeps a bar that never
        // fills from looping forever and leaves the failure to the assertion below.
        for (int i = 0; i < 42 && !monkey->isFullPowerBallOfMonkey; ++i) flow->bubbleController->incTotalBallDestroyed();
        ASSERT_TRUE(monkey->isFullPowerBallOfMonkey);
    }
    void closeCard() {
        // The null check comes first because there may be no card yet. A card can refuse closing
        // for a while, so the wait is for `canClose`, not just for the card.
        ASSERT_TRUE(runUntil([] { return AdNetwork::ShownCard() && AdNetwork::ShownCard()->canClose(); }, 5));
        step();
        auto* rt = AdNetwork::ShownCard()->closeButton->gameObject()->getComponent<RectTransform>();
        rt->applyLayoutUpwards();
        tap(rt->screenBounds().center());
    }
    BubbleType current() const {
        const BaseBubble* b = flow->cannon->CurrentBall();
        // An empty cannon reads as `BulletStart`, so comparing with a power ball simply fails and
        // polling while the cannon reloads needs no null check.
        return b ? b->GetDataType() : BubbleType::BulletStart;
    }

    // A world picture's rectangle in design pixels of the screen.
    static Rect onScreen(const SpriteRenderer* s) {
        const Rect w = s->worldBounds();
        // Converts two opposite corners and rebuilds the rectangle with min and absolute
        // differences, so it stays positive even if the camera flips an axis.
        const Vec2 a = Camera::main()->worldToScreen({w.x, w.y}), b = Camera::main()->worldToScreen({w.x + w.w, w.y + w.h});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    static Rect onScreen(GameObject* o) {
        auto* rt = o->getComponent<RectTransform>();
        rt->applyLayoutUpwards();
        return rt->screenBounds();
    }
    static bool overlap(const Rect& a, const Rect& b) {
        // Strict comparisons: rectangles that only share an edge don't overlap. With a from x 0 to
        // 10 and b from x 10 to 20, 10 < 10 is false.
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    // Every drawn part of the monkey together.
    Rect figureBounds() const {
        // Starts from inverted extremes so that the first drawn part sets all four sides. One part
        // from x 100 to 140 gives x = 100, right = 140 and a width of 40. At least one part must
        // have a sprite for the result to mean anything.
        Rect r{1e9f, 1e9f, 0, 0};
        float right = -1e9f, top = -1e9f;
        for (SpriteRenderer* s : monkey->figure->gameObject()->getComponentsInChildren<SpriteRenderer>()) {
            if (!s->sprite()) continue;
            const Rect p = onScreen(s);
            r.x = std::min(r.x, p.x);
            r.y = std::min(r.y, p.y);
            right = std::max(right, p.x + p.w);
            top = std::max(top, p.y + p.h);
        }
        r.w = right - r.x;
        r.h = top - r.y;
        return r;
    }
    int heldBadge() const {
        // The label's parent is the badge that gets hidden. A hidden badge counts as 0 without its
        // text being parsed.
        GameObject* badge = monkey->heldCount->transform()->parent()->gameObject();
        return badge->activeInHierarchy() ? std::stoi(monkey->heldCount->text()) : 0;
    }

    std::unique_ptr<AdManager> ads;
    MonkeyPowerBall* monkey = nullptr;
};

TEST_F(MonkeyPowerBallTest, TheMonkeyJumpsInThenPlaysReadyOnceAndIdleForGood) {
    openLevel();
    CharacterAnimator* fig = monkey->figure;
    ASSERT_NE(fig, nullptr);
    EXPECT_TRUE(fig->gameObject()->activeInHierarchy());
    EXPECT_EQ(fig->currentName(1), "idle");

    // Its entrance again, watched frame by frame.
    monkey->playAnimMonkeyReady();
    // A single frame, to catch the figure in mid-jump before either track has started.
    step();
    EXPECT_EQ(fig->currentName(0), "") << "in the air it plays nothing";
    EXPECT_EQ(fig->currentName(1), "");
    ASSERT_TRUE(runUntil([&] { return fig->currentName(0) == "ready"; }, 1));
    EXPECT_EQ(fig->currentName(1), "idle") << "idle starts with ready, on the track above";
    EXPECT_FALSE(fig->current(0)->loop);
    EXPECT_TRUE(fig->current(1)->loop);
    // Taken from the rig, so the limits below follow a changed rest pose. The arms mirror each
    // other: with a rest of 20 the left arm would have to be below -70 and the right one above 70.
    const float rest = MonkeyCharacter::rig().find("arm_l")->rotation;
    step(15);  // a quarter of a second into "ready": the arms are up although "idle" plays above it
    EXPECT_LT(fig->part("arm_l")->transform().localRotation(), rest - 90);
    EXPECT_GT(fig->part("arm_r")->transform().localRotation(), -rest + 90);

    // Turns the clip's length into frames at 60 a second, with 10 frames to spare for it to
    // finish.
    step(int(MonkeyCharacter::kReadySeconds * 60) + 10);
    EXPECT_TRUE(fig->current(0)->complete) << "ready plays once";
    EXPECT_NEAR(fig->part("arm_l")->transform().localRotation(), rest, 0.5f) << "and ends at rest";
    const float t = fig->current(1)->total;
    // Three seconds of frames must add more than 2.9 seconds to the track's total; the tenth is
    // slack for frame rounding.
    step(60 * 3);
    EXPECT_GT(fig->current(1)->total, t + 2.9f) << "idle goes on";
    EXPECT_EQ(fig->currentName(1), "idle");
    // The blink of "idle".
    bool blinked = false;
    // Checks before each step and stops at the first closed eye, so the blink may fall anywhere
    // within three seconds.
    for (int i = 0; i < 60 * 3 && !blinked; ++i, step()) blinked = fig->partPicture("eye_l") == "Pictures/hamster_eye_closed";
    EXPECT_TRUE(blinked);

    // The figure stands on its tap area, the tap area the monkey's size.
    const Rect area = onScreen(monkey->animMonkey->gameObject());
    const Rect body = figureBounds();
    EXPECT_NEAR(body.x + body.w * 0.5f, area.x + area.w * 0.5f, 12);
    EXPECT_NEAR(body.y, area.y, 4) << "its feet on the area's bottom";
    EXPECT_NEAR(body.h, MonkeyPowerBallLayout::figureHeight, 12);
}

TEST_F(MonkeyPowerBallTest, TheMonkeyItsBarAndItsBagStayClearOfTheCannon) {
    openLevel();
    const Rect base = onScreen(GameObject::find("CannonBase")->getComponent<SpriteRenderer>());
    // The cannon has to be loaded before the ball's picture can be measured.
    ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 5));
    const Rect ball = onScreen(flow->cannon->CurrentBall()->Avatar);
    fillBar();  // the offered ball shows on the bar
    step(30);
    const Rect fig = figureBounds();
    EXPECT_FALSE(overlap(fig, base)) << "the monkey";
    EXPECT_GT(fig.x, base.x + base.w);
    EXPECT_LE(fig.x + fig.w, 720) << "inside the screen";
    EXPECT_GE(fig.y, 0);
    for (GameObject* o : {monkey->barButton->gameObject(), monkey->offerPicture->gameObject(),
                          monkey->animMonkey->gameObject()}) {
        EXPECT_FALSE(overlap(onScreen(o), base)) << o->name();
        // The tap area is exempt from this check because the figure stands on it; the bar and the
        // offered ball must keep clear of the figure.
        EXPECT_FALSE(overlap(onScreen(o), fig) && o != monkey->animMonkey->gameObject()) << o->name();
    }
    // The offer's glow at its largest keeps off the base too (a round light of its size).
    const Rect offer = onScreen(monkey->offerPicture->gameObject());
    const float r = MonkeyPowerBallLayout::glowSize * MonkeyPowerBallLayout::glowScale * 0.5f;
    const Vec2 c = offer.center();
    // Clamping the glow's centre to the base gives the base's nearest point to it. For a base from
    // x 100 to 300 and a centre at x 350 that is x 300. If this point is farther away than the
    // radius, the round glow misses the rectangle altogether.
    const Vec2 nearest{std::clamp(c.x, base.x, base.x + base.w), std::clamp(c.y, base.y, base.y + base.h)};
    EXPECT_GT((c - nearest).length(), r);

    // The bag is opened last: its buttons are compared with the base and the loaded ball measured
    // earlier.
    tapAt(monkey->animMonkey->gameObject());
    step(30);
    ASSERT_TRUE(monkey->powerBarMonkeyField->isOpen());
    for (Button* b : monkey->bagButtons) {
        const Rect r2 = onScreen(b->gameObject());
        EXPECT_FALSE(overlap(r2, base)) << b->gameObject()->name();
        EXPECT_FALSE(overlap(r2, ball)) << b->gameObject()->name() << " over the loaded ball";
        EXPECT_GE(r2.x, 0);
    }
}

TEST_F(MonkeyPowerBallTest, TheFullBarsGlowGrowsTo245TimesItsSizeAndBack) {
    openLevel();
    fillBar();
    Transform* t = monkey->lightFill2->transform();
    // Starting values lie outside the expected range, so the first frame already replaces them.
    float largest = 0, smallest = 10, brightest = 0;
    for (int i = 0; i < 60 * 2; ++i) {
        step();
        largest = std::max(largest, t->localScale().x);
        smallest = std::min(smallest, t->localScale().x);
        brightest = std::max(brightest, monkey->lightFill2->color.a);
    }
    EXPECT_GT(brightest, 0.8f) << "it fades in to opaque";
    // The size is sampled once a frame and may step over the exact peak, hence the tolerance.
    EXPECT_NEAR(largest, 2.45f, 0.03f);
    EXPECT_NEAR(smallest, 1.0f, 0.05f) << "and back, without end";
    EXPECT_TRUE(monkey->lightFill1->gameObject()->activeSelf());
    monkey->clearEffectFullPowerMonkey();
    EXPECT_FALSE(monkey->lightFill2->gameObject()->activeSelf());
    // Clearing has to restore the scale as well as hide the glow, or the next one would begin at
    // whatever size this one had reached.
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
}

TEST_F(MonkeyPowerBallTest, TheLevelsBoostsWaitInTheBagAndGoInWithoutAnAdvert) {
    startAds();
    // Set before the level opens, which is when the bag takes them in. Four boosts give three held
    // balls: `Plus3` puts none in the bag.
    Global::GameBoosts = {GameBoost::Hammer, GameBoost::Rainbow, GameBoost::Fire, GameBoost::Plus3};
    openLevel();
    EXPECT_EQ(monkey->heldOf(BubbleType::Hammer), 1);
    EXPECT_EQ(monkey->heldOf(BubbleType::Rainbow), 1);
    EXPECT_EQ(monkey->heldOf(BubbleType::Shuriken), 1) << "the wind spinner of the fire boost";
    EXPECT_EQ(monkey->heldOf(BubbleType::LightBullet), 0);
    EXPECT_EQ(heldBadge(), 3) << "the monkey shows how many it holds";
    // Waits until an advert is ready, so that its absence after the tap shows the held ball was
    // preferred, not that there was nothing to show.
    ASSERT_TRUE(runUntil([&] { return ads->interstitialPowerBall && ads->interstitialPowerBall->IsLoaded(); }, 3));
    ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 5));

    tapAt(monkey->animMonkey->gameObject());
    step(30);
    tapAt(monkey->bagButtons[3]->gameObject());  // hammer
    EXPECT_EQ(AdNetwork::ShownCard(), nullptr) << "a held ball needs no advert";
    EXPECT_EQ(current(), BubbleType::Hammer);
    EXPECT_EQ(monkey->heldOf(BubbleType::Hammer), 0);
    EXPECT_EQ(heldBadge(), 2);
    EXPECT_EQ(flow->totalBallSpecial, 0) << "a boost is no ball granted in the level";
    EXPECT_FALSE(monkey->powerBarMonkeyField->isOpen());

    // Another held ball over the unfired hammer: the hammer goes back to the bag.
    step(30);
    // The bag gives nothing while the cannon is busy, so the second choice has to wait for the
    // first ball to settle.
    ASSERT_TRUE(runUntil([&] { return !flow->IsCannonBusy(); }, 3));
    tapAt(monkey->animMonkey->gameObject());
    step(30);
    tapAt(monkey->bagButtons[2]->gameObject());  // rainbow
    EXPECT_EQ(current(), BubbleType::Rainbow);
    EXPECT_EQ(monkey->heldOf(BubbleType::Hammer), 1);
    EXPECT_EQ(monkey->heldOf(BubbleType::Rainbow), 0);
    // The count stays at 2: the hammer returns as the rainbow leaves, so hammer and shuriken are
    // held.
    EXPECT_EQ(heldBadge(), 2);

    // A kind none of which is held is paid by the advert as before.
    step(30);
    ASSERT_TRUE(runUntil([&] { return !flow->IsCannonBusy(); }, 3));
    tapAt(monkey->animMonkey->gameObject());
    step(30);
    tapAt(monkey->bagButtons[1]->gameObject());  // lightning
    EXPECT_NE(AdNetwork::ShownCard(), nullptr);
    ASSERT_TRUE(runUntil([&] { return current() == BubbleType::LightBullet; }, 3));
    EXPECT_EQ(flow->totalBallSpecial, 1);
    EXPECT_EQ(monkey->heldOf(BubbleType::Rainbow), 1) << "the unfired rainbow went back too";
}

TEST_F(MonkeyPowerBallTest, HeldBallsWaitWhileTheCannonIsBusyOrTheLevelIsOver) {
    Global::GameBoosts = {GameBoost::Hammer};
    // One ball only, so the single shot below produces both refusals: first while it is in flight,
    // then after the level has ended.
    openLevel(1);
    ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 5));
    shootAt(90);  // the last ball: the level ends
    // Calls the handler directly, so the refusal must come from the handler itself and not from a
    // closed bag or a covered button.
    monkey->clickBagPowerBall(BubbleType::Hammer);
    EXPECT_EQ(monkey->heldOf(BubbleType::Hammer), 1) << "no ball goes in while the shot is on its way";
    ASSERT_TRUE(runUntil([&] { return !flow->IsPlaying(); }, 15));
    monkey->clickBagPowerBall(BubbleType::Hammer);
    EXPECT_EQ(monkey->heldOf(BubbleType::Hammer), 1);
}

// The integer form of the bar's update: value / 5, without the glow.
TEST_F(MonkeyPowerBallTest, TheIntegerUpdateOfTheBarIsAFifthPerStep) {
    openLevel();
    // The shown part is value / 5, held at 1: 3 gives 0.6, while 12 would give 2.4 and shows 1.
    // The order moves the bar both up and down and ends on 0.2, the value that the negative update
    // afterwards must leave alone.
    struct Case { int value; float shown; } cases[] = {{5, 1.0f}, {0, 0.0f}, {3, 0.6f}, {12, 1.0f}, {1, 0.2f}};
    for (const Case& c : cases) {
        flow->UpdateCombo(c.value, 0);
        // Gives the bar time to reach its new value before it is read.
        step(20);
        EXPECT_NEAR(monkey->powerUpBarMonkey->value(), c.shown, 1e-3f) << c.value;
    }
    flow->UpdateCombo(-2, 0);
    step(20);
    EXPECT_NEAR(monkey->powerUpBarMonkey->value(), 0.2f, 1e-3f) << "a negative value is ignored";
    EXPECT_FALSE(monkey->lightFill1->gameObject()->activeSelf()) << "no glow";
    // One float argument selects the other overload; the calls with two arguments above are the
    // integer form.
    flow->UpdateCombo(0.5f);
    EXPECT_TRUE(monkey->lightFill1->gameObject()->activeSelf()) << "the float form glows";
}

TEST_F(MonkeyPowerBallTest, TheFullBarOffersABallThatTheAdvertPutsInTheCannon) {
    startAds();
    openLevel();
    EXPECT_FALSE(flow->bulletBar->gameObject()->activeSelf()) << "no slot bar in the monkey mode";
    EXPECT_TRUE(monkey->animMonkey->gameObject()->activeSelf()) << "the monkey came in at the level start";
    // Without a loaded advert the offer is granted at once and no card would appear, so the test
    // waits for it.
    ASSERT_TRUE(runUntil([&] { return ads->interstitialPickPowerBall && ads->interstitialPickPowerBall->IsLoaded(); }, 3));
    fillBar();
    EXPECT_TRUE(monkey->offerPicture->gameObject()->activeSelf());
    EXPECT_TRUE(monkey->lightFill2->gameObject()->activeSelf());
    // Remembered before the tap, because taking the offer clears it from the bar.
    const BubbleType offered = monkey->powerBallType;
    EXPECT_NE(std::find(MonkeyPowerBall::bagTypes.begin(), MonkeyPowerBall::bagTypes.end(), offered),
              MonkeyPowerBall::bagTypes.end()) << "only kinds with a picture";
    ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 5));
    tapAt(monkey->barButton->gameObject());
    ASSERT_NE(AdNetwork::ShownCard(), nullptr);
    // The ball is awaited only after the card is closed, unlike the bag's advert, which pays while
    // its card is still up.
    closeCard();
    ASSERT_TRUE(runUntil([&] { return current() == offered; }, 5)) << "the ball flew to the cannon";
    EXPECT_FALSE(monkey->isFullPowerBallOfMonkey);
    EXPECT_FALSE(monkey->offerPicture->gameObject()->activeSelf());
    EXPECT_EQ(flow->totalBallSpecial, 1);
    EXPECT_EQ(flow->bubbleController->totalBallDestroyed, 0) << "the bar starts over";
    EXPECT_NEAR(monkey->powerUpBarMonkey->value(), 0, 0.05f);
}

TEST_F(MonkeyPowerBallTest, WithoutAReadyAdvertTheOfferIsGivenAtOnceAndNothingAfterTheLevelEnded) {
    // No `startAds` here, so there is no advert manager at all. Two balls keep the level short
    // enough to be played to its end.
    openLevel(2);
    fillBar();
    const BubbleType offered = monkey->powerBallType;
    tapAt(monkey->barButton->gameObject());
    ASSERT_TRUE(runUntil([&] { return current() == offered; }, 5));
    EXPECT_EQ(flow->totalBallSpecial, 1);
    shootAt(90);
    ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 10));
    // Fills the bar a second time while the level still runs, so that an untaken offer is left
    // over when it ends.
    fillBar();
    // Fires at most two more shots, waiting for the cannon each time, and leaves as soon as the
    // level stops.
    for (int i = 0; i < 2 && flow->IsPlaying(); ++i) {
        if (!runUntil([&] { return readyToShoot() || !flow->IsPlaying(); }, 10) || !flow->IsPlaying()) break;
        shootAt(90);
    }
    ASSERT_TRUE(runUntil([&] { return !flow->IsPlaying(); }, 15));
    tapAt(monkey->barButton->gameObject());
    // Two seconds, long enough for a wrongly granted ball to show up in the count.
    step(120);
    EXPECT_TRUE(monkey->isFullPowerBallOfMonkey) << "the offer stays";
    EXPECT_EQ(flow->totalBallSpecial, 1);
    // Reports a reward straight to the handler, as an advert finishing after the level's end
    // would; the count must still be 1.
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
    // The reward arrives without the card being closed.
    ASSERT_TRUE(runUntil([&] { return current() == BubbleType::LightBullet; }, 3));
    EXPECT_EQ(flow->totalBallSpecial, 1);
    EXPECT_FALSE(monkey->powerBarMonkeyField->isOpen());
    // The request was already paid, so neither the closing nor a repeated reward may grant another
    // ball: one request, one ball.
    monkey->callBackHandlerPowerBall(ResultAdsPowerBall::AdsClosed);
    monkey->callBackHandlerPowerBall(ResultAdsPowerBall::AdsRewarded);  // a late second report
    EXPECT_EQ(flow->totalBallSpecial, 1);
    EXPECT_EQ(current(), BubbleType::LightBullet);
}

}  // namespace
}  // namespace hp::test
