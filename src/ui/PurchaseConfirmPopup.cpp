/*
 * Builds a receipt popup once and refills it for later receipts. create lays out the frame, an
 * empty message, the picture, the count and an OK button, then hands the pointers to the
 * component. SetUp afterwards swaps picture and count in place, switching one Image between a
 * drawn coin and a texture.
 */
#include "ui/PurchaseConfirmPopup.h"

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

namespace hp {

PurchaseConfirmPopup* PurchaseConfirmPopup::create(GameObject* parent, const std::string& name) {
    using L = PopupLayout;
    using C = CoinShopLayout;
    Frame f = buildFrame(parent, name, C::confirmBody, C::confirmHeader, "Thank you!");
    GameObject* c = f.content->gameObject();
    Text* msg = UiFactory::text(c, "Message", RectSpec::at(Anchor::Top, {0, -110}, {460, 110}), "", L::captionSize + 4,
                                L::messageColor);
    msg->wrap = true;
    msg->bold = true;
    Image* avatar = CoinPicture::create(c, "Avatar", C::confirmAvatar.moved({0, -50}));
    Text* num = UiFactory::text(c, "Num", C::confirmNum.moved({0, -50}), "x1", C::confirmNumSize, L::messageColor);
    num->bold = true;
    auto* p = f.root->addComponent<PurchaseConfirmPopup>();
    p->txtContent = msg;
    p->avatar = avatar;
    p->txtNum = num;
    // The coin picture's first child, if there is one, is kept so SetUp can hide it over a
    // texture; calling front() on an empty list would be undefined.
    p->coinMark_ = avatar->gameObject()->transform().children().empty()
                       ? nullptr
                       : avatar->gameObject()->transform().children().front()->gameObject();
    p->btnOK = addButton(f, "OK", L::centerWide, "OK", L::green);
    p->attachFrame(f);
    return p;
}

void PurchaseConfirmPopup::SetUp(std::shared_ptr<Texture> spriteAvatar, int quantity) {
    // Tested before the move below, which leaves the parameter null and would make any picture
    // look like the coin.
    const bool coin = spriteAvatar == nullptr;
    avatar->sprite = std::move(spriteAvatar);
    // Both cases set all the looks, so a texture shown after a coin keeps no ellipse, gradient or
    // 5-wide border.
    avatar->shape = coin ? Image::Shape::Ellipse : Image::Shape::Rect;
    avatar->color = coin ? CoinShopLayout::coin : Color::white();
    avatar->useGradient = coin;
    avatar->borderWidth = coin ? 5.0f : 0.0f;
    if (coinMark_) coinMark_->setActive(coin);
    std::string num = "x";
    num += std::to_string(quantity);
    txtNum->setText(std::move(num));
}

}  // namespace hp
