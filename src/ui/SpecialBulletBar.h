#pragma once
// The bar of special-ball slots of the level screen and the power bar that
// sits with it (the classic mode; in the monkey mode the bar is hidden). It
// builds its panel, bar and slots from SpecialBulletBarLayout, shows the
// player's counts at the level start (updateValueSlots), moves the power bar
// to the board's progress, flies the star from the full bar to a slot, and
// opens the shop of packs from a slot's "+" badge. One bar per level screen
// (SpecialBulletBar::Instance).
#include <functional>
#include <vector>

#include "common/BubbleTypes.h"
#include "platform/Component.h"

namespace hp {

class BulletSlot;
class GameObject;
class ISpecialBulletHost;
class Image;
class RectTransform;
class CoinFillPopup;
class SpecialBulletPurchasePopup;
class UIEnergyBar;

class SpecialBulletBar : public Component {
public:
    static inline SpecialBulletBar* Instance = nullptr;

    std::vector<BulletSlot*> slots;
    UIEnergyBar* powerBar = nullptr;
    Image* star = nullptr;
    RectTransform* panel = nullptr;
    SpecialBulletPurchasePopup* purchasePopup = nullptr;
    // The coin shop the pack shop opens when the coins are too few.
    CoinFillPopup* coinShop = nullptr;

    // Builds the bar under `parent` (the level screen's bottom bar); the shop
    // popup goes under `popupParent` (none: beside the bar).
    static SpecialBulletBar* create(GameObject* parent, ISpecialBulletHost* host, GameObject* popupParent = nullptr);

    // Every slot shows the count of its type in `counts` (indexed by bullet type).
    void updateValueSlots(const std::vector<int32_t>& counts);
    BulletSlot* getBulletSlot(int i) const;
    // The slot of a bullet type (null for a type without one).
    BulletSlot* slotOf(BubbleType type) const;
    // The power bar to `fill` (0 to 1).
    void UpdatePower(float fill);
    // The star from the power bar to slot `slot`; `act` runs when it arrives.
    void FlyStar(int slot, std::function<void()> act);
    // Slots shaded (off) while a shot is on its way, clear (on) when the cannon is ready again.
    void SetSlotsEnabled(bool on);
    bool slotsEnabled() const { return slotsEnabled_; }
    // Opens the shop of packs for a slot's bullet.
    void OpenShop(BulletSlot& slot);

    void onDestroy() override;

private:
    ISpecialBulletHost* host_ = nullptr;
    std::vector<GameObject*> shades_;
    bool slotsEnabled_ = true;
};

}  // namespace hp
