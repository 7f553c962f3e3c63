#include "ui/MonkeyPowerBall.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "services/AdManager.h"
#include "ui/ISpecialBulletHost.h"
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

    // The bar with its two glows behind it and the offered ball on it.
    m->lightFill1 = UiFactory::image(root, "LightFill1", L::bar.sized(L::glowSize), L::glow, Image::Shape::RoundedRect);
    m->lightFill2 = UiFactory::image(root, "LightFill2", L::bar.sized(L::glowSize), L::glow, Image::Shape::RoundedRect);
    for (Image* g : {m->lightFill1, m->lightFill2}) {
        g->raycastTarget = false;
        g->gameObject()->setActive(false);
    }
    Image* fill = UiFactory::fillBar(root, "PowerBarMonkey", L::bar, L::barBack, L::barFill, 0);
    GameObject* bar = fill->transform()->parent()->gameObject();
    m->powerUpBarMonkey = bar->addComponent<UIEnergyBar>();
    m->powerUpBarMonkey->setUp(fill, nullptr, 0);
    if (auto* back = bar->getComponent<Image>()) back->raycastTarget = true;  // the bar takes taps
    m->barButton = bar->addComponent<Button>();
    m->barButton->onClick.addListener([m] { m->clickPowerBallOfMonkey(); });
    m->offerPicture = UiFactory::image(bar, "Offer", RectSpec::at(Anchor::Center, {0, 0}, {L::offerSize, L::offerSize}),
                                       Color::white());
    m->offerPicture->raycastTarget = false;
    m->offerPicture->gameObject()->setActive(false);

    // The monkey: a round head with ears and a face, drawn by the canvas.
    Image* head = UiFactory::image(root, "Monkey", L::monkey, L::fur, Image::Shape::Ellipse);
    m->animMonkey = head->rectTransform();
    for (float side : {-1.0f, 1.0f}) {
        Image* ear = UiFactory::image(head->gameObject(), side < 0 ? "EarLeft" : "EarRight",
                                      RectSpec::at(Anchor::Center, {side * 62, 16}, {44, 44}), L::fur, Image::Shape::Ellipse);
        ear->raycastTarget = false;
        Image* inner = UiFactory::image(ear->gameObject(), "Inner", RectSpec::stretch(10, 10, 10, 10), L::face,
                                        Image::Shape::Ellipse);
        inner->raycastTarget = false;
    }
    Image* face = UiFactory::image(head->gameObject(), "Face", RectSpec::at(Anchor::Center, {0, -14}, {96, 80}),
                                   L::face, Image::Shape::Ellipse);
    face->raycastTarget = false;
    for (float side : {-1.0f, 1.0f}) {
        Image* eye = UiFactory::image(head->gameObject(), "Eye", RectSpec::at(Anchor::Center, {side * 20, 8}, {18, 22}),
                                      Color::rgb8(40, 30, 20), Image::Shape::Ellipse);
        eye->raycastTarget = false;
    }
    Image* mouth = UiFactory::image(head->gameObject(), "Mouth", RectSpec::at(Anchor::Center, {0, -34}, {36, 12}),
                                    Color::rgb8(140, 60, 40), Image::Shape::RoundedRect);
    mouth->raycastTarget = false;
    head->gameObject()->addComponent<Button>()->onClick.addListener([m] { m->clickBagOfMonkey(); });
    head->gameObject()->setActive(false);  // shown by its entrance

    // The bag: five buttons sliding out to the left of the monkey.
    RectTransform* bag = UiFactory::node(root, "Bag", RectSpec::at(Anchor::BottomRight, {-105, L::bagY}, {10, 10}));
    m->powerBarMonkeyField = bag->gameObject()->addComponent<PowerBarMonkey>();
    RectTransform* content = UiFactory::node(bag->gameObject(), "Content", RectSpec::stretch());
    m->powerBarMonkeyField->content = content->gameObject();
    for (size_t i = 0; i < bagTypes.size(); ++i) {
        const BubbleType type = bagTypes[i];
        const RectSpec at = RectSpec::at(Anchor::Center, {-float(i) * L::bagPitch, 0}, {L::bagButton, L::bagButton});
        Image* back = UiFactory::image(content->gameObject(), std::string("Bag") + std::string(BubbleTypeName(type)), at,
                                       L::bagBack, Image::Shape::Ellipse);
        Image* pic = UiFactory::image(back->gameObject(), "Picture", RectSpec::stretch(6, 6, 6, 6), Color::white());
        pic->setSprite(Resources::loadTexture(SpecialBulletInfoHelper::GetAvatar(type)));
        pic->raycastTarget = false;
        auto* b = back->gameObject()->addComponent<Button>();
        b->onClick.addListener([m, type] { m->clickBagPowerBall(type); });
        m->bagButtons.push_back(b);
        m->powerBarMonkeyField->widgets.push_back(back->rectTransform());
    }
    m->powerBarMonkeyField->setUpWidgets();
    for (RectTransform* w : m->powerBarMonkeyField->widgets) w->setAnchoredPosition({0, 0});

    m->powerBallEffect = UiFactory::image(root, "PowerBallEffect",
                                          RectSpec::at(Anchor::BottomLeft, {0, 0}, {L::offerSize, L::offerSize}),
                                          Color::white());
    m->powerBallEffect->raycastTarget = false;
    m->powerBallEffect->gameObject()->setActive(false);
    return m;
}

void MonkeyPowerBall::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MonkeyPowerBall::UpdateCombo(float value) {
    if (powerUpBarMonkey) powerUpBarMonkey->UpdateValue(value);
    effectIncPowerBall();
}

void MonkeyPowerBall::effectIncPowerBall() {
    if (!lightFill1 || lightFill1->gameObject()->activeSelf()) return;
    Image* g = lightFill1;
    g->gameObject()->setActive(true);
    g->color = L::glow.withAlpha(0);
    UiTweens::fade(g, L::glow.a, 0.5f).setLoops(2, LoopType::Yoyo).setTarget(gameObject()).onKill([this, g] {
        if (!isFullPowerBallOfMonkey) g->gameObject()->setActive(false);
    });
}

void MonkeyPowerBall::playAnimMonkeyReady() {
    if (!animMonkey) return;
    monkeyHome_ = animMonkey->anchoredPosition();
    animMonkey->setAnchoredPosition(monkeyHome_ + L::entranceFrom);
    animMonkey->gameObject()->setActive(true);
    UpdateCombo(0);
    RectTransform* rt = animMonkey;
    const Vec2 from = monkeyHome_ + L::entranceFrom, to = monkeyHome_;
    Tweens::to(0.0f, 1.0f, L::jumpSeconds, [rt, from, to](float t) {
        Vec2 p = from + (to - from) * t;
        p.y += L::jumpHeight * 4 * t * (1 - t);
        rt->setAnchoredPosition(p);
    }).setEase(Ease::Linear).setTarget(gameObject());
}

void MonkeyPowerBall::showEffectFullPowerMonkey() {
    if (!lightFill2 || lightFill2->gameObject()->activeSelf()) return;
    isFullPowerBallOfMonkey = true;
    lightFill1->gameObject()->setActive(true);
    lightFill1->color = L::glow;
    lightFill2->gameObject()->setActive(true);
    lightFill2->color = L::glow.withAlpha(0);
    Transform* t = lightFill2->transform();
    t->setLocalScale(1.0f);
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
    UpdateCombo(0);
}

void MonkeyPowerBall::clickPowerBallOfMonkey() {
    if (!host_ || !host_->CanShootNow() || !isFullPowerBallOfMonkey) return;
    AdManager* ads = AdManager::Instance;
    if (!ads) {
        switchNewPowerBall();
        return;
    }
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
    const Vec2 from = barRt->screenBounds().center() - half, to = L::cannonPoint - half;
    fx->setSprite(Resources::loadTexture(SpecialBulletInfoHelper::GetAvatar(type)));
    rt->setAnchoredPosition(from);
    fx->gameObject()->setActive(true);
    Sequence seq = Tweens::sequence();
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

void MonkeyPowerBall::clickBagPowerBall(BubbleType type) {
    isInstertitalPowerBallLoaded = false;
    powerBallTypeForCallBack = type;
    AdManager* ads = AdManager::Instance;
    if (!ads) return;
    ads->setCallBackInterstitalPowerBall(gameObject(), [this](ResultAdsPowerBall r) { callBackHandlerPowerBall(r); });
    ads->ShowInterstitialPowerBall();
}

void MonkeyPowerBall::callBackHandlerPowerBall(ResultAdsPowerBall result) {
    if (host_) host_->HideNoInternet();
    if (isInstertitalPowerBallLoaded) return;
    if (result == ResultAdsPowerBall::AdsFailedToLoad) {
        if (host_) host_->ShowToast("Failed to load Video!");
        return;
    }
    if (result != ResultAdsPowerBall::AdsRewarded) return;
    switchPowerBall(powerBallTypeForCallBack);
    isInstertitalPowerBallLoaded = true;
}

void MonkeyPowerBall::switchPowerBall(BubbleType type) {
    // Only while a ball may be shot; the bag closes either way.
    if (host_ && host_->CanShootNow() && host_->LoadSpecialBall(type)) host_->CountSpecialBall();
    if (powerBarMonkeyField && powerBarMonkeyField->isOpen()) powerBarMonkeyField->Hide();
}

}  // namespace hp
