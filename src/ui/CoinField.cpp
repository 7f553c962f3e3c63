/*
 * Builds the coin counter together with the shop it opens, and keeps the number in step with the
 * player data. Changes arrive by two routes: the shop's onCoinsChanged callback refreshes the text
 * at once, and update() catches changes made elsewhere. Purchases are passed on to the shop popup,
 * which does the crediting.
 */
#include "ui/CoinField.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "player/DataController.h"
#include "ui/CoinFillPopup.h"
#include "ui/CoinPicture.h"
#include "ui/CoinShopLayout.h"
#include "ui/InteractiveUI.h"
#include "ui/PopupLayout.h"
#include "ui/UIButtonSimple.h"
#include "ui/UiSound.h"

namespace hp {

namespace {
CoinField* gInstance = nullptr;
}

CoinField* CoinField::Instance() { return gInstance; }

CoinField* CoinField::create(GameObject* parent, const std::string& name, GameObject* popupParent) {
    using C = CoinShopLayout;
    Image* back = UiFactory::panel(parent, name, C::counter, C::counterBack, C::counter.sizeDelta.y / 2, 4,
                                   C::counterBorder);
    GameObject* o = back->gameObject();
    CoinPicture::create(o, "Coin", C::counterCoin);
    Text* t = UiFactory::text(o, "Coins", C::counterText, "0", C::counterTextSize, Color::white());
    t->bold = true;
    t->outlineWidth = 3;
    t->outlineColor = {0, 0, 0, 0.4f};
    GameButtonStyle plus = PopupLayout::green;
    plus.round = true;
    plus.fontSize = 40;
    plus.shadowDepth = 4;
    UIButtonSimple* b = UIButtonSimple::create(o, "Plus", C::counterPlus, "+", plus);
    // The whole pill is the button's touch area.
    auto* f = o->addComponent<CoinField>();
    f->txtCoin = t;
    f->button = b;
    f->coinFillPopup = CoinFillPopup::create(popupParent, name + "Shop");
    // Set right after the shop is made, so its first credit already reaches the counter.
    f->coinFillPopup->onCoinsChanged = [f] { f->SetCoinText(); };
    b->onPress.addListener([f] { f->OnTap(); });
    auto* pill = o->addComponent<InteractiveUI>();
    pill->onPress.addListener([f] { f->OnTap(); });
    // The latest counter created is the one Instance() returns.
    gInstance = f;
    f->SetCoinText();
    return f;
}

void CoinField::SetCoinText() {
    const DataController* data = DataController::Instance();
    // Without player data the counter reads 0; shown_ remembers the number on screen for update()
    // to compare.
    shown_ = data ? data->Player.TotalCoin : 0;
    txtCoin->setText(std::to_string(shown_));
}

void CoinField::OnTap() {
    UiSound::play("SfxCoinButton");
    coinFillPopup->ShowUp();
}

void CoinField::OnPurchased(int amount) {
    UiSound::play("SfxIAPComplete");
    coinFillPopup->OnCoinPurchasedSuccess(amount);
}

void CoinField::update(float) {
    const DataController* data = DataController::Instance();
    // The text is rebuilt only when the total differs from the one shown, not on every frame.
    if (data && data->Player.TotalCoin != shown_) SetCoinText();
}

void CoinField::onDestroy() {
    // A counter created later keeps its place when an older one is destroyed.
    if (gInstance == this) gInstance = nullptr;
}

}  // namespace hp
