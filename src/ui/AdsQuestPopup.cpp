/*
 * Builds an offer popup from a framed picture, a message and two buttons, then lets setIndex refit
 * it for each offer. The buttons are wired once to onOK and onCancer, which play a sound and run
 * whatever actions are stored at that moment. setIndex must therefore run before the popup is
 * shown for a new offer.
 */
#include "ui/AdsQuestPopup.h"

#include "platform/GameObject.h"
#include "platform/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "ui/CoinPicture.h"
#include "ui/CoinShopLayout.h"
#include "ui/PopupLayout.h"
#include "ui/UIButtonSimple.h"
#include "ui/UiSound.h"

namespace hp {

AdsQuestPopup* AdsQuestPopup::create(GameObject* parent, const std::string& name) {
    using L = PopupLayout;
    using C = CoinShopLayout;
    Frame f = buildFrame(parent, name, C::offerBody, C::offerHeader, "Free Coins");
    GameObject* c = f.content->gameObject();
    Image* pic = CoinPicture::create(c, "Picture", C::offerPicture);
    Text* msg = UiFactory::text(c, "Message", C::offerText,
                                "Watch a short video and get " + std::to_string(C::offerCoins) + " coins?",
                                L::messageSize, L::messageColor);
    msg->wrap = true;
    msg->bold = true;
    auto* p = f.root->addComponent<AdsQuestPopup>();
    p->picture = pic;
    // The mark is the picture's first child, so CoinPicture must create at least one.
    p->coinMark_ = pic->gameObject()->transform().children().front()->gameObject();
    p->txtContent = msg;
    p->btnYes = addButton(f, "Watch", L::leftWide, "\u25B6 Watch", L::green);
    p->btnNo = addButton(f, "No", L::rightWide, "No", L::grey);
    p->attachFrame(f);
    p->SetOnButtonYes([p] { p->onOK(); });
    p->SetOnButtonNo([p] { p->onCancer(); });
    return p;
}

void AdsQuestPopup::setIndex(int index, std::function<void()> okAction, std::function<void()> cancel) {
    std::shared_ptr<Texture> s;
    // An index outside the list and an empty entry both leave the texture null, which selects the
    // coin look.
    if (index >= 0 && index < static_cast<int>(sprites.size())) s = sprites[size_t(index)];
    // Decided before the move below, which empties the pointer and would make each picture look
    // like a coin.
    const bool coin = s == nullptr;
    picture->sprite = std::move(s);
    picture->color = coin ? CoinShopLayout::coin : Color::white();
    picture->useGradient = coin;
    picture->borderWidth = coin ? 5.0f : 0.0f;
    coinMark_->setActive(coin);
    okAct = std::move(okAction);
    cancelAct = std::move(cancel);
}

void AdsQuestPopup::onOK() {
    UiSound::play("SfxPopupYes");
    if (okAct) okAct();
}

void AdsQuestPopup::onCancer() {
    UiSound::play("SfxPopupNo");
    if (cancelAct) cancelAct();
}

void AdsQuestPopup::OnCloseButton() {
    // With a cancel action stored, closing is left to that action; without one the base class
    // closes the popup.
    if (cancelAct)
        onCancer();
    else
        SimplePopup::OnCloseButton();
}

}  // namespace hp
