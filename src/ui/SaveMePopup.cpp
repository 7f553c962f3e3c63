/*
 * Runs a timed offer that ends in acceptance or refusal. SetUpSaveMe has to come before each
 * showing: it stores the two actions, resets the flags and arranges for the clock to start once
 * the popup is shown. The take button leads through OnSave and the advert's report to
 * handleAdResult, while refusal, timeout and a closed advert meet in OnIgnore. isClicked marks a
 * pending advert request and can be cleared again; decided_ marks the final outcome and stays set
 * until the next SetUpSaveMe.
 */
#include "ui/SaveMePopup.h"

#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "ui/DigitalClock.h"
#include "ui/PopupLayout.h"
#include "ui/UIButtonSimple.h"
#include "ui/UiSound.h"

namespace hp {

SaveMePopup* SaveMePopup::create(GameObject* parent, const std::string& name) {
    using L = PopupLayout;
    using S = SaveMePopupLayout;
    Frame f = buildFrame(parent, name, S::body, S::header, "Save Me!");
    GameObject* c = f.content->gameObject();
    Text* msg = UiFactory::text(c, "Message", S::message, "Out of balls!\nKeep going with 5 more?",
                                S::messageSize, L::messageColor);
    msg->bold = true;
    msg->wrap = true;

    // The ring is three stacked discs: a back, a coloured disc that empties, and a panel-coloured
    // face inset by ringWidth, which leaves just a band visible. The seconds are added last, on
    // top of the face.
    Image* back = UiFactory::image(c, "RingBack", S::ring, S::ringBack, Image::Shape::Ellipse);
    back->raycastTarget = false;
    Image* ring = UiFactory::image(back->gameObject(), "Ring", RectSpec::stretch(), S::ringFull, Image::Shape::Ellipse);
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = Image::FillOrigin::Top;
    ring->fillClockwise = false;
    ring->useGradient = true;
    ring->gradientTop = {1.25f, 1.25f, 1.25f, 1};
    ring->raycastTarget = false;
    Image* hole = UiFactory::image(back->gameObject(), "Face",
                                   RectSpec::stretch(S::ringWidth, S::ringWidth, S::ringWidth, S::ringWidth), L::panel,
                                   Image::Shape::Ellipse);
    hole->raycastTarget = false;
    Text* timer = UiFactory::text(back->gameObject(), "Seconds", RectSpec::stretch(), "10", S::numberSize,
                                  S::numberColor);
    timer->bold = true;

    SaveMePopup* p = f.root->addComponent<SaveMePopup>();
    p->txtContent = msg;
    p->ring = ring;
    p->txtTimer = timer;
    p->clock = f.root->addComponent<DigitalClock>();
    p->clock->txtTimer = timer;
    p->btnTake = addButton(f, "Take", S::take, "\u25B6  +5 Balls", L::green);
    GameButtonStyle refuse = L::grey;
    refuse.fontSize = S::refuseSize;
    p->btnRefuse = addButton(f, "Refuse", S::refuse, "No, thanks", refuse);
    // With the back key off, the player has to take, refuse or let the time run out.
    p->IsClosedOnEsc = false;
    p->moveOnHide = false;
    p->attachFrame(f);
    p->btnTake->onPress.addListener([p] { p->OnSave(); });
    p->btnRefuse->onPress.addListener([p] { p->OnIgnore(); });
    return p;
}

void SaveMePopup::SetUpSaveMe(float time, std::function<void()> onSaveDone, std::function<void()> onIgnore) {
    onSaveDone_ = std::move(onSaveDone);
    onIgnore_ = std::move(onIgnore);
    // Divides the time left in update, so a time of zero or less becomes 1 to avoid dividing by
    // zero.
    totalTime_ = time > 0 ? time : 1;
    clock->Pause();
    clock->timeCount = time;
    // -1 stands for no second shown yet, so the first counted second pulses too.
    shownSecond_ = -1;
    ring->setFillAmount(1);
    ring->color = SaveMePopupLayout::ringFull;
    txtTimer->setText(std::to_string(static_cast<int>(time)));
    // The clock starts when the popup has been shown, so the opening animation costs the player no
    // time.
    SetOnShown([this] { clock->Activate("0", true, [this] { checkOnIgnore(); }); });
    UiSound::playMusic(bgm);
    isClicked = false;
    isRewardVideoDone = false;
    decided_ = false;
}

void SaveMePopup::checkOnIgnore() {
    // One frame after the clock ran out, then a second more for the player.
    startCoroutine([](SaveMePopup* self) -> Co {
        co_await nextFrame();
        co_await wait(1.0f);
        // A tap during the extra second still wins: OnSave has set isClicked, and the timeout then
        // does nothing. The popup is passed as a parameter, not captured, because the temporary
        // lambda is gone by the time the coroutine resumes.
        if (!self->isRewardVideoDone && !self->isClicked) self->OnIgnore();
    }(this));
}

void SaveMePopup::OnSave() {
    // Ignores further taps while an advert is pending and any tap after the outcome is settled.
    if (isClicked || decided_) return;
    isClicked = true;
    clock->Pause();
    UiSound::pauseAll();
    // The report may come after the popup has been destroyed, so the object's id is copied and
    // checked before this is used.
    auto report = [this, life = gameObject()->instanceId()](SaveMeAdResult r) {
        if (!GameObject::alive(life)) return;
        OnAdResult(r);
    };
    if (requestAd)
        requestAd(report);
    else
        report(SaveMeAdResult::Rewarded);
}

void SaveMePopup::OnAdResult(SaveMeAdResult result) {
    // Advert reports arrive from the ad network; they are acted on one frame later.
    invoke(0, [this, result] { handleAdResult(result); });
}

void SaveMePopup::handleAdResult(SaveMeAdResult result) {
    // The first final result handled decides: a Closed report following a Rewarded one stops here
    // and cannot also decline.
    if (isRewardVideoDone || decided_) return;
    // Undoes the pauseAll of OnSave for all outcomes, before any action runs.
    UiSound::resumeAll();
    switch (result) {
        case SaveMeAdResult::FailedToLoad:
            // Let the player try again or refuse while the clock goes on.
            isClicked = false;
            clock->Resume();
            if (showNotice) showNotice("Failed to load ads");
            break;
        case SaveMeAdResult::NotReady:
            // No advert was ready (the ad service has told the player): the take button works
            // again, and the clock and the sound go on.
            isClicked = false;
            isRewardVideoDone = false;
            clock->Resume();
            break;
        case SaveMeAdResult::Closed:
            // decided_ is still false here, so OnIgnore goes through and runs the refusal action.
            OnIgnore();
            break;
        case SaveMeAdResult::Rewarded: {
            isRewardVideoDone = true;
            decided_ = true;
            clock->Pause();
            Hide();
            // The action is moved to a local and both members are emptied before the call, so an
            // action that sets up a new offer does not have its fresh callbacks wiped afterwards.
            auto fn = std::move(onSaveDone_);
            onSaveDone_ = nullptr;
            onIgnore_ = nullptr;
            if (fn) fn();
            break;
        }
    }
}

void SaveMePopup::OnIgnore() {
    // The refuse button, the timeout and a closed advert can all arrive here; the first one runs
    // the action and the rest return.
    if (decided_) return;
    decided_ = true;
    clock->Pause();
    Hide();
    auto fn = std::move(onIgnore_);
    onIgnore_ = nullptr;
    onSaveDone_ = nullptr;
    if (fn) fn();
}

void SaveMePopup::OnCloseButton() {
    // Not closed by the back key (IsClosedOnEsc is off); a forced close keeps both actions unrun.
    clock->Pause();
    Hide();
}

void SaveMePopup::update(float dt) {
    SimplePopup::update(dt);
    if (!clock) return;
    using S = SaveMePopupLayout;
    // Held at zero in case the clock has run past its end. With 10 seconds in total and 2.5 left,
    // the share is 0.25.
    const float left = clock->timeCount > 0 ? clock->timeCount : 0;
    const float share = left / totalTime_;
    ring->setFillAmount(share);
    ring->color = share < S::ringLowFraction ? S::ringLow : S::ringFull;
    // Pulses once per change of second and not while the clock is paused, although update runs
    // each frame.
    if (clock->isRunning && clock->sec != shownSecond_) {
        shownSecond_ = clock->sec;
        RectTransform* rt = txtTimer->rectTransform();
        // Stops the previous pulse so two scale tweens do not compete for the label.
        Tweens::kill(rt->gameObject());
        rt->transform()->setLocalScale(S::tickPulse);
        Tweens::scale(rt->transform(), 1.0f, S::tickSeconds);
    }
}

}  // namespace hp
