#pragma once
// The ball pictures of the level screen by colour: the colour set of the
// chosen character (replaced by the level flow at level start) and the warp
// set (each colour ball with the warp swirl painted over it). Bubbles reach
// it through their board (IField::Palette); the level flow, which puts the
// character's set in, as BubbleColorHelper::Instance while the level screen lives.
#include <array>
#include <memory>

#include "common/BubbleTypes.h"
#include "platform/Component.h"

namespace hp {

class Texture;

class BubbleColorHelper : public Component {
public:
    using SpriteSet = std::array<std::shared_ptr<Texture>, 8>;  // indexed by BubbleColor value

    static BubbleColorHelper* Instance;

    SpriteSet colorSprites;
    SpriteSet warp_colorSprites;

    // Loads the game's own pictures: bubble_<colour> for each colour (index 0,
    // None, shows the blank bubble) and the warp set made from them.
    void LoadDefaultSprites();
    // Replaces the colour set with a character's ball set.
    void SetUpBallSet(const SpriteSet& spriteSet) { colorSprites = spriteSet; }

    // The picture of a colour; null for a value outside the set.
    std::shared_ptr<Texture> GetBubbleColorSprite(BubbleColor color) const;
    std::shared_ptr<Texture> GetBubbleWarpColorSprite(BubbleColor color) const;

    // The resource name of a colour's picture ("Pictures/bubble_red").
    static const char* PictureName(BubbleColor color);

    void awake() override;
    void onDestroy() override;
};

}  // namespace hp
