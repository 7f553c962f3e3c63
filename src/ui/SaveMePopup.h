#pragma once
// SaveMePopup is the one second chance of a lost level: "+5 balls" for
// watching an advert, offered for a few seconds (10 from the level screen)
// while a ring empties around the seconds left. Taking it pauses the clock
// and the sound and asks for the advert; a rewarded advert hides the popup
// and runs onSaveDone, a closed one declines. When the time runs out, or the
// player refuses, the popup declines: it hides and runs onIgnore. Exactly one
// of the two actions ever runs, once. The back key does nothing here.
#include <functional>
#include <string>

#include "ui/IGameUIListener.h"
#include "ui/SimplePopup.h"

namespace hp {

class DigitalClock;

class SaveMePopup : public SimplePopup {
public:
    static SaveMePopup* create(GameObject* parent, const std::string& name);

    DigitalClock* clock = nullptr;
    Image* ring = nullptr;
    Text* txtTimer = nullptr;
    UIButtonSimple* btnTake = nullptr;
    UIButtonSimple* btnRefuse = nullptr;
    std::string bgm = "MusicSaveMe";
    bool isClicked = false;
    bool isRewardVideoDone = false;
    // Asks for the advert and reports its outcome (none: granted at once).
    std::function<void(std::function<void(SaveMeAdResult)>)> requestAd;
    // Shows a short notice ("Failed to load ads").
    std::function<void(const std::string&)> showNotice;

    void SetUpSaveMe(float time, std::function<void()> onSaveDone, std::function<void()> onIgnore);
    // The take button.
    void OnSave();
    // The refuse button and the end of the countdown.
    void OnIgnore();
    // An outcome of the advert (handled on the next frame).
    void OnAdResult(SaveMeAdResult result);

    // The back key closes nothing; a close hides without either action.
    void OnCloseButton() override;
    void update(float dt) override;

private:
    void checkOnIgnore();
    void handleAdResult(SaveMeAdResult result);

    std::function<void()> onSaveDone_;
    std::function<void()> onIgnore_;
    float totalTime_ = 10;
    int shownSecond_ = -1;
    bool decided_ = false;
};

}  // namespace hp
