#pragma once
// LevelErrorPopup is what the level screen shows instead of a level whose
// document cannot be played (missing, malformed, tiles outside its grid or of
// unknown kinds): a red "Oops!" ribbon, an error sign, the reason in plain
// words and one button back to the level map. The back key does the same.
#include <functional>
#include <string>

#include "ui/SimplePopup.h"

namespace hp {

class LevelErrorPopup : public SimplePopup {
public:
    static LevelErrorPopup* create(GameObject* parent, const std::string& name);

    UIButtonSimple* btnBack = nullptr;
    // Run once by the button or the back key.
    std::function<void()> onBack;

    void ShowError(const std::string& message);
    void OnCloseButton() override;
};

}  // namespace hp
