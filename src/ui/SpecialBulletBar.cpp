/*
 * Builds the panel of special bullet slots with its power bar, flying star and two shop popups,
 * and keeps them up to date. create makes everything once and publishes the bar as Instance.
 * Afterwards updateValueSlots passes counts to the slots, SetSlotsEnabled shades them, and
 * UpdatePower moves the power bar. A press on a slot goes to the slot itself, while its "+" badge
 * leads through OpenShop to the purchase popup and from there to the coin shop.
 */
#include "ui/SpecialBulletBar.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/CoinFillPopup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "ui/BulletSlot.h"
#include "ui/SpecialBulletBarLayout.h"
#include "ui/SpecialBulletInfoHelper.h"
#include "ui/SpecialBulletPurchasePopup.h"
#include "ui/UIEnergyBar.h"

namespace hp {

using L = SpecialBulletBarLayout;

namespace {
// The centre of slot i on the panel (bottom-left anchored).
Vec2 slotCentre(int i) {
    const int row = i / L::perRow;
    const int inRow = i % L::perRow;
    // The first row is taken as full and the second as holding all the rest, so the sum fits a
    // slot list of one full row or two rows.
    const int rowCount = row == 0 ? L::perRow : int(L::slotTypes.size()) - L::perRow;
    const float width = L::panel.sizeDelta.x;
    // Centres the row on the panel: three slots stand at -1, 0 and 1 pitches from the middle, two
    // at -0.5 and 0.5.
    const float x = width * 0.5f + (float(inRow) - float(rowCount - 1) * 0.5f) * L::columnPitch;
    return {x, L::firstRowY - float(row) * L::rowPitch};
}
}  // namespace

SpecialBulletBar* SpecialBulletBar::create(GameObject* parent, ISpecialBulletHost* host, GameObject* popupParent) {
    RectTransform* holder = UiFactory::node(parent, "SpecialBulletBar", RectSpec::stretch());
    auto* bar = holder->gameObject()->addComponent<SpecialBulletBar>();
    bar->host_ = host;
    Instance = bar;
    Image* panel = UiFactory::panel(holder->gameObject(), "Panel", L::panel, L::panelColor, L::panelCorner, 3,
                                    L::panelBorder);
    panel->raycastTarget = false;
    bar->panel = panel->rectTransform();
    GameObject* p = panel->gameObject();

    Image* fill = UiFactory::fillBar(p, "PowerBar", L::powerBar, L::powerBack, L::powerFill, 0);
    bar->powerBar = fill->transform()->parent()->gameObject()->addComponent<UIEnergyBar>();
    bar->powerBar->setUp(fill, nullptr, 0);

    for (size_t i = 0; i < L::slotTypes.size(); ++i) {
        const BubbleType type = L::slotTypes[i];
        // The cell is placed by its lower left corner, so half a slot is taken off the centre: a
        // centre of (100, 80) and a size of 60 give (70, 50).
        const RectSpec cell = RectSpec::at(Anchor::BottomLeft, slotCentre(int(i)) - Vec2{L::slotSize, L::slotSize} * 0.5f,
                                           {L::slotSize, L::slotSize});
        Image* back = UiFactory::image(p, std::string("Slot") + std::string(BubbleTypeName(type)), cell, L::slotBack,
                                       Image::Shape::Ellipse);
        auto* slot = back->gameObject()->addComponent<BulletSlot>();
        slot->Type = type;
        slot->index = int(i);
        slot->host = host;
        slot->avatar = UiFactory::image(back->gameObject(), "Avatar", RectSpec::stretch(2, 2, 2, 2), Color::white());
        slot->avatar->setSprite(Resources::loadTexture(SpecialBulletInfoHelper::GetAvatar(type)));
        slot->avatar->raycastTarget = false;
        Image* shade = UiFactory::image(back->gameObject(), "Shade", RectSpec::stretch(), L::shade, Image::Shape::Ellipse);
        // The shade is only a picture: presses pass through it to the slot's button.
        shade->raycastTarget = false;
        shade->gameObject()->setActive(false);
        // Filled in the same order as slots, one shade for each.
        bar->shades_.push_back(shade->gameObject());
        auto* button = back->gameObject()->addComponent<Button>();
        // The slot sits on the same object as the button, so the captured pointer lives as long as
        // the listener.
        button->onClick.addListener([slot] { slot->OnSelect(); });

        const RectSpec badge = RectSpec::at(Anchor::Center, L::badgeOffset, L::badgeSize);
        Image* count = UiFactory::image(back->gameObject(), "Count", badge, L::countBack, Image::Shape::Ellipse);
        count->raycastTarget = false;
        slot->txtNum = UiFactory::text(count->gameObject(), "Num", RectSpec::stretch(), "0", L::badgeTextSize);
        slot->txtNum->bold = true;
        Image* plus = UiFactory::image(back->gameObject(), "Plus", badge, L::plusBack, Image::Shape::Ellipse);
        UiFactory::text(plus->gameObject(), "Label", RectSpec::stretch(), "+", L::badgeTextSize + 4)->bold = true;
        // The "+" opens the shop of the sold kinds; the others' badge only marks the slot as empty.
        if (SpecialBulletInfoHelper::IsIndex(SpecialBulletInfoHelper::GetIndex(type))) {
            plus->gameObject()->addComponent<Button>()->onClick.addListener([bar, slot] { bar->OpenShop(*slot); });
        } else {
            // A press here falls through to the slot's own button.
            plus->raycastTarget = false;
        }
        slot->btnPlus = plus->gameObject();
        // Starts at zero, after the number and the badge are set; updateValueSlots brings the real
        // counts.
        slot->SetUp(0);
        bar->slots.push_back(slot);
    }

    bar->star = UiFactory::image(p, "Star", RectSpec::at(Anchor::BottomLeft, {0, 0}, {L::starSize, L::starSize}),
                                 L::starColor, Image::Shape::Star);
    bar->star->raycastTarget = false;
    bar->star->gameObject()->setActive(false);

    // Without a popup parent the popups hang under the bar itself.
    GameObject* popups = popupParent ? popupParent : holder->gameObject();
    bar->purchasePopup = SpecialBulletPurchasePopup::create(popups, "SpecialBulletPurchase");
    // Too few coins for a pack: "yes" opens the coin shop, whose free-coins advert can pay for it.
    bar->coinShop = CoinFillPopup::create(popups, "SpecialBulletCoinShop");
    // The pointer is copied into the action, so changing coinShop later does not redirect it.
    bar->purchasePopup->onOpenCoinShop = [shop = bar->coinShop] { shop->ShowUp(); };
    return bar;
}

void SpecialBulletBar::onDestroy() {
    // A newer bar may already have taken Instance, and then it must stay.
    if (Instance == this) Instance = nullptr;
}

void SpecialBulletBar::updateValueSlots(const std::vector<int32_t>& counts) {
    for (BulletSlot* s : slots) {
        const auto t = static_cast<size_t>(s->Type);
        // counts is indexed by the bubble type's value, not by slot position. A type past the end
        // shows 0: value 9 in a list of 8, for example.
        s->SetUp(t < counts.size() ? counts[t] : 0);
    }
}

BulletSlot* SpecialBulletBar::getBulletSlot(int i) const {
    // Null for an index out of range; FlyStar uses this to check its slot.
    return i >= 0 && i < int(slots.size()) ? slots[size_t(i)] : nullptr;
}

BulletSlot* SpecialBulletBar::slotOf(BubbleType type) const {
    for (BulletSlot* s : slots)
        if (s->Type == type) return s;
    return nullptr;
}

void SpecialBulletBar::SetSlotsEnabled(bool on) {
    slotsEnabled_ = on;
    // Only the look changes here. The buttons stay wired, and slotsEnabled_ holds the state.
    for (GameObject* s : shades_) s->setActive(!on);
}

void SpecialBulletBar::UpdatePower(float fill) {
    if (powerBar) powerBar->UpdateValue(fill);
}

void SpecialBulletBar::FlyStar(int slot, std::function<void()> act) {
    if (!star || !getBulletSlot(slot)) {
        // With no star or no such slot the action still runs, at once, so the caller's next step
        // is not lost.
        if (act) act();
        return;
    }
    RectTransform* st = star->rectTransform();
    const Vec2 half{L::starSize * 0.5f, L::starSize * 0.5f};
    // Starts 24 in from the panel's right edge and 20 below its top. On a 600 by 200 panel the
    // star's centre is (576, 180), and half its size comes off because it is placed by its corner.
    const Vec2 from = Vec2{L::panel.sizeDelta.x - 24, L::panel.sizeDelta.y - 20} - half;
    const Vec2 to = slotCentre(slot) - half;
    // There is one star, so a new flight first stops the one under way.
    Tweens::kill(star->gameObject());
    st->setAnchoredPosition(from);
    star->gameObject()->setActive(true);
    Sequence seq = Tweens::sequence();
    seq.appendInterval(L::starWait)
        .append(Tweens::to(from, to, L::starFlight, [st](Vec2 v) { st->setAnchoredPosition(v); }).setEase(Ease::InOutQuad))
        .appendCallback([this, act] {
            // Hidden before act runs, because act may start another flight that shows the star
            // again.
            star->gameObject()->setActive(false);
            if (act) act();
        });
    // Ties the sequence to the star, which is how the kill above finds it next time.
    seq.setTarget(star->gameObject());
}

void SpecialBulletBar::OpenShop(BulletSlot& slot) {
    if (!purchasePopup) return;
    // The popup keeps the slot's address after this call, so the slot must outlive the purchase.
    // It is set before SetUp and ShowUp so that both can already use it.
    purchasePopup->slot = &slot;
    purchasePopup->SetUp(SpecialBulletInfoHelper::GetIndex(slot.Type));
    purchasePopup->ShowUp("", false, true);  // the close button is its OK
}

}  // namespace hp
