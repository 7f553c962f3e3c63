#pragma once
// ReplayPopup is the confirmation popup of the level screen ("Replay?",
// "QUIT GAME?"): the question in big letters with yes and no. What yes does
// is set by whoever opens it (GameUI::ShowConfirmPopup).
#include "ui/SimplePopup.h"

namespace hp {

class ReplayPopup : public SimplePopup {
public:
    static ReplayPopup* create(GameObject* parent, const std::string& name);
};

}  // namespace hp
