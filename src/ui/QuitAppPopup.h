#pragma once
// QuitAppPopup is the exit confirmation of the home screen: "Leaving
// already?" with yes and no. Yes hides it (with its sound), releases the
// banner and the interstitial ads, and ends the program at once; before the
// process ends the settings store is flushed and the player's progress
// saved, so a quick way out loses nothing. No and the back key only close it.
#include <functional>
#include <string>

#include "ui/SimplePopup.h"

namespace hp {

class QuitAppPopup : public SimplePopup {
public:
    static QuitAppPopup* create(GameObject* parent, const std::string& name);

    // What yes does after the popup's own part (default: QuitProgram).
    std::function<void()> onQuit;

    void OnYesButton() override;

    // Flushes the settings store, saves the progress and ends the frame loop.
    static void QuitProgram();
};

}  // namespace hp
