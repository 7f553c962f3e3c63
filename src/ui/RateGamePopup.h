#pragma once
// RateGamePopup is the rate dialog: five stars, a message asking for a good
// review and three buttons, rate ("Rate me 5 stars"), dislike and no thanks,
// in the texts of the player's language (XMLRate). The screen that opens it
// (map, home, level screen) handles the buttons; every button also reports
// the analytics event "rate_dialog_ev" with the level, the button's code
// (3 rate, 1 dislike, 2 no thanks) and the screen's place name, then hides the
// dialog. The back key closes it without an answer.
#include <functional>
#include <string>
#include <vector>

#include "ui/SimplePopup.h"

namespace hp {

class XMLRate;

class RateGamePopup : public SimplePopup {
public:
    enum ButtonCode { kDislike = 1, kNoThanks = 2, kRate = 3 };

    static RateGamePopup* create(GameObject* parent, const std::string& name);

    Text* txtDislikeButton = nullptr;
    Text* txtNoThanksButton = nullptr;
    Text* txtRateFiveStarButton = nullptr;
    UIButtonSimple* btnRate = nullptr;
    UIButtonSimple* btnDislike = nullptr;
    UIButtonSimple* btnNoThanks = nullptr;

    // What the owner does for each button (run before the dialog hides).
    std::function<void()> onRate, onDislike, onNoThanks;
    // The place reported with each button and the level (0 outside a level).
    std::string where;
    int level = 0;

    // Puts the texts into the dialog.
    void SetUp(const XMLRate& languages);
    void ShowUp(const std::string& content = "", bool isYesNo = false, bool isStatus = false,
                bool isError = false) override;

    // Sends "rate_dialog_ev" for a button.
    static void LogButton(int level, int rate_dialog_ev_btn_clk, const std::string& where);

private:
    void press(ButtonCode code);
    std::vector<Image*> stars_;
};

}  // namespace hp
