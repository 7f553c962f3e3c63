#pragma once
// CoinFillPopup is the coin shop: three packs of coins with their prices, a
// "free coins" button and a close button. The game has no store, so a pack's
// buy button only says that buying is not available (nothing is charged and
// nothing is credited). The free-coins button opens the offer popup: watching
// one advert credits CoinShopLayout::offerCoins coins, saves the progress and
// shows the purchase confirmation. Success is shown only after the coins are
// in the player's data. Its notice, offer and confirmation are child popups:
// each takes the back key while it is up.
#include <array>
#include <functional>
#include <string>

#include "ui/SimplePopup.h"

namespace hp {

class AdsQuestPopup;
class PurchaseConfirmPopup;
enum class ResultAdsPowerBall;

class CoinFillPopup : public SimplePopup {
public:
    // The shop and its child popups under `parent`.
    static CoinFillPopup* create(GameObject* parent, const std::string& name);

    PurchaseConfirmPopup* confirmPopup = nullptr;
    AdsQuestPopup* offerPopup = nullptr;
    SimplePopup* noticePopup = nullptr;
    std::array<UIButtonSimple*, 3> packButtons{};
    UIButtonSimple* btnFreeCoins = nullptr;
    // Runs after coins were credited (the counters refresh).
    std::function<void()> onCoinsChanged;

    void ShowUp(const std::string& content = "", bool isYesNo = false, bool isStatus = false,
                bool isError = false) override;
    // Adds `amount` coins to the player's data, saves, and confirms.
    void OnCoinPurchasedSuccess(int amount);
    // A pack's buy button: there is no store.
    void OnButtonCoin100();
    // The free-coins button: the offer of an advert.
    void OnFreeCoins();
    // The advert's report for the offer (handled one frame after it arrives).
    void OnAdResult(ResultAdsPowerBall result);

private:
    void credit(int amount, const std::string& headline);
    void showNotice(const std::string& text);
    bool waitingForAd_ = false;
};

}  // namespace hp
