#pragma once
// DefeatPopup ends a lost level: the level's name on the ribbon, three empty
// stars, "Level Failed", and two buttons — home (no) and try again (yes),
// which the level screen connects to the level flow. Both work once per show.
#include "ui/SimplePopup.h"

namespace hp {

class DefeatPopup : public SimplePopup {
public:
    static DefeatPopup* create(GameObject* parent, const std::string& name);

    void SetUp(int level);
};

}  // namespace hp
