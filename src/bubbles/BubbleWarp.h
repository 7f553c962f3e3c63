#pragma once
// A colour bubble that takes a new colour of the field after every turn,
// fading out and back in. On the field it has the type Color and joins colour
// groups like any colour bubble; it takes only random colours (SetColor is
// ignored). It watches the board's turns (IField::WatchTurns) while it hangs.
#include "bubbles/BubbleNormalColor.h"

namespace hp {

class BubbleWarp : public BubbleNormalColor {
public:
    // Tint of its current colour, used for its pop effects.
    Color rndColor = Color::white();

    // Draws that give up looking for a colour different from the current one.
    static constexpr int kMaxDraws = 200;
    static constexpr float kFadeTime = 0.2f;

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    // Ignores `color`: a warp bubble takes only random colours.
    void SetColor(BubbleColor color) override;
    void OnExplodeEffect() override;
    void RecycleSelf() override;
    // A colour of the field, and the board's turns watched from now on.
    std::optional<BubbleColor> SetUpFromDocument(int tileColour) override;
    // The colour change after a turn.
    void OnTurnEnded() override { setRandomColor_WithFadeIOEffect(); }

    // A colour of the field at once (level set-up).
    void setRandomColor();
    // The colour change after a turn, with the fade out and in; hanging bubbles only.
    void setRandomColor_WithFadeIOEffect();

private:
    BubbleColor colorOnStage() const;
    const BubbleColorHelper* Palette() const;
};

}  // namespace hp
