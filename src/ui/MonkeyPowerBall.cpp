/*
 * Runs the monkey's corner of the level screen: power bar, bag of special balls and figure. A full
 * bar offers a random ball, which flies to the cannon once granted; a bag button loads a held ball
 * at once, or asks for an advert when none is held. The host is asked each time whether a ball may
 * go in, isFullPowerBallOfMonkey guards the offer, and held keeps the bag's counts. The figure is
 * a world object that follows a clear tap area on the canvas.
 */
#include "ui/MonkeyPowerBall.h"

#include <algorithm>
#include <string>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "platform/world/CharacterAnimator.h"
#include "services/AdManager.h"
#include "ui/ISpecialBulletHost.h"
#include "ui/MonkeyCharacter.h"
#include "ui/PowerBarMonkey.h"
#include "ui/SpecialBulletInfoHelper.h"
#include "ui/UIEnergyBar.h"
#include "ui/UiSound.h"

namespace hp {

using L = MonkeyPowerBallLayout;

MonkeyPowerBall* MonkeyPowerBall::create(GameObject* parent, ISpecialBulletHost* host) {
    RectTransform* holder = UiFactory::node(parent, "MonkeyPowerBall", RectSpec::stretch());
    auto* m = holder->gameObject()->addComponent<MonkeyPowerBall>();
    m->host_ = host;
    Instance = m;
    GameObject* root = holder->gameObject();
    auto glowTexture = Resources::loadTexture(std::string(L::glowPicture));
    // Makes a hidden count badge and hands its label back through the pointer. showHeld finds the
    // badge as the label's parent, so the label must stay directly inside it.
    auto badge = [](GameObject* parent, const RectSpec& spec, Text** label) {
        Image* b = UiFactory::image(parent, "Count", spec, L::badgeBack, Image::Shape::Ellipse);
        b->raycastTarget = false;
        *label = UiFactory::text(b->gameObject(), "Num", RectSpec::stretch(), "0", L::badgeTextSize);
        (*label)->bold = true;
        b->gameObject()->setActive(false);
    };

    // The bar's holder: the two glows behind the bar, then the bar with the offered ball on its top.
    GameObject* barHolder = UiFactory::node(root, "PowerBarHolder", L::bar)->gameObject();
    const float g = L::barGlowMargin;
    m->lightFill1 = UiFactory::image(barHolder, "LightFill1", RectSpec::stretch(-g, -g, -g, -g), L::glow);
    const RectSpec offerAt{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, L::offerRise}, {L::offerSize, L::offerSize}};
    m->lightFill2 = UiFactory::image(barHolder, "LightFill2", offerAt.sized({L::glowSize, L::glowSize}), L::glow);
    for (Image* gl : {m->lightFill1, m->lightFill2}) {
        gl->setSprite(glowTexture);
        gl->raycastTarget = false;
        gl->gameObject()->setActive(false);
    }
    Image* fill = UiFactory::fillBar(barHolder, "PowerBarMonkey", RectSpec::stretch(), L::barBack, L::barFill, 0);
    fill->fillMethod = Image::FillMethod::Vertical;
    fill->fillOrigin = Image::FillOrigin::Bottom;
    // fillBar returns the inner fill; its parent is the bar itself, which carries the energy bar
    // and the button.
    GameObject* bar = fill->transform()->parent()->gameObject();
    m->powerUpBarMonkey = bar->addComponent<UIEnergyBar>();
    m->powerUpBarMonkey->setUp(fill, nullptr, 0);
    if (auto* back = bar->getComponent<Image>()) back->raycastTarget = true;  // the bar takes taps
    m->barButton = bar->addComponent<Button>();
    m->barButton->onClick.addListener([m] { m->clickPowerBallOfMonkey(); });
    // A tap on the offered ball is a tap on the bar.
    m->offerPicture = UiFactory::image(bar, "Offer", offerAt, Color::white());
    m->offerPicture->gameObject()->setActive(false);

    // The monkey: a transparent tap area that the drawn figure follows, with the count of held balls.
    Image* area = UiFactory::image(root, "Monkey", L::monkey, Color::clear());
    m->animMonkey = area->rectTransform();
    area->gameObject()->addComponent<Button>()->onClick.addListener([m] { m->clickBagOfMonkey(); });
    badge(area->gameObject(), L::heldBadge, &m->heldCount);
    area->gameObject()->setActive(false);  // shown by its entrance
    // The figure has no parent, so it does not go away with this component's object; onDestroy has
    // to remove it. The id is kept because a lookup by id can tell when the figure is already
    // gone, which a bare pointer cannot.
    GameObject* fig = MonkeyCharacter::create();
    m->figure = fig->getComponent<CharacterAnimator>();
    m->figure->setSorting("Default", L::figureOrder);
    m->figureId_ = fig->instanceId();
    fig->setActive(false);

    // The bag: five buttons sliding out to the left of the monkey.
    RectTransform* bag = UiFactory::node(root, "Bag", RectSpec::at(Anchor::BottomRight, {L::bagX, L::bagY}, {10, 10}));
    m->powerBarMonkeyField = bag->gameObject()->addComponent<PowerBarMonkey>();
    RectTransform* content = UiFactory::node(bag->gameObject(), "Content", RectSpec::stretch());
    m->powerBarMonkeyField->content = content->gameObject();
    // The index i ties bagTypes, held, bagCounts and bagButtons together, so all must keep the
    // same order. Button i stands i pitches to the left of the first.
    for (size_t i = 0; i < bagTypes.size(); ++i) {
        const BubbleType type = bagTypes[i];
        const RectSpec at = RectSpec::at(Anchor::Center, {-float(i) * L::bagPitch, 0}, {L::bagButton, L::bagButton});
        Image* back = UiFactory::image(content->gameObject(), std::string("Bag") + std::string(BubbleTypeName(type)), at,
                                       L::bagBack, Image::Shape::Ellipse);
        Image* pic = UiFactory::image(back->gameObject(), "Picture", RectSpec::stretch(6, 6, 6, 6), Color::white());
        pic->setSprite(Resources::loadTexture(SpecialBulletInfoHelper::GetAvatar(type)));
        pic->raycastTarget = false;
        Text* count = nullptr;
        badge(back->gameObject(), RectSpec::at(Anchor::Center, L::bagBadgeOffset, L::bagBadgeSize), &count);
        m->bagCounts.push_back(count);
        auto* b = back->gameObject()->addComponent<Button>();
        b->onClick.addListener([m, type] { m->clickBagPowerBall(type); });
        m->bagButtons.push_back(b);
        m->powerBarMonkeyField->widgets.push_back(back->rectTransform());
    }
    // setUpWidgets has to see the buttons at their spread places; only after it are they all
    // gathered at the origin.
    m->powerBarMonkeyField->setUpWidgets();
    for (RectTransform* w : m->powerBarMonkeyField->widgets) w->setAnchoredPosition({0, 0});

    m->powerBallEffect = UiFactory::image(root, "PowerBallEffect",
                                          RectSpec::at(Anchor::BottomLeft, {0, 0}, {L::offerSize, L::offerSize}),
                                          Color::white());
    m->powerBallEffect->raycastTarget = false;
    m->powerBallEffect->gameObject()->setActive(false);
    return m;
}

// Shows the figure only while its tap area is visible and there is a main camera, then stands it
// on the middle of the area's lower edge.
void MonkeyPowerBall::placeFigure() {
    GameObject* fig = GameObject::findById(figureId_);
    if (!fig) return;
    const bool show = animMonkey && animMonkey->gameObject()->activeInHierarchy();
    Camera* cam = Camera::main();
    if (fig->activeSelf() != (show && cam)) fig->setActive(show && cam);
    if (!show || !cam) return;
    animMonkey->applyLayoutUpwards();
    const Rect r = animMonkey->screenBounds();
    fig->transform().setPosition(cam->screenToWorld({r.x + r.w * 0.5f, r.y}));
    // Turns a height in screen pixels into a world scale: a figureHeight of 275 at 100 pixels per
    // unit would give 275 / 2.75 / 100 = 1, and the monkey's 2.75 units then cover 275 pixels.
    fig->transform().setLocalScale(L::figureHeight / MonkeyCharacter::kHeight / cam->pixelsPerUnit());
}

void MonkeyPowerBall::lateUpdate(float) { placeFigure(); }

void MonkeyPowerBall::onDestroy() {
    if (Instance == this) Instance = nullptr;
    if (GameObject* fig = GameObject::findById(figureId_)) GameObject::Destroy(fig);
    figure = nullptr;
}

void MonkeyPowerBall::UpdateCombo(float value) {
    if (powerUpBarMonkey) powerUpBarMonkey->UpdateValue(value);
    effectIncPowerBall();
}

void MonkeyPowerBall::UpdateCombo(int value, int /*specialBullet*/) {
    // Five steps fill the bar: 3 gives 0.6, and 5 or more gives 1. A negative value leaves the bar
    // alone. Unlike the other overload this one does not flash the glow, so it also serves to
    // empty the bar.
    if (powerUpBarMonkey && value >= 0) powerUpBarMonkey->UpdateValue(std::min(1.0f, float(value) / 5.0f));
}

void MonkeyPowerBall::effectIncPowerBall() {
    // An active glow means a flash is running or the bar is full, so a further rise starts no
    // second one.
    if (!lightFill1 || lightFill1->gameObject()->activeSelf()) return;
    Image* g = lightFill1;
    g->gameObject()->setActive(true);
    g->color = L::glow.withAlpha(0);
    // Two loops of 0.5 s fade the glow in and out again. If the bar became full meanwhile, the
    // glow belongs to the full effect and stays on.
    UiTweens::fade(g, L::glow.a, 0.5f).setLoops(2, LoopType::Yoyo).setTarget(gameObject()).onKill([this, g] {
        if (!isFullPowerBallOfMonkey) g->gameObject()->setActive(false);
    });
}

void MonkeyPowerBall::playAnimMonkeyReady() {
    if (!animMonkey) return;
    // The present position is taken as the landing place, so the area must be at rest when this is
    // called.
    monkeyHome_ = animMonkey->anchoredPosition();
    animMonkey->setAnchoredPosition(monkeyHome_ + L::entranceFrom);
    animMonkey->gameObject()->setActive(true);
    UpdateCombo(0, 0);
    placeFigure();
    if (figure) {  // standing still in the air until it lands
        figure->clearTracks();
        figure->advance(0);
    }
    RectTransform* rt = animMonkey;
    const Vec2 from = monkeyHome_ + L::entranceFrom, to = monkeyHome_;
    Tweens::to(0.0f, 1.0f, L::jumpSeconds, [rt, from, to](float t) {
        Vec2 p = from + (to - from) * t;
        // A parabola over the straight path: 4t(1 - t) is 0 at both ends, 0.75 at a quarter and 1
        // half way, so jumpHeight is the top of the arc.
        p.y += L::jumpHeight * 4 * t * (1 - t);
        rt->setAnchoredPosition(p);
    }).setEase(Ease::Linear).setTarget(gameObject()).onComplete([this] {
        if (!figure) return;
        figure->setAnimation(0, MonkeyCharacter::readyAnimation(), false);
        figure->setAnimation(1, MonkeyCharacter::idleAnimation(), true);
    });
}

void MonkeyPowerBall::showEffectFullPowerMonkey() {
    // The second glow marks the offer as already made; a repeated call must not draw another ball
    // while one is on show.
    if (!lightFill2 || lightFill2->gameObject()->activeSelf()) return;
    isFullPowerBallOfMonkey = true;
    lightFill1->gameObject()->setActive(true);
    lightFill1->color = L::glow;
    lightFill2->gameObject()->setActive(true);
    lightFill2->color = L::glow.withAlpha(0);
    Transform* t = lightFill2->transform();
    t->setLocalScale(1.0f);
    // These loops never end by themselves, so their handles are kept for
    // clearEffectFullPowerMonkey to stop them.
    glowScale_ = Tweens::scale(t, L::glowScale, 0.8f).setLoops(-1, LoopType::Yoyo).setTarget(gameObject());
    glowFade_ = UiTweens::fade(lightFill2, L::glow.a, 1.0f).setLoops(-1, LoopType::Yoyo).setTarget(gameObject());
    // A kind of the bag: every one of them has a picture.
    powerBallType = bagTypes[size_t(Random::range(0, int(bagTypes.size())))];
    offerPicture->setSprite(Resources::loadTexture(SpecialBulletInfoHelper::GetAvatar(powerBallType)));
    offerPicture->gameObject()->setActive(true);
}

void MonkeyPowerBall::clearEffectFullPowerMonkey() {
    isFullPowerBallOfMonkey = false;
    glowScale_.kill();
    glowFade_.kill();
    for (Image* g : {lightFill1, lightFill2})
        if (g) g->gameObject()->setActive(false);
    if (lightFill2) lightFill2->transform()->setLocalScale(1.0f);
    if (offerPicture) offerPicture->gameObject()->setActive(false);
    UpdateCombo(0, 0);
}

void MonkeyPowerBall::clickPowerBallOfMonkey() {
    if (!host_ || !host_->CanShootNow() || !isFullPowerBallOfMonkey) return;
    AdManager* ads = AdManager::Instance;
    if (!ads) {
        switchNewPowerBall();
        return;
    }
    // The offer can be granted by the reward callback and by the one passed to the show call; the
    // first to arrive clears the full flag, and switchNewPowerBall then turns the second away.
    ads->setCallBackInterstitalPickPowerBall(gameObject(), [this](ResultAdsPowerBall r) { callBackHandlerPickPowerBall(r); });
    ads->ShowInterstitialPickPowerBall([this] { switchNewPowerBall(); });
}

void MonkeyPowerBall::callBackHandlerPickPowerBall(ResultAdsPowerBall result) {
    if (result == ResultAdsPowerBall::AdsRewarded) switchNewPowerBall();
}

void MonkeyPowerBall::switchNewPowerBall() {
    if (!host_ || !host_->CanShootNow() || !isFullPowerBallOfMonkey) return;
    host_->CountSpecialBall();
    host_->RestartPowerBar();
    const BubbleType type = powerBallType;
    clearEffectFullPowerMonkey();
    // The ball flies from the bar to the cannon, then goes in.
    Image* fx = powerBallEffect;
    RectTransform* rt = fx->rectTransform();
    RectTransform* barRt = powerUpBarMonkey->gameObject()->getComponent<RectTransform>();
    barRt->applyLayoutUpwards();
    rt->applyLayoutUpwards();
    const Vec2 half{L::offerSize * 0.5f, L::offerSize * 0.5f};
    // The effect is placed by its lower left corner, so half its size comes off both centres: a
    // bar centred at 300, 200 with a ball of 80 starts at 260, 160.
    const Vec2 from = barRt->screenBounds().center() - half, to = L::cannonPoint - half;
    fx->setSprite(Resources::loadTexture(SpecialBulletInfoHelper::GetAvatar(type)));
    rt->setAnchoredPosition(from);
    fx->gameObject()->setActive(true);
    Sequence seq = Tweens::sequence();
    // Shooting may have become impossible during the flight, so the host is asked once more on
    // arrival, and the sound plays only if it takes the ball. The kind was copied above, since a
    // new offer may change powerBallType meanwhile.
    seq.appendInterval(L::flightWait)
        .append(Tweens::to(from, to, L::flightSeconds, [rt](Vec2 v) { rt->setAnchoredPosition(v); }))
        .appendCallback([this, fx, type] {
            fx->gameObject()->setActive(false);
            if (host_ && host_->CanShootNow() && host_->LoadSpecialBall(type)) UiSound::play("SfxPowerUpAdd");
        });
    seq.setTarget(fx->gameObject());
}

void MonkeyPowerBall::clickBagOfMonkey() {
    if (!host_ || !host_->CanShootNow() || !powerBarMonkeyField) return;
    powerBarMonkeyField->Toggle();
}

int MonkeyPowerBall::heldOf(BubbleType type) const {
    for (size_t i = 0; i < bagTypes.size(); ++i)
        if (bagTypes[i] == type) return held[i];
    return 0;
}

// The list is indexed by the number of the bubble type, not by the place in the bag. Types past
// its end and negative counts become 0.
void MonkeyPowerBall::SetUpHeld(const std::vector<int32_t>& specialBullets) {
    for (size_t i = 0; i < bagTypes.size(); ++i) {
        const size_t t = size_t(bagTypes[i]);
        held[i] = t < specialBullets.size() ? std::max(0, int(specialBullets[t])) : 0;
    }
    showHeld();
}

bool MonkeyPowerBall::GiveBack(BubbleType type) {
    for (size_t i = 0; i < bagTypes.size(); ++i)
        if (bagTypes[i] == type) {
            ++held[i];
            showHeld();
            return true;
        }
    return false;
}

// Must follow each change of held. Kinds with 0 lose their badge, and the monkey's own badge shows
// the sum, so 2, 0, 1, 0, 0 gives 3.
void MonkeyPowerBall::showHeld() {
    int total = 0;
    for (size_t i = 0; i < bagTypes.size() && i < bagCounts.size(); ++i) {
        total += held[i];
        bagCounts[i]->setText(std::to_string(held[i]));
        bagCounts[i]->transform()->parent()->gameObject()->setActive(held[i] > 0);
    }
    if (heldCount) {
        heldCount->setText(std::to_string(total));
        heldCount->transform()->parent()->gameObject()->setActive(total > 0);
    }
}

void MonkeyPowerBall::clickBagPowerBall(BubbleType type) {
    // A held ball (a boost of the level) goes in at once, without an advert.
    for (size_t i = 0; i < bagTypes.size(); ++i) {
        if (bagTypes[i] != type || held[i] <= 0) continue;
        // With a ball in stock the click ends here even when the cannon is busy; it does not fall
        // through to the advert.
        if (!host_ || host_->IsCannonBusy() || !host_->CanShootNow()) return;
        --held[i];
        showHeld();
        // The ball was taken off the count before the host was asked, so a refusal has to put it
        // back.
        if (!host_->LoadSpecialBall(type)) {
            ++held[i];
            showHeld();
            return;
        }
        if (powerBarMonkeyField && powerBarMonkeyField->isOpen()) powerBarMonkeyField->Hide();
        return;
    }
    // A new request for an advert: the flag lets one reward through, and the kind is remembered
    // because the result comes later.
    isInstertitalPowerBallLoaded = false;
    powerBallTypeForCallBack = type;
    AdManager* ads = AdManager::Instance;
    if (!ads) return;
    ads->setCallBackInterstitalPowerBall(gameObject(), [this](ResultAdsPowerBall r) { callBackHandlerPowerBall(r); });
    ads->ShowInterstitialPowerBall();
}

void MonkeyPowerBall::callBackHandlerPowerBall(ResultAdsPowerBall result) {
    if (host_) host_->HideNoInternet();
    // Set after the first reward, so a repeated result for the same click gives no second ball.
    if (isInstertitalPowerBallLoaded) return;
    if (result == ResultAdsPowerBall::AdsFailedToLoad) {
        if (host_) host_->ShowToast("Failed to load Video!");
        return;
    }
    if (result != ResultAdsPowerBall::AdsRewarded) return;
    switchPowerBall(powerBallTypeForCallBack);
    isInstertitalPowerBallLoaded = true;
}

// Counts the ball only when the host has taken it, so a refused one is not tallied.
void MonkeyPowerBall::switchPowerBall(BubbleType type) {
    // Only while a ball may be shot; the bag closes either way.
    if (host_ && host_->CanShootNow() && host_->LoadSpecialBall(type)) host_->CountSpecialBall();
    if (powerBarMonkeyField && powerBarMonkeyField->isOpen()) powerBarMonkeyField->Hide();
}

}  // namespace hp
