/*
 * Builds the pack shop once, refills it for each bullet and carries out the purchase. create()
 * lays out empty widgets, SetUp() picks the bullet and writes its texts and pictures, and a press
 * on a pack's button runs OnPurchase(). The chosen ballID links the last two: SetUp() stores it
 * and OnPurchase() credits that bullet, so SetUp() has to come before the shop is shown. Prices
 * and quantities are read from the pack arrays both for the labels and for the sale.
 */
#include "ui/SpecialBulletPurchasePopup.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "player/DataController.h"
#include "ui/BulletSlot.h"
#include "ui/PopupLayout.h"
#include "ui/SpecialBulletInfoHelper.h"
#include "ui/UIButtonSimple.h"
#include "ui/UiSound.h"

namespace hp {

namespace {
// The shop's places on its body, in design pixels.
struct PurchaseLayout {
    static constexpr RectSpec body = RectSpec::at(Anchor::Center, {0, 0}, {620, 700});
    static constexpr Color header = Color::rgb8(90, 150, 230);
    static constexpr RectSpec avatar = RectSpec::at(Anchor::Top, {0, -90}, {130, 130});
    static constexpr RectSpec desc = RectSpec::at(Anchor::Top, {0, -250}, {540, 90});
    static constexpr float descSize = 30;
    // The three packs side by side.
    static constexpr float packY = 190;
    // Wider than a pack by 16, which is the gap between neighbours; three packs span 2 * 186 + 170
    // = 542 of the body's 620.
    static constexpr float packPitch = 186;
    static constexpr Vec2 packSize{170, 230};
    static constexpr RectSpec packPicture = RectSpec::at(Anchor::Top, {0, -16}, {80, 80});
    static constexpr RectSpec packQuantity = RectSpec::at(Anchor::Top, {0, -104}, {160, 40});
    static constexpr RectSpec packPrice = RectSpec::at(Anchor::Bottom, {0, 12}, {150, 70});
    static constexpr float quantitySize = 34;
    static constexpr float priceSize = 34;
    static constexpr Color packBack = Color::rgb8(255, 239, 205);
    static constexpr RectSpec close = RectSpec::at(Anchor::TopRight, {16, 16}, {84, 84});
};
}  // namespace

SpecialBulletPurchasePopup* SpecialBulletPurchasePopup::create(GameObject* parent, const std::string& name) {
    using P = PurchaseLayout;
    using L = PopupLayout;
    Frame f = buildFrame(parent, name, P::body, P::header, "Shop");
    GameObject* c = f.content->gameObject();
    auto* p = f.root->addComponent<SpecialBulletPurchasePopup>();
    p->imgAvatar = UiFactory::image(c, "Avatar", P::avatar, Color::white());
    p->imgAvatar->raycastTarget = false;
    p->txtDesc = UiFactory::text(c, "Description", P::desc, "", P::descSize, L::messageColor);
    p->txtDesc->wrap = true;
    for (int i = 0; i < 3; ++i) {
        // The middle pack (i = 1) sits on the centre line and the others 186 to either side; the
        // height comes to 190 - 150 = 40 above the body's bottom.
        const RectSpec at = RectSpec::at(Anchor::Bottom, {(float(i) - 1) * P::packPitch, P::packY - 150}, P::packSize);
        Image* pack = UiFactory::panel(c, "Pack" + std::to_string(i + 1), at, P::packBack, 24, 4, L::panelBorder);
        pack->raycastTarget = false;
        p->packsAvatar[size_t(i)] = UiFactory::image(pack->gameObject(), "Picture", P::packPicture, Color::white());
        p->packsAvatar[size_t(i)]->raycastTarget = false;
        p->packsQuantityText[size_t(i)] =
            UiFactory::text(pack->gameObject(), "Quantity", P::packQuantity, "", P::quantitySize, L::messageColor);
        p->packsQuantityText[size_t(i)]->bold = true;
        // A copy, so the larger price text doesn't alter the shared green style.
        GameButtonStyle style = L::green;
        style.fontSize = P::priceSize;
        UIButtonSimple* buy = UIButtonSimple::create(pack->gameObject(), "Buy", P::packPrice, "", style);
        p->packsButton[size_t(i)] = buy;
        // The label belongs to the button; it stays blank until SetUp() writes the price into it.
        p->packsPriceText[size_t(i)] = buy->label;
        buy->onPress.addListener([p, i] { p->OnPurchase(i); });
    }
    GameButtonStyle round = L::red;
    round.round = true;
    round.fontSize = L::iconSize;
    p->btnOK = addButton(f, "Close", P::close, "\u2715", round);
    p->txtTitle = f.title;
    p->attachFrame(f);

    // The question is a sibling of the shop under the same parent, not a child of its frame, and
    // knows the shop as its ParentPopup.
    p->confirmPopup = SimplePopup::create(parent, name + "Confirm");
    p->confirmPopup->ParentPopup = p;
    p->confirmPopup->SetOnShown([] { UiSound::play("SfxPopupClose"); });
    p->confirmPopup->SetOnButtonYes([p] {
        // The question closes first, so it is already dismissed when the coin shop opens.
        p->confirmPopup->Hide();
        if (p->onOpenCoinShop) p->onOpenCoinShop();
    });
    p->confirmPopup->SetOnButtonNo([p] { p->confirmPopup->Hide(); });
    return p;
}

void SpecialBulletPurchasePopup::SetUp(int id) {
    // An unknown id falls back to index 0. This comes first because the lookups below and the
    // later purchase use ballID, not the id passed in.
    ballID = SpecialBulletInfoHelper::IsIndex(id) ? id : 0;
    const auto picture = Resources::loadTexture(SpecialBulletInfoHelper::GetAvatar(ballID));
    if (txtTitle) txtTitle->setText(SpecialBulletInfoHelper::GetName(ballID));
    if (imgAvatar) imgAvatar->setSprite(picture);
    if (txtDesc) txtDesc->setText(SpecialBulletInfoHelper::PackageDesc(ballID));
    // The labels are a snapshot of the pack arrays: after a change to a quantity or price, SetUp()
    // must run again or the text differs from what OnPurchase() charges.
    for (size_t i = 0; i < 3; ++i) {
        if (packsAvatar[i]) packsAvatar[i]->setSprite(picture);
        std::string quantity = "x";
        quantity += std::to_string(packsQuantity[i]);
        if (packsQuantityText[i]) packsQuantityText[i]->setText(quantity);
        if (packsPriceText[i]) packsPriceText[i]->setText(std::to_string(packsPrice[i]) + " \u25CF");
    }
}

// Checks everything before it changes anything, so an early return leaves coins and bullets as
// they were. Example: with 70 coins, pack 1 costs 69, leaves 1 coin and adds 9 bullets.
void SpecialBulletPurchasePopup::OnPurchase(int index) {
    if (index < 0 || index >= 3) return;
    DataController* data = DataController::Instance();
    if (!data) return;
    const int price = packsPrice[size_t(index)];
    // Coins equal to the price are enough. On a shortfall the shop isn't hidden, so it's still
    // there after the question is answered.
    if (data->Player.TotalCoin < price) {
        if (confirmPopup) confirmPopup->ShowUp("Not enough Coin. Do you want to purchase more Coin?", true);
        return;
    }
    data->Player.TotalCoin -= price;
    const int quantity = packsQuantity[size_t(index)];
    // The record is indexed by bullet type, not by shop index: Bomb is index 2 here but entry 16
    // there.
    const auto type = static_cast<size_t>(SpecialBulletInfoHelper::GetBubbleType(ballID));
    // A record too short for this type grows with zeros; for type 16 it becomes 17 entries long,
    // and existing counts are kept.
    if (data->Player.SpecialBullets.size() <= type) data->Player.SpecialBullets.resize(type + 1, 0);
    data->Player.SpecialBullets[type] += quantity;
    // The slot adds to the number it shows itself, not to the record's count.
    if (slot) slot->SetUp(slot->getNum() + quantity);
    // Saved only after both the payment and the credit, so the stored record holds the two
    // together.
    data->Save();
    Hide();
}

}  // namespace hp
