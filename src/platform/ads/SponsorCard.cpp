/*
 * Builds the sponsor card and the banner strip out of UI parts, and runs the card's countdown.
 * Open wires the parts to a SponsorCard component on the canvas root; from then on update counts
 * down, refresh shows the result, and the close button, the back key or autoClose leads to Close.
 * A card ends in one of two ways, kept apart by closed_: Close reports CardClosed, while a card
 * destroyed without it reports CardGone from onDestroy. The banner strip has no such component and
 * is simply handed to its caller.
 */
#include "platform/ads/SponsorCard.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/SponsorCardLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace hp {
namespace {

using L = SponsorCardLayout;

// The sponsors take turns, one per card or banner (the game's random numbers are not touched).
const L::Sponsor& nextSponsor() {
    // Shared by cards and banners: with three sponsors, turns 0, 1 and 2 show each once and turn 3
    // gives 3 % 3 = 0, the first again.
    static int turn = 0;
    return L::sponsors[turn++ % L::sponsorCount];
}

}  // namespace

SponsorCard* SponsorCard::Open(const std::string& unitId, uint64_t coreId, const AdNetworkSettings& settings) {
    const L::Sponsor& sp = nextSponsor();
    Canvas* canvas = UiFactory::canvas("SponsorCard " + unitId, L::cardSortOrder);
    GameObject* root = canvas->gameObject();
    GameObject::dontDestroyOnLoad(root);

    // The backdrop takes every touch that misses the card.
    UiFactory::image(root, "Backdrop", RectSpec::stretch(), L::backdrop);
    Image* card = UiFactory::panel(root, "Card", L::card, sp.back, L::cardCorner, L::cardBorder, Color{1, 1, 1, 0.85f});
    card->useGradient = true;
    card->gradientTop = sp.backTop;
    GameObject* c = card->gameObject();

    Image* badge = UiFactory::panel(c, "Badge", L::badge, L::badgeColor, 12);
    Text* badgeText = UiFactory::text(badge->gameObject(), "Label", RectSpec::stretch(), "Ad", L::badgeSize, L::badgeText);
    badgeText->bold = true;

    Image* hero = UiFactory::image(c, "Hero", L::hero, sp.hero, Image::Shape::Ellipse);
    // The decorations are no raycast targets, so they never catch a touch themselves.
    hero->raycastTarget = false;
    Image* heroInner = UiFactory::image(hero->gameObject(), "Inner", L::heroInner, sp.heroInner, Image::Shape::Ellipse);
    heroInner->useGradient = true;
    heroInner->gradientTop = sp.hero;
    heroInner->raycastTarget = false;
    Image* star = UiFactory::image(hero->gameObject(), "Star", L::heroStar, sp.star, Image::Shape::Star);
    star->raycastTarget = false;

    Text* title = UiFactory::text(c, "Title", L::title, sp.name, L::titleSize);
    title->bold = true;
    title->outlineWidth = 3;
    title->outlineColor = Color{0, 0, 0, 0.35f};
    Text* tagline = UiFactory::text(c, "Tagline", L::tagline, sp.tagline, L::taglineSize);
    tagline->wrap = true;

    ButtonStyle actionStyle;
    actionStyle.color = L::actionColor;
    actionStyle.borderColor = L::actionBorder;
    actionStyle.fontSize = L::actionSize;
    actionStyle.cornerRadius = 56;
    UiFactory::button(c, "Action", L::action, sp.action, actionStyle);  // a sample: it leads nowhere
    UiFactory::text(c, "Footer", L::footer, "Sample advert \u00B7 nothing leaves this device", L::footerSize,
                    L::footerColor);

    // The ring is three stacked discs: a dark one, the fill that shrinks with the countdown, and a
    // smaller one over the middle. The last is inset by ringWidth on each side, so 84 px less
    // twice 8 leaves a 68 px hole and an 8 px ring.
    Image* ringBack = UiFactory::image(c, "RingBack", L::corner, L::ringBack, Image::Shape::Ellipse);
    Image* ring = UiFactory::image(ringBack->gameObject(), "Ring", RectSpec::stretch(), L::ringFill, Image::Shape::Ellipse);
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = Image::FillOrigin::Top;
    ring->fillClockwise = false;
    ring->raycastTarget = false;
    Image* hole = UiFactory::image(ringBack->gameObject(), "Hole",
                                   RectSpec::stretch(L::ringWidth, L::ringWidth, L::ringWidth, L::ringWidth),
                                   L::closeColor, Image::Shape::Ellipse);
    hole->raycastTarget = false;
    Text* count = UiFactory::text(ringBack->gameObject(), "Seconds", RectSpec::stretch(), "", L::countdownSize);
    count->bold = true;

    ButtonStyle closeStyle;
    closeStyle.color = L::closeColor;
    closeStyle.gradientTop = Color{1, 1, 1, 1};
    closeStyle.borderColor = L::closeBorder;
    closeStyle.borderWidth = 4;
    // Half the button's width, 42 px for 84, makes it a circle that fits exactly where the ring
    // was.
    closeStyle.cornerRadius = L::corner.sizeDelta.x * 0.5f;
    closeStyle.fontSize = L::closeSize;
    Button* close = UiFactory::button(c, "Close", L::corner, "\u2715", closeStyle);
    close->pressedScale = 1;  // game time stands still under the card: no press animation
    // Hidden until refresh finds the countdown over.
    close->gameObject()->setActive(false);

    SponsorCard* sc = root->addComponent<SponsorCard>();
    sc->title = title;
    sc->countdown = count;
    sc->ring = ring;
    sc->ringHolder_ = ringBack->gameObject();
    sc->closeButton = close;
    sc->coreId_ = coreId;
    sc->total_ = settings.cardSeconds;
    sc->left_ = settings.cardSeconds;
    sc->autoClose_ = settings.autoClose;
    // The lambda holds a plain pointer to the card, as does the key listener below, which
    // onDestroy must therefore remove.
    close->onClick.addListener([sc] { sc->Close(); });
    // The back key belongs to the card while it is up.
    sc->keyListener_ = Input::addListener(Canvas::kInputPriority + L::cardSortOrder + 1, [sc](const InputEvent& e) {
        // Back is swallowed even while the countdown runs, when it closes nothing; other events
        // are passed on.
        if (e.type != InputType::KeyDown || e.key != Key::Back) return false;
        if (sc->canClose()) sc->Close();
        return true;
    });
    // Sets the number, the ring and the button before the first layout, so the card does not wait
    // for its first update to look right.
    sc->refresh();
    canvas->updateLayout();
    return sc;
}

GameObject* SponsorCard::OpenBanner(const std::string& unitId, bool top) {
    const L::Sponsor& sp = nextSponsor();
    Canvas* canvas = UiFactory::canvas("SponsorBanner " + unitId, L::bannerSortOrder);
    GameObject* root = canvas->gameObject();
    GameObject::dontDestroyOnLoad(root);
    const float y = top ? 1.0f : 0.0f;
    // The same y, 1 for the top and 0 for the bottom, serves as anchor and pivot, so the strip
    // lies against its edge and inside the screen.
    const RectSpec stripSpec{{0, y}, {1, y}, {0.5f, y}, {0, 0}, {0, L::bannerHeight}};
    Image* strip = UiFactory::image(root, "Strip", stripSpec, sp.back);
    strip->useGradient = true;
    strip->gradientTop = sp.backTop;
    GameObject* s = strip->gameObject();
    Image* badge = UiFactory::panel(s, "Badge", L::bannerBadge, L::badgeColor, 10);
    Text* badgeText = UiFactory::text(badge->gameObject(), "Label", RectSpec::stretch(), "Ad", L::badgeSize * 0.85f,
                                      L::badgeText);
    badgeText->bold = true;
    Image* icon = UiFactory::image(s, "Icon", L::bannerIcon, sp.hero, Image::Shape::Ellipse);
    UiFactory::image(icon->gameObject(), "Star", RectSpec::stretch(18, 18, 18, 18), sp.star, Image::Shape::Star)
        ->raycastTarget = false;
    Text* title = UiFactory::text(s, "Title", L::bannerTitle, sp.name, L::bannerTitleSize, Color::white(),
                                  Text::HAlign::Left);
    title->bold = true;
    UiFactory::text(s, "Tagline", L::bannerTagline, sp.bannerLine, L::bannerTaglineSize, L::footerColor,
                    Text::HAlign::Left);
    ButtonStyle actionStyle;
    actionStyle.color = L::actionColor;
    actionStyle.borderColor = L::actionBorder;
    actionStyle.fontSize = L::bannerActionSize;
    actionStyle.cornerRadius = 36;
    UiFactory::button(s, "Action", L::bannerAction, sp.action, actionStyle);
    canvas->updateLayout();
    return root;
}

// Ring and close button share one corner, so the ring goes as soon as the card may close. With
// autoClose the button stays away even then.
void SponsorCard::refresh() {
    const bool closable = canClose();
    if (ringHolder_) ringHolder_->setActive(!closable);
    if (closeButton) closeButton->gameObject()->setActive(closable && !autoClose_);
    // Rounds up, so the number reaches 0 only at the end: 5.0 gives int(5.999) = 5, and 4.2 gives
    // int(5.199) = 5.
    if (countdown) countdown->setText(std::to_string(int(left_ + 0.999f)));
    // A card of 5 seconds with 2 left fills 0.4 of the ring; a total of 0, as in a headless run,
    // must not be divided by.
    if (ring) ring->setFillAmount(total_ > 0 ? left_ / total_ : 0);
}

void SponsorCard::update(float) {
    if (closed_) return;
    // The frame time passed in is ignored in favour of real time, as game time stands still under
    // the card. The clamp keeps the number and the ring from going below zero.
    if (left_ > 0) left_ = std::max(0.0f, left_ - Time::unscaledDeltaTime());
    refresh();
    // With cardSeconds 0 this already holds on the first update.
    if (left_ <= 0 && autoClose_) Close();
}

// Does not ask canClose itself: the callers see to it that the countdown is over.
void SponsorCard::Close() {
    if (closed_) return;
    // Set before anything else, so a second call does nothing and onDestroy does not report the
    // same card again as gone.
    closed_ = true;
    AdNetwork::CardClosed(coreId_);
    GameObject::Destroy(gameObject());
}

void SponsorCard::onDestroy() {
    if (keyListener_ >= 0) Input::removeListener(keyListener_);
    keyListener_ = -1;
    if (!closed_) {
        closed_ = true;
        // False because the card's object is already being destroyed and AdNetwork need not do it.
        AdNetwork::CardGone(coreId_, false);
    }
}

}  // namespace hp
