#pragma once
// The monkey's bag: a row of power-ball buttons that slide out sideways from
// the monkey and fade in (each a little after the one before, with an
// out-back ease), and slide back and fade out when it closes, after which
// the panel hides.
#include "ui/ToggleField.h"

namespace hp {

class PowerBarMonkey : public ToggleField {
public:
    void Show() override;
    void Hide() override;

private:
    int slidesLeft_ = 0;
};

}  // namespace hp
