#pragma once
// CoinField is the coin counter: a pill with a coin, the player's coins
// (TotalCoin, kept up to date) and a plus sign. A tap opens the coin shop.
#include <string>

#include "platform/Component.h"

namespace hp {

class CoinFillPopup;
class GameObject;
class Text;
class UIButtonSimple;

class CoinField : public Component {
public:
    // The counter under `parent`; the shop is made under `popupParent` (on top of the screen).
    static CoinField* create(GameObject* parent, const std::string& name, GameObject* popupParent);
    static CoinField* Instance();

    CoinFillPopup* coinFillPopup = nullptr;
    Text* txtCoin = nullptr;
    UIButtonSimple* button = nullptr;

    void SetCoinText();
    void OnTap();
    // A completed purchase of `amount` coins: credited, then confirmed.
    void OnPurchased(int amount);

    void update(float dt) override;
    void onDestroy() override;

private:
    int shown_ = -1;
};

}  // namespace hp
