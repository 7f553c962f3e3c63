#pragma once
// What the board controller asks of the level screen: the combo text, the
// power bar and the star that flies to a special-ball slot. The level screen
// (with its special-ball bar) implements it and installs itself on the board
// controller (BubbleController::SetUI).
#include <functional>
#include <optional>
#include <string_view>

#include "platform/Math.h"

namespace hp {

class IFieldUI {
public:
    virtual ~IFieldUI() = default;

    // Shows the combo text at a local position of the field.
    virtual void showTextEffectCombo(std::string_view text, Vec2 pos) = 0;
    // Flies a star to power button `slot`; `onArrived` runs when it gets there.
    virtual void showStarEffectFolllowPowerButton(int slot, std::function<void()> onArrived) = 0;
    // Shows the power bar filled to `fill` (0 to 1).
    virtual void UpdateCombo(float fill) = 0;
    // The monkey character's full-bar effect.
    virtual void showEffectFullPowerMonkey() = 0;
    // One more ball in special-ball slot `slot` (0 to 3).
    virtual void AddBallToSlot(int slot) = 0;
    // World position of the target counter's icon, where a freed target's
    // bird flies (none while the screen shows no counter).
    virtual std::optional<Vec2> TargetCounterWorldPosition() const { return std::nullopt; }
    // A bird reached the counter: its icon pulses.
    virtual void PulseTargetCounter() {}
};

}  // namespace hp
