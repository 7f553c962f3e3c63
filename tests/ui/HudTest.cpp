// The top bar of the level screen: the score counter, the star bar and its
// stars, the ball and target counters, and the labels taken from the pool.
#include "GameUIFixture.h"
#include "platform/ObjectPool.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/GameUILayout.h"
#include "ui/LevelBackground.h"
#include "ui/UIEnergyBar.h"

namespace hp::test {
namespace {

// No frame is stepped between the update and the check, so with 0 added points the text has to
// change inside the call itself. Dots split the groups and the minus sign stays in front: -2500
// reads "-2.500".
TEST_F(GameUITest, ScoreIsShownAtOnceInTheGroupedFormatWhenNothingIsAdded) {
    const struct {
        long long total;
        const char* shown;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1.000"}, {1234567, "1.234.567"}, {-2500, "-2.500"}};
    for (const auto& c : cases) {
        ui->UpdateScore(c.total, 0, 0);
        EXPECT_EQ(ui->txtScore->text(), c.shown) << c.total;
    }
}

TEST_F(GameUITest, ScoreCountsUpAfterItsDelayAndEndsOnTheTotal) {
    // Puts "1.000" on the label at once, which gives the count below a known text to wait on and
    // then to leave.
    ui->UpdateScore(1000, 0, 0);
    // The count runs from the total less the added points, 1201000 - 1200000 = 1000, up to the
    // total. It starts at 0.5 s and takes 0.4 s, so the checks at 0.45, 0.70 and 1.0 s fall
    // before, inside and after it.
    ui->UpdateScore(1201000, 1200000, 0.5f);
    seconds(0.45);
    EXPECT_EQ(ui->txtScore->text(), "1.000") << "the count waits for its delay";
    seconds(0.25);
    const std::string mid = ui->txtScore->text();
    EXPECT_NE(mid, "1.000");
    EXPECT_NE(mid, "1.201.000");
    EXPECT_NE(mid.find('.'), std::string::npos) << "intermediate values are grouped too: " << mid;
    seconds(0.3);
    EXPECT_EQ(ui->txtScore->text(), "1.201.000");
}

// Both counts write to the same label, and neither cancels the other. The second one reaches 500
// at 0.4 s, but the first is still running and writes 300 at 0.7 s, so the order of finishing
// decides the last text, not the order of the calls or the larger total.
TEST_F(GameUITest, OverlappingCountsEndOnTheOneThatFinishesLast) {
    ui->UpdateScore(300, 300, 0.3f);  // ends at 0.7 s
    ui->UpdateScore(500, 200, 0);     // ends at 0.4 s
    seconds(1.0);
    EXPECT_EQ(ui->txtScore->text(), "300");
}

// A threshold belongs to its star: 0.3 lights the first one and 0.2999 does not. Past the last
// threshold nothing more lights, and the bar stops at full.
TEST_F(GameUITest, StarsLightExactlyAtTheirThresholds) {
    const struct {
        float percent;
        int lit;
    } cases[] = {{0.0f, 0}, {0.2999f, 0}, {0.3f, 1}, {0.5999f, 1}, {0.6f, 2}, {0.9999f, 2}, {1.0f, 3}, {1.3f, 3}};
    for (const auto& c : cases) {
        // A fresh screen for every case: stars never go out during a level.
        GameObject::DestroyImmediate(ui->gameObject());
        GameUIOptions o;
        o.listener = &flow;
        o.store = store.get();
        o.withBackground = false;
        // The old pointer is dead after the destruction above, so `ui` has to be replaced before
        // anything else uses it, the fixture's helpers included.
        ui = GameUI::create(o);
        ui->SetUpRatingScores({0.3f, 0.6f, 1.0f});
        ui->UpdateRating(c.percent, 0);
        seconds(1.0);
        // Stars light from the left, so the count also tells which ones are lit: with 2 lit, stars
        // 0 and 1 are coloured and star 2 is grey.
        EXPECT_EQ(ui->activeRatingStar, c.lit) << c.percent;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ui->ratingStars[size_t(i)]->grey(), i >= c.lit) << c.percent << " star " << i;
        // The bar holds at most 1, so 1.3 is shown as 1.0.
        EXPECT_NEAR(ui->ratingBar->value(), std::min(c.percent, 1.0f), 1e-4f);
    }
}

TEST_F(GameUITest, StarsStayLitWhenTheBarGoesDownAndWaitForTheDelay) {
    ui->SetUpRatingScores({0.3f, 0.6f, 1.0f});
    // 0.65 passes the thresholds 0.3 and 0.6 in one update, so two stars are due. At 0.4 s the
    // delay of 0.5 s is still running and none may be lit.
    ui->UpdateRating(0.65f, 0.5f);
    seconds(0.4);
    EXPECT_EQ(ui->activeRatingStar, 0);
    seconds(0.6);
    EXPECT_EQ(ui->activeRatingStar, 2);
    // 0.1 lies below both thresholds already passed; the count of lit stars has to keep its
    // highest value rather than follow the bar.
    ui->UpdateRating(0.1f, 0);
    seconds(1.0);
    EXPECT_EQ(ui->activeRatingStar, 2);
    EXPECT_FALSE(ui->ratingStars[1]->grey());
    // The pop ends at the star's own size.
    EXPECT_NEAR(ui->ratingStars[1]->transform()->localScale().x, 1.0f, 1e-3f);
}

// Positions are measured from the middle of the bar, so a star at fraction f sits at w * f - w /
// 2. With a width of 400 the three would stand at -100, 0 and 200.
TEST_F(GameUITest, StarsArePlacedAlongTheBarAtTheirFractions) {
    ui->SetUpRatingScores({0.25f, 0.5f, 1.0f});
    const float w = ui->ratingBar->GetFillWidth();
    // With a width of 0 all three expected positions would be 0, and stars that were never placed
    // could pass.
    ASSERT_GT(w, 0);
    EXPECT_NEAR(ui->ratingStars[0]->rectTransform()->anchoredPosition().x, w * 0.25f - w * 0.5f, 1e-3f);
    EXPECT_NEAR(ui->ratingStars[1]->rectTransform()->anchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(ui->ratingStars[2]->rectTransform()->anchoredPosition().x, w * 0.5f, 1e-3f);
}

TEST_F(GameUITest, BallAndTargetCounters) {
    ui->UpdateTotalBallCount(25);
    EXPECT_EQ(ui->txtTotalBallCount->text(), "25");
    // A count below zero is shown as 0, while the total is kept as given.
    ui->UpdateTotalTargetCount(-1, 4);
    EXPECT_EQ(ui->txtTotalTargetCount->text(), "0/4");
    EXPECT_TRUE(ui->targetCounterHolder->gameObject()->activeSelf());
    ui->UpdateTotalTargetCount(3, 4);
    EXPECT_EQ(ui->txtTotalTargetCount->text(), "3/4");
    ui->UpdateTotalTargetCount(0, 0);
    EXPECT_FALSE(ui->targetCounterHolder->gameObject()->activeSelf()) << "a level without targets hides the counter";
}

// The second pulse starts while the label is still enlarged. If it took that enlarged scale as its
// resting size, the counter would settle above 1 and grow with each quick pulse.
TEST_F(GameUITest, BallCounterPulsesAndSettlesAtItsSize) {
    ui->scaleEffectTotalBall();
    seconds(0.3);
    EXPECT_GT(ui->ballCounterHolder->transform()->localScale().x, 1.0f);
    ui->scaleEffectTotalBall();  // a second pulse restarts rather than stacks
    seconds(1.5);
    EXPECT_NEAR(ui->ballCounterHolder->transform()->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(ui->txtTotalBallCount->transform()->localScale().x, 1.0f, 1e-3f);
}

TEST_F(GameUITest, ScoreTextsComeFromThePoolAfterTheirDelayAndGoBack) {
    ObjectPool* pool = ui->pool();
    // The label is due at 0.2 + 0.4 = 0.6 s, so the pool has handed out nothing at 0.5 s and one
    // label at 0.7 s.
    ui->ShowScoreText({200, 700}, 150, 0.2f);
    seconds(0.5);
    EXPECT_EQ(pool->spawnedCount("ScoreText"), 0) << "0.4 s after the caller's delay";
    seconds(0.2);
    ASSERT_EQ(pool->spawnedCount("ScoreText"), 1);
    // The label just spawned is the last child of the floating layer; the other tests here find
    // theirs the same way.
    GameObject* label = ui->floatingLayer->transform()->child(ui->floatingLayer->transform()->childCount() - 1)->gameObject();
    EXPECT_EQ(label->getComponent<Text>()->text(), "150");
    // Undrawn headless frames skip the canvas layout: lay the label out as a drawn frame would.
    label->getComponent<RectTransform>()->applyLayoutUpwards();
    const Vec2 at = label->getComponent<RectTransform>()->screenBounds().center();
    EXPECT_NEAR(at.x, 200, 1.0f);
    EXPECT_GT(at.y, 700) << "it rises from where the points were won";
    ui->ShowScoreTextOnBag(100, 20, 0);
    seconds(1.5);
    EXPECT_EQ(pool->spawnedCount("ScoreText"), 0);
    // The label has to be handed back for reuse, not destroyed: a destroyed one would also bring
    // the spawned count to 0 but leave nothing free.
    EXPECT_GE(pool->freeCount("ScoreText"), 1);
}

TEST_F(GameUITest, ScoresOfOnePopJoinIntoOneLabel) {
    // A group popping one bubble every 0.05 s along a row: one growing number, not "100100100".
    ObjectPool* pool = ui->pool();
    // The delays run from 0 to 0.25 s and each label waits 0.4 s more, so the last points are due
    // at 0.65 s, before the check at 0.8 s. Six times 100 must then stand in one label as 600.
    for (int i = 0; i < 6; ++i) ui->ShowScoreText({300.0f + 20.0f * float(i), 700}, 100, 0.05f * float(i));
    seconds(0.8);
    ASSERT_EQ(pool->spawnedCount("ScoreText"), 1);
    Transform* layer = ui->floatingLayer->transform();
    EXPECT_EQ(layer->child(layer->childCount() - 1)->gameObject()->getComponent<Text>()->text(), "600");
    seconds(1.5);
    // Far apart, or long after, they stay apart.
    ui->ShowScoreText({100, 700}, 100, 0);
    // These three calls share one moment, so only distance can keep them apart: the second is 500
    // pixels to the side of the first and the third 300 below it.
    ui->ShowScoreText({600, 700}, 100, 0);
    ui->ShowScoreText({100, 400}, 100, 0);
    seconds(0.45);
    EXPECT_EQ(pool->spawnedCount("ScoreText"), 3);
    seconds(1.5);
    EXPECT_EQ(pool->spawnedCount("ScoreText"), 0);
}

TEST_F(GameUITest, ScoreLabelsStayInsideTheScreenAndBelowTheTopBar) {
    // Points won at the walls, under the top bar and at the very bottom.
    ObjectPool* pool = ui->pool();
    Transform* layer = ui->floatingLayer->transform();
    const Vec2 places[] = {{2, 700}, {718, 700}, {360, 1270}, {360, 5}};
    for (Vec2 p : places) {
        ui->ShowScoreText(p, 12345, 0);
        // Just past the fixed wait of 0.4 s, so the label has only now appeared and the samples
        // below follow it through its rise.
        seconds(0.41);
        ASSERT_EQ(pool->spawnedCount("ScoreText"), 1);
        GameObject* label = layer->child(layer->childCount() - 1)->gameObject();
        Text* t = label->getComponent<Text>();
        for (int i = 0; i < 6; ++i) {
            seconds(0.1);
            const Vec2 c = label->getComponent<RectTransform>()->screenBounds().center();
            // The edges are worked out from the size of the text itself around the centre of its
            // rectangle, so a text wider than its box would be caught too.
            const float halfW = t->preferredWidth() * 0.5f, halfH = t->preferredHeight() * 0.5f;
            EXPECT_GE(c.x - halfW, 0) << p.x << "," << p.y;
            EXPECT_LE(c.x + halfW, 720) << p.x << "," << p.y;
            EXPECT_LE(c.y + halfH, 1280 - GameUILayout::hudVisibleHeight) << "cut by the top bar: " << p.y;
            EXPECT_GE(c.y - halfH, 0) << p.x << "," << p.y;
        }
        // Lets this label go back to the pool, as the next place expects to find exactly one
        // spawned.
        seconds(1.0);
    }
}

TEST_F(GameUITest, TopBarLabelsShrinkToFitTheirBoxes) {
    ui->SetLevelNumber(7);
    // The size used for a short number is the reference; longer ones must end up below it.
    const float normal = ui->txtLevel->fontSize;
    for (int level : {1000, 123456}) {
        ui->SetLevelNumber(level);
        auto* rt = ui->txtLevel->gameObject()->getComponent<RectTransform>();
        EXPECT_LE(ui->txtLevel->preferredWidth(), rt->size().x + 0.5f) << level;
        EXPECT_LT(ui->txtLevel->fontSize, normal) << level;
    }
    // The size has to be worked out from the original one each time. Shrinking from the current
    // size would leave the label small for good after one long number.
    ui->SetLevelNumber(8);
    EXPECT_EQ(ui->txtLevel->fontSize, normal) << "a short label gets its size back";
    ui->UpdateTotalTargetCount(100, 100);
    auto* rt = ui->txtTotalTargetCount->gameObject()->getComponent<RectTransform>();
    EXPECT_LE(ui->txtTotalTargetCount->preferredWidth(), rt->size().x + 0.5f);
}

TEST_F(GameUITest, ComboLabelsStayOnScreenAndBelowTheTopBar) {
    ObjectPool* pool = ui->pool();
    // The point lies far outside the 720 by 1280 screen on both axes. Measured from the centre the
    // edges are at 360 and 640, so the limits below keep the label 120 in from the left edge and
    // 176 under the top one.
    ui->showTextEffectCombo({-500, 5000}, "Combo\nx4");
    step();
    ASSERT_EQ(pool->spawnedCount("TMPCombo"), 1);
    Transform* layer = ui->floatingLayer->transform();
    GameObject* label = layer->child(layer->childCount() - 1)->gameObject();
    EXPECT_EQ(label->getComponent<Text>()->text(), "Combo\nx4");
    const Vec2 p = label->getComponent<RectTransform>()->anchoredPosition();
    EXPECT_GE(p.x, -240.0f - 1e-3f);
    EXPECT_LT(p.y, 640.0f - 176.0f);
    seconds(1.2);
    EXPECT_EQ(pool->spawnedCount("TMPCombo"), 0);
}

TEST_F(GameUITest, CentreTextEndsInvisibleInItsColour) {
    const Color c = Color::rgb8(255, 200, 0);
    ui->showTextEffect("Great!", c);
    seconds(0.3);
    EXPECT_GT(ui->textEffectLabel->alpha(), 0.5f);
    seconds(0.6);
    EXPECT_EQ(ui->textEffectLabel->text(), "Great!");
    // Only the alpha goes to 0; the red, green and blue of the colour passed in are kept, and so
    // is the text.
    EXPECT_EQ(ui->textEffectLabel->color, c.withAlpha(0));
    EXPECT_NEAR(ui->textEffect->transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(GameUITest, ConfettiShowsOnceAtATimeForTwoSeconds) {
    ui->showConfettiEffect();
    EXPECT_TRUE(ui->isConfettiShowing());
    // A call during a running effect is ignored. Were the two played one after the other, the
    // confetti would still be showing at 2.1 s.
    ui->showConfettiEffect();
    seconds(2.1);
    EXPECT_FALSE(ui->isConfettiShowing());
}

TEST_F(GameUITest, BackgroundIsChosenByIndexAndDarkens) {
    GameObject::DestroyImmediate(ui->gameObject());
    GameUIOptions o;
    o.listener = &flow;
    o.store = store.get();
    // The fixture's own screen is made without a background, so this test builds another one with
    // that option left at its default.
    ui = GameUI::create(o);
    ASSERT_NE(ui->bg, nullptr);
    const int n = static_cast<int>(ui->backgrounds.size());
    // The index wraps round in both directions: n gives entry 0, n + 1 gives entry 1 and -1 gives
    // the last one.
    const struct {
        int index, entry;
    } cases[] = {{0, 0}, {1, 1}, {n - 1, n - 1}, {n, 0}, {n + 1, 1}, {-1, n - 1}};
    for (const auto& c : cases) {
        ui->SetUpBg(c.index);
        EXPECT_EQ(ui->bg->picture(), ui->backgrounds[size_t(c.entry)]) << c.index;
    }
    // Darkening takes the tint down to 0.2 and the second call brings it back to 1, each within
    // 0.3 s.
    ui->ChangeBgBrightness(true);
    seconds(0.3);
    EXPECT_NEAR(ui->bg->tint().r, 0.2f, 1e-3f);
    ui->ChangeBgBrightness(false);
    seconds(0.3);
    EXPECT_NEAR(ui->bg->tint().g, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace hp::test
