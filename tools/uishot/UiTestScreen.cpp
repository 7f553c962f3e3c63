/*
 * Builds one fixed canvas of sample widgets through UiFactory, taking places and sizes from
 * UiTestScreenLayout, and hands back raw pointers to the parts a caller may want to drive or
 * inspect. Widgets are parented as they are made, so a container has to exist before its labels,
 * stars or rows. The values shown are constants; after the build only the click label changes,
 * through a listener on the play button. Layout runs last, once the whole tree is in place.
 */
#include "UiTestScreen.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace hp {

UiTestScreen::Parts UiTestScreen::build() {
    using L = UiTestScreenLayout;
    Parts p;
    p.canvas = UiFactory::canvas("UiTestCanvas");
    GameObject* root = p.canvas->gameObject();

    Image* bg = UiFactory::image(root, "Background", RectSpec::stretch(), L::background);
    bg->useGradient = true;
    // The top colour is stored as a factor on the base colour, so each channel is divided by it:
    // red is 0.55 / 0.31, about 1.77, and 0.31 times that gives 0.55 again. Factors above 1 are
    // expected, and no channel of the base colour may be 0.
    bg->gradientTop = {L::backgroundTop.r / L::background.r, L::backgroundTop.g / L::background.g,
                       L::backgroundTop.b / L::background.b, 1};
    bg->raycastTarget = false;

    Text* title = UiFactory::text(root, "Title", L::title, "HexPop", L::titleSize, Color::rgb8(255, 236, 120));
    title->bold = true;
    title->outlineWidth = 3;
    title->outlineColor = Color::rgb8(120, 50, 10);
    title->shadowOffset = {3, -4};

    Image* score = UiFactory::panel(root, "ScorePanel", L::scorePanel, Color::rgb8(255, 255, 255, 235), 30, 4,
                                    Color::rgb8(40, 90, 160));
    UiFactory::text(score->gameObject(), "Caption", RectSpec::stretch(24, 0, 300, 0), "Score", 36,
                    Color::rgb8(40, 90, 160), Text::HAlign::Left);
    p.scoreLabel = UiFactory::text(score->gameObject(), "Value", RectSpec::stretch(200, 0, 24, 0),
                                   FormatN0(1234567LL), 48, Color::rgb8(230, 90, 40), Text::HAlign::Right);
    p.scoreLabel->bold = true;

    p.barFill = UiFactory::fillBar(root, "StarBar", L::starBar, Color::rgb8(20, 40, 90, 200),
                                   Color::rgb8(255, 200, 40), 0.65f);
    // fillBar returns the fill, so its parent is taken to hang the stars on the whole bar; their
    // anchors are then fractions of the full width, not of the filled part.
    GameObject* bar = p.barFill->transform()->parent()->gameObject();
    // Each number is both a star's place along the bar and the fill it needs. On the 560 wide bar
    // the centres fall at about 185, 336 and 560, so the last star sits on the right end.
    const float stars[3] = {0.33f, 0.6f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        Image* s = UiFactory::image(bar, "Star" + std::to_string(i + 1),
                                    RectSpec{{stars[i], 0.5f}, {stars[i], 0.5f}, {0.5f, 0.5f}, {0, 0},
                                             {L::starSize, L::starSize}},
                                    Color::rgb8(255, 215, 0), Image::Shape::Star);
        s->borderWidth = 4;
        s->borderColor = Color::rgb8(170, 90, 0);
        s->raycastTarget = false;
        // With a fill of 0.65 the stars at 0.33 and 0.6 keep their colour and the one at 1.0 turns
        // grey. A fill exactly equal to the mark counts as reached.
        s->setGrey(stars[i] > p.barFill->fillAmount);  // not yet earned
    }

    Image* ringBack = UiFactory::image(root, "RingBack", L::ring, Color::rgb8(255, 255, 255, 90), Image::Shape::Ellipse);
    ringBack->raycastTarget = false;
    p.ring = UiFactory::image(ringBack->gameObject(), "Ring", RectSpec::stretch(8, 8, 8, 8), Color::rgb8(120, 220, 90),
                              Image::Shape::Ellipse);
    p.ring->fillMethod = Image::FillMethod::Radial360;
    p.ring->fillOrigin = Image::FillOrigin::Top;
    // The percent label below is a fixed string, so change both together.
    p.ring->setFillAmount(0.7f);
    p.ring->raycastTarget = false;
    UiFactory::text(ringBack->gameObject(), "Percent", RectSpec::stretch(), "70%", 40, Color::white())->outlineWidth = 2;

    p.playButton = UiFactory::button(root, "PlayButton", L::playButton, "Play");
    p.clicksLabel = UiFactory::text(root, "Clicks", L::clicksLabel, "Clicks: 0", 32, Color::white());
    p.clicksLabel->shadowOffset = {2, -2};
    // The listener outlives this function, so it captures copies of the two pointers rather than a
    // reference to the local p.
    Button* play = p.playButton;
    Text* clicks = p.clicksLabel;
    play->onClick.addListener([play, clicks] { clicks->setText("Clicks: " + FormatN0(static_cast<long long>(play->clickCount()))); });

    ButtonStyle locked;
    locked.color = Color::rgb8(240, 120, 60);
    locked.borderColor = Color::rgb8(140, 60, 20);
    locked.fontSize = 34;
    p.lockedButton = UiFactory::button(root, "LockedButton", L::lockedButton, "Locked", locked);
    p.lockedButton->setInteractable(false);

    // 30 rows of 90 plus 10 make 2710. Each row is 80 high with a 10 gap above it, and the extra
    // 10 leaves the same gap under the last row, which spans 2620 to 2700.
    const float contentHeight = L::rowHeight * static_cast<float>(L::rows) + 10;
    p.scroll = UiFactory::scrollView(root, "Levels", L::scrollView, contentHeight, Color::rgb8(10, 30, 70, 110));
    GameObject* content = p.scroll->content->gameObject();
    for (int i = 0; i < L::rows; ++i) {
        const RectSpec row = RectSpec::row(1, -10 - L::rowHeight * static_cast<float>(i), L::rowHeight - 10, 12);
        Image* r = UiFactory::panel(content, "Row" + std::to_string(i + 1), row,
                                    i % 2 ? Color::rgb8(255, 255, 255, 230) : Color::rgb8(225, 240, 255, 230), 18);
        r->raycastTarget = false;
        UiFactory::text(r->gameObject(), "Name", RectSpec::stretch(24, 0, 300, 0), "Level " + std::to_string(i + 1), 34,
                        Color::rgb8(40, 60, 110), Text::HAlign::Left);
        UiFactory::text(r->gameObject(), "Best", RectSpec::stretch(300, 0, 24, 0),
                        FormatN0(static_cast<long long>(i + 1) * 98765LL), 34, Color::rgb8(200, 80, 30),
                        Text::HAlign::Right);
    }
    // main reads the play button's screen bounds right after build, before any engine step, so the
    // layout is brought up to date here.
    p.canvas->updateLayout();
    return p;
}

}  // namespace hp
