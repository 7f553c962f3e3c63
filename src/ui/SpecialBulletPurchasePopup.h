#pragma once
// The shop of one special bullet, opened from a slot's "+" badge: the
// bullet's name, picture and description and three packs (3, 9 and 18
// bullets for 11, 69 and 99 coins). A pack the player can pay for takes the
// coins, credits its bullets to the slot and to the player record and saves;
// with too few coins a question offers more coins ("Not enough Coin. Do you
// want to purchase more Coin?"), whose yes leads to the coin shop.
#include <array>
#include <functional>

#include "ui/SimplePopup.h"

namespace hp {

class BulletSlot;
class Image;
class Text;

class SpecialBulletPurchasePopup : public SimplePopup {
public:
    std::array<int, 3> packsQuantity{3, 9, 18};
    std::array<int, 3> packsPrice{11, 69, 99};
    std::array<Image*, 3> packsAvatar{};
    std::array<Text*, 3> packsPriceText{};
    std::array<Text*, 3> packsQuantityText{};
    std::array<UIButtonSimple*, 3> packsButton{};
    Text* txtDesc = nullptr;
    Image* imgAvatar = nullptr;
    SimplePopup* confirmPopup = nullptr;
    int ballID = 0;
    // The slot the bought bullets go to (none: only the player record).
    BulletSlot* slot = nullptr;
    // The confirmation's yes: opens the coin shop (none yet: the question only closes).
    std::function<void()> onOpenCoinShop;

    static SpecialBulletPurchasePopup* create(GameObject* parent, const std::string& name);

    void SetUp(int id);
    void OnPurchase(int index);
};

}  // namespace hp
