/*
 * Builds the coin shop with its three child popups and pays coins into the player data. Pack
 * buttons only show a notice; the free-coins button opens an offer, whose watch action requests an
 * advert and raises waitingForAd_. The advert's report then returns through OnAdResult, which
 * lowers that flag. Rewards and completed purchases both end in credit(), which stores the total,
 * tells the counter and shows the confirmation.
 */
#include "ui/CoinFillPopup.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "player/DataController.h"
#include "services/AdManager.h"
#include "ui/AdsQuestPopup.h"
#include "ui/CoinPicture.h"
#include "ui/CoinShopLayout.h"
#include "ui/PopupLayout.h"
#include "ui/PurchaseConfirmPopup.h"
#include "ui/UIButtonSimple.h"
#include "ui/UiSound.h"

namespace hp {

CoinFillPopup* CoinFillPopup::create(GameObject* parent, const std::string& name) {
    using L = PopupLayout;
    using C = CoinShopLayout;
    Frame f = buildFrame(parent, name, C::shopBody, C::shopHeader, "Coin Shop");
    GameObject* c = f.content->gameObject();
    // Added before the buttons because their callbacks capture this pointer.
    auto* p = f.root->addComponent<CoinFillPopup>();
    for (int i = 0; i < 3; ++i) {
        // Rows go downwards from packsTop, one packStep each: the third row lies two steps below
        // the first.
        const RectSpec row = RectSpec::at(Anchor::Top, {0, C::packsTop - C::packStep * float(i)}, C::packSize);
        Image* back = UiFactory::panel(c, "Pack" + std::to_string(i), row, C::packBack, 30, 4, C::packBorder);
        back->raycastTarget = false;
        CoinPicture::create(back->gameObject(), "Coin", RectSpec::at(Anchor::Left, {24, 0}, {84, 84}));
        Text* amount = UiFactory::text(back->gameObject(), "Amount", RectSpec::stretch(124, 0, 210, 0),
                                       FormatN0(static_cast<long long>(C::packCoins[i])), C::packTextSize, L::messageColor, Text::HAlign::Left);
        amount->bold = true;
        GameButtonStyle style = L::green;
        style.fontSize = 36;
        UIButtonSimple* buy = UIButtonSimple::create(back->gameObject(), "Buy",
                                                     RectSpec::at(Anchor::Right, {-18, 0}, C::packButton),
                                                     C::packPrices[i], style);
        buy->onPress.addListener([p] { p->OnButtonCoin100(); });
        p->packButtons[size_t(i)] = buy;
    }
    GameButtonStyle free = L::orange;
    free.fontSize = 38;
    p->btnFreeCoins =
        addButton(f, "FreeCoins", C::freeCoins, "\u25B6 Free " + std::to_string(C::offerCoins) + " coins", free);
    p->btnFreeCoins->onPress.addListener([p] { p->OnFreeCoins(); });
    p->btnNo = addButton(f, "Close", C::close, "Close", L::grey);
    p->attachFrame(f);

    // The children, made after the shop so that they are drawn over it.
    p->noticePopup = SimplePopup::create(parent, name + "Notice");
    p->noticePopup->ParentPopup = p;
    p->offerPopup = AdsQuestPopup::create(parent, name + "Offer");
    p->offerPopup->ParentPopup = p;
    p->confirmPopup = PurchaseConfirmPopup::create(parent, name + "Confirm");
    p->confirmPopup->ParentPopup = p;
    return p;
}

// The two unnamed flags are ignored: whatever the caller passes, the base class gets false for
// both.
void CoinFillPopup::ShowUp(const std::string& content, bool, bool, bool isError) {
    // The shop has its own buttons: only close is a base button.
    SimplePopup::ShowUp(content, false, false, isError);
    // Switched on after the base call, which was told to show no buttons of its own.
    btnNo->gameObject()->setActive(true);
    // Have an advert ready for the free coins.
    if (AdManager* ads = AdManager::Instance; ads && !(ads->interstitialPowerBall && ads->interstitialPowerBall->IsLoaded()))
        ads->RequestInterstitialPowerBall();
}

void CoinFillPopup::showNotice(const std::string& text) { noticePopup->ShowUp(text, false, true); }

// All three packs lead here, whatever their size or price; no coins are credited on this path.
void CoinFillPopup::OnButtonCoin100() {
    UiSound::play("SfxBuyNotEnoughCoin");
    showNotice(CoinShopLayout::notAvailable);
}

void CoinFillPopup::OnFreeCoins() {
    AdsQuestPopup* offer = offerPopup;
    // The actions are stored before the offer is shown, and each hides the offer itself because
    // AdsQuestPopup leaves that to them.
    offer->setIndex(
        0,
        [this, offer] {
            offer->Hide();
            AdManager* ads = AdManager::Instance;
            if (!ads) {
                showNotice(AdManager::NotLoadedNotice);
                return;
            }
            // Raised before the advert is requested, so a report that comes during the call is not
            // dropped by OnAdResult.
            waitingForAd_ = true;
            ads->setCallBackInterstitalPowerBall(gameObject(), [this](ResultAdsPowerBall r) { OnAdResult(r); });
            ads->ShowInterstitialPowerBall([this] {
                // Nothing is awaited any more, so a late report cannot pay out or show a second
                // notice.
                waitingForAd_ = false;
                showNotice(AdManager::NotLoadedNotice);
            });
        },
        [offer] { offer->Hide(); });
    offer->ShowUp("", true);
}

void CoinFillPopup::OnAdResult(ResultAdsPowerBall result) {
    if (!waitingForAd_) return;  // one reward per advert
    if (result == ResultAdsPowerBall::AdsFailedToLoad) {
        waitingForAd_ = false;
        showNotice("Failed to load ads");
    } else if (result == ResultAdsPowerBall::AdsRewarded) {
        // Lowered before paying, so a second reward report for the same advert returns at the
        // check above. Results other than failure and reward leave the flag raised.
        waitingForAd_ = false;
        credit(CoinShopLayout::offerCoins, "Free coins: \n Coin + " + std::to_string(CoinShopLayout::offerCoins));
    }
}

void CoinFillPopup::OnCoinPurchasedSuccess(int amount) {
    credit(amount, "Purchase successful: \n Coin + " + std::to_string(amount));
}

void CoinFillPopup::credit(int amount, const std::string& headline) {
    DataController* data = DataController::Instance();
    // Zero and negative amounts are refused here too, so this path can never lower the player's
    // total.
    if (!data || amount <= 0) {
        Log::warn("coin shop: no player data, nothing credited");
        return;
    }
    // Added in 64 bits, since the sum may not fit the 32-bit field: 2147483600 + 50 is 2147483650,
    // which is stored as the limit 2147483647.
    const long long total = static_cast<long long>(data->Player.TotalCoin) + amount;
    data->Player.TotalCoin = static_cast<int32_t>(std::min<long long>(total, INT32_MAX));
    // The new total is stored and saved before the callback, because the counter reads it from the
    // player data.
    data->SaveLocal();
    if (onCoinsChanged) onCoinsChanged();
    // Amount and sound are set before ShowUp, so they are in place when the popup appears.
    confirmPopup->SetUp(nullptr, amount);
    confirmPopup->SetOnShown([] { UiSound::play("SfxHomeLike"); });
    confirmPopup->ShowUp(headline, false, true);
}

}  // namespace hp
