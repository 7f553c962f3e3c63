/*
 * Keeps one slot's bullet count and spends it through the host, or asks for an advert when it is
 * empty. OnSelect either loads a ball and lowers the count or goes to offerAdvert, whose result
 * comes back later through OnAdResult. SetUp is the one place that refreshes badge and number,
 * while two separate tweens run the scale pulse and the alpha blink.
 */
#include "ui/BulletSlot.h"

#include <cmath>
#include <string>

#include "common/Global.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "ui/ISpecialBulletHost.h"
#include "ui/SpecialBulletBarLayout.h"

namespace hp {

using L = SpecialBulletBarLayout;

void BulletSlot::SetUp(int count) {
    num = count;
    if (btnPlus) btnPlus->setActive(num <= 0);
    if (txtNum) {
        // Shows or hides the text's parent, so txtNum has to sit inside a badge object of its own.
        txtNum->transform()->parent()->gameObject()->setActive(num > 0);
        txtNum->setText(std::to_string(num));
    }
}

// halfCycles counts one-way legs, so 2 means out and back. The kill hook restores scale 1 before
// it runs done, which lets an odd count finish at normal size too.
void BulletSlot::pulse(int halfCycles, std::function<void()> done) {
    Transform* t = avatar ? avatar->transform() : transform();
    pulse_.kill();
    t->setLocalScale(1.0f);
    pulse_ = Tweens::scale(t, L::pulseScale, L::pulseSeconds)
                 .setLoops(halfCycles, LoopType::Yoyo)
                 .setTarget(gameObject())
                 .onKill([t, done] {
                     t->setLocalScale(1.0f);
                     if (done) done();
                 });
}

void BulletSlot::OnSelect() {
    pulse(L::tapPulses);
    // The tap has already pulsed by now, so even a busy cannon gives the player a visible
    // response.
    if (!host || host->IsCannonBusy()) return;
    if (num > 0) {
        // The count drops only after the host has accepted the ball; a refusal costs nothing.
        if (!host->LoadSpecialBall(Type)) return;
        --num;
        if (num == 0) clearEffect();
        SetUp(num);
        return;
    }
    offerAdvert();
}

void BulletSlot::offerAdvert() {
    AdManager* ads = AdManager::Instance;
    if (!ads) {
        Log::info("BulletSlot: no ad service, no video for an empty slot");
        return;
    }
    // Registered before either kind of advert is requested, so that its report finds this slot.
    ads->setCallBackInterstitalPowerBall(gameObject(), [this](ResultAdsPowerBall r) { OnAdResult(r); });
    if (ads->showInterstitailOrRewardVideo) {
        isRewardVideoDone = false;
        ads->ShowInterstitialPowerBall();
    } else {
        invoke(0, [this] {
            // Fetched again because this runs later, when the manager may be gone.
            AdManager* a = AdManager::Instance;
            if (!a) return;
            a->showRewardVideo([this] {
                if (host) host->ShowToast("Ads was not loaded !");
                if (AdManager* again = AdManager::Instance) again->RequestRewardBasedVideo();
                isRewardVideoDone = false;
            });
        });
    }
    ads->ReportRewardAdTap(host ? host->LevelNumber() : Global::Level, 3, 1, 0, 0, host ? host->Score() : 0);
}

void BulletSlot::OnAdResult(ResultAdsPowerBall result) {
    if (host) host->HideNoInternet();
    // A granted reward sets this flag, so a repeated report for it loads no second ball.
    if (isRewardVideoDone) return;
    if (result == ResultAdsPowerBall::AdsFailedToLoad) {
        if (host) host->ShowToast("Failed to load Video!");
        return;
    }
    if (result != ResultAdsPowerBall::AdsRewarded) return;
    // A reward that arrives once the level takes no more shots gives nothing.
    if (!host || !host->CanShootNow()) return;
    // The reward goes straight to the cannon and leaves num as it is.
    if (!host->LoadSpecialBall(Type)) return;
    host->CountSpecialBall();
    setBlinkEffect();
    isRewardVideoDone = true;
}

void BulletSlot::incNum() {
    if (host) host->CountSpecialBall();
    SetUp(num + 1);
    seqEffect_.kill();
    // The blink starts from the pulse's done callback, after the scale is back to 1.
    pulse(L::gainPulses, [this] { setBlinkEffect(); });
}

// Restores the count without calling CountSpecialBall again or highlighting the slot.
void BulletSlot::giveBack() { SetUp(num + 1); }

void BulletSlot::setBlinkEffect() {
    seqEffect_.kill();
    if (!avatar) return;
    Image* a = avatar;
    a->color = Color::white();
    // Fade out and back (0.25 s each way), then hold for 3 s; without end.
    const float period = 2 * L::blinkFade + L::blinkHold;
    // With linear easing from 0 to period, t is the time in seconds within the cycle. At a fade of
    // 0.25 s, t = 0.1 gives alpha 0.6 on the way out, t = 0.4 gives 0.6 on the way back, and from
    // 0.5 on it stays 1.
    seqEffect_ = Tweens::to(0.0f, period, period,
                            [a](float t) {
                                float alpha = 1;
                                if (t < L::blinkFade)
                                    alpha = 1 - t / L::blinkFade;
                                else if (t < 2 * L::blinkFade)
                                    alpha = (t - L::blinkFade) / L::blinkFade;
                                a->color = Color(1, 1, 1, alpha);
                            })
                     .setEase(Ease::Linear)
                     .setLoops(-1, LoopType::Restart)
                     .setTarget(gameObject());
}

void BulletSlot::clearEffect() {
    seqEffect_.kill();
    if (avatar) avatar->color = Color::white();
}

}  // namespace hp
